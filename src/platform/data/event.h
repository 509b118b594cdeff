#pragma once
// A list of calls fired by a button, toggle or slider: operations bound in the scene by name
//   "onClick": [{ "call": "@levels.LevelSelect", "arg": 3 }]
// and listeners added at run time. A run-time listener of a destroyed component never runs;
// listeners are never removed by the runtime.

#include <functional>
#include <string>
#include <vector>

#include "platform/data/type_registry.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Runtime;
class SceneObject;
class Component;

struct OperationArg {
  ArgKind kind = ArgKind::none;
  long long integer = 0;
  double number = 0.0;
  std::string text;
  Ref<SceneObject> object;

  [[nodiscard]] static OperationArg of_int(long long v) {
    OperationArg a;
    a.kind = ArgKind::integer;
    a.integer = v;
    a.number = static_cast<double>(v);
    return a;
  }
  [[nodiscard]] static OperationArg of_number(double v) {
    OperationArg a;
    a.kind = ArgKind::number;
    a.number = v;
    a.integer = static_cast<long long>(v);
    return a;
  }
};

struct BoundCall {
  Ref<SceneObject> target;
  std::string type;  // optional: which component of the target
  std::string operation;
  OperationArg arg;
};

class Event {
 public:
  std::vector<BoundCall> bound;

  void add_listener(const Component& owner, std::function<void()> call);
  // A listener without an owner (platform code that lives as long as the event).
  void add_listener(std::function<void()> call);
  [[nodiscard]] size_t listener_count() const { return listeners_.size(); }

  // Bound calls in order, then run-time listeners in order; each one guarded, so a fault in
  // one is logged and the others still run. `value` is passed to bound operations that take an
  // argument and have none in the scene (a slider's value).
  void invoke(Runtime& runtime, const Component* source, const OperationArg* value = nullptr) const;

 private:
  struct Listener {
    Ref<Component> owner;
    bool has_owner = false;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
};

// Finds the component of `target` that offers `operation` (of `type` when given).
[[nodiscard]] Component* find_operation_target(const SceneObject& target, const std::string& type,
                                               const std::string& operation,
                                               const OperationInfo** info);

}  // namespace hollyfen
