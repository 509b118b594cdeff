#pragma once
// A behaviour that appends "<name>.<hook>" to a shared list for every hook it receives.

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace hollyfen::testing {

// Where the next Recorder writes: a component added to a live object gets awake() inside
// add_component, before the caller could set a field.
inline thread_local std::vector<std::string>* next_recorder_sink = nullptr;
inline thread_local std::string next_recorder_label;

class Recorder : public Behaviour {
 public:
  std::vector<std::string>* out = next_recorder_sink;
  std::string label = next_recorder_label;

  void awake() override { add("awake"); }
  void on_enable() override { add("on_enable"); }
  void start() override { add("start"); }
  void update() override { add("update"); }
  void late_update() override { add("late_update"); }
  void physics_update() override { add("physics_update"); }
  void on_disable() override { add("on_disable"); }
  void on_destroy() override { add("on_destroy"); }

 private:
  void add(const char* hook) {
    if (out) out->push_back((label.empty() ? object().name() : label) + "." + hook);
  }
};

inline Recorder& record(SceneObject& o, std::vector<std::string>& out, std::string label = {}) {
  next_recorder_sink = &out;
  next_recorder_label = std::move(label);
  auto& r = o.add_component<Recorder>();
  next_recorder_sink = nullptr;
  next_recorder_label.clear();
  return r;
}

}  // namespace hollyfen::testing
