/*
 * Keeps the process-wide tables that lead from a C++ type, or a component's registered name, to
 * its reflection data. The accessors component, record and enumeration create an entry on first
 * request and return the same one afterwards, so several registrations can add to one type. The
 * find functions only look up and return null for an unknown key. A component can be found by name
 * only after name_component has run for it.
 */
#include "platform/data/type_registry.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace hollyfen {

// Falls back to the raw type name if demangling fails, then keeps what follows the last "::", so
// hollyfen::LevelTalk gives "LevelTalk". The demangler allocates with malloc, hence std::free as
// the deleter.
std::string demangled_name(const std::type_index& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && d ? d.get() : type.name();
  const auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

const FieldInfo* RecordInfo::field(std::string_view n) const {
  auto it = index.find(std::string(n));
  return it == index.end() ? nullptr : &fields[it->second];
}

// Appending may move the vector's storage, so pointers obtained from field() before this call must
// not be kept.
void RecordInfo::add_fields(std::vector<FieldInfo> more) {
  // Registered once at start and never grown after: no spare room.
  fields.reserve(fields.size() + more.size());
  for (auto& f : more) {
    // The first registration of a name wins; a later duplicate is dropped without a message.
    if (index.count(f.name)) continue;
    // The position is taken before the push, so it is the index the new field is about to get.
    index.emplace(f.name, fields.size());
    fields.push_back(std::move(f));
  }
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (const auto& op : operations) {
    if (op.name == n) return &op;
  }
  return nullptr;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry* registry = new TypeRegistry();  // used by static initialisers: never dies
  return *registry;
}

// Entries live behind unique_ptr, so the returned reference and the pointers in by_name_ stay
// valid when the map rehashes.
TypeInfo& TypeRegistry::component(std::type_index type) {
  auto& slot = components_[type];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->type = type;
    slot->name = demangled_name(type);
  }
  return *slot;
}

RecordInfo& TypeRegistry::record(std::type_index type) {
  auto& slot = records_[type];
  if (!slot) {
    slot = std::make_unique<RecordInfo>();
    slot->type = type;
    slot->name = demangled_name(type);
  }
  return *slot;
}

EnumInfo& TypeRegistry::enumeration(std::type_index type) {
  auto& slot = enums_[type];
  // Unlike the other two accessors, this one leaves the new entry's name empty.
  if (!slot) slot = std::make_unique<EnumInfo>();
  return *slot;
}

void TypeRegistry::name_component(std::type_index type, std::string name) {
  TypeInfo& info = component(type);
  // Copied here because the next line moves the string into the key. Reusing a name points it at
  // the newer type.
  info.name = name;
  by_name_[std::move(name)] = &info;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = components_.find(type);
  return it == components_.end() ? nullptr : it->second.get();
}

const RecordInfo* TypeRegistry::find_record(std::type_index type) const {
  auto it = records_.find(type);
  return it == records_.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::find_enum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : it->second.get();
}

// Lists named components only, in the unspecified order of the hash map; a type registered under
// two names appears twice.
std::vector<const TypeInfo*> TypeRegistry::components() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : by_name_) out.push_back(info);
  return out;
}

}  // namespace hollyfen
