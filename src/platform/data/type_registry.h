#pragma once
// Field reflection: the classes a scene file can name, their fields (written once, in the
// class's registration) and the operations a scene can bind to buttons.
//
//   HOLLYFEN_COMPONENT(LevelFinisher, WinDelay, GM, CarFinish);   // names = scene keys
//   HOLLYFEN_OPERATIONS(CLManager, LevelSelect, reset);           // bindable by name
//   HOLLYFEN_REQUIRED(LevelFinisher, GM);                         // must be set in the scene
//   HOLLYFEN_RECORD(LevelTalk, Lines, AllowWin);                  // a plain nested record
//   HOLLYFEN_ENUM(Ease, linear, in_quad);                         // names in scene files

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/for_each.h"

namespace hollyfen {

class Component;
struct ReadContext;
struct WriteContext;
struct CloneContext;
struct OperationArg;
class LintReport;

[[nodiscard]] std::string demangled_name(const std::type_index& type);

struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const nlohmann::json& value, ReadContext& ctx)> read;
  std::function<nlohmann::json(const void* owner, WriteContext& ctx)> write;
  std::function<void(void* dst, const void* src, CloneContext& ctx)> copy;
  // True when the field is a reference that is set (for required-field checks).
  std::function<bool(const void* owner)> is_set;
};

enum class ArgKind { none, integer, number, text, object };

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::none;
  std::function<void(Component& target, const OperationArg& arg)> call;
};

struct RecordInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, size_t> index;

  [[nodiscard]] const FieldInfo* field(std::string_view name) const;
  void add_fields(std::vector<FieldInfo> more);
};

// Which per-frame hooks a class overrides: the frame loop only walks the components that have
// something to do in each pass.
enum HookMask : uint8_t {
  hook_update = 1,
  hook_late_update = 2,
  hook_physics_update = 4,
  hook_all = 7
};

struct TypeInfo : RecordInfo {
  std::function<std::unique_ptr<Component>()> create;
  uint8_t hooks = hook_all;
  std::vector<OperationInfo> operations;
  std::vector<std::string> required;
  std::vector<std::function<void(const Component&, LintReport&)>> lint_rules;

  [[nodiscard]] const OperationInfo* operation(std::string_view name) const;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
};

class TypeRegistry {
 public:
  static TypeRegistry& global();

  TypeInfo& component(std::type_index type);
  RecordInfo& record(std::type_index type);
  EnumInfo& enumeration(std::type_index type);
  void name_component(std::type_index type, std::string name);

  [[nodiscard]] const TypeInfo* find(std::string_view name) const;
  [[nodiscard]] const TypeInfo* find(std::type_index type) const;
  [[nodiscard]] const RecordInfo* find_record(std::type_index type) const;
  [[nodiscard]] const EnumInfo* find_enum(std::type_index type) const;
  [[nodiscard]] std::vector<const TypeInfo*> components() const;

 private:
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> components_;
  std::unordered_map<std::string, TypeInfo*> by_name_;
  std::unordered_map<std::type_index, std::unique_ptr<RecordInfo>> records_;
  std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
};

}  // namespace hollyfen
