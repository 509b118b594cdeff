#pragma once
// Shared pieces of the physics tests: a world stepping one fixed step per frame, and a
// behaviour that writes every trigger contact it receives to a list.

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen::testing {

inline RuntimeOptions one_step_per_frame() {
  RuntimeOptions o = World::quiet();
  o.frame_seconds = 0.02;
  return o;
}

// Writes "<own object>.<event>(<other object>)".
class ContactLog : public Behaviour {
 public:
  std::vector<std::string>* out = nullptr;

  void on_trigger_enter(Collider& c) override { add("enter", c.object().name()); }
  void on_trigger_stay(Collider& c) override { add("stay", c.object().name()); }
  void on_trigger_exit(Collider& c) override { add("exit", c.object().name()); }
  void on_trigger_enter_2d(Collider2D& c) override { add("enter2d", c.object().name()); }
  void on_trigger_stay_2d(Collider2D& c) override { add("stay2d", c.object().name()); }
  void on_trigger_exit_2d(Collider2D& c) override { add("exit2d", c.object().name()); }

 private:
  void add(const char* what, const std::string& other) {
    if (out) out->push_back(object().name() + "." + what + "(" + other + ")");
  }
};

inline ContactLog& log_contacts(SceneObject& o, std::vector<std::string>& out) {
  auto& l = o.add_component<ContactLog>();
  l.out = &out;
  return l;
}

inline BoxCollider& add_box(SceneObject& o, glm::vec3 size, bool trigger = false) {
  auto& b = o.add_component<BoxCollider>();
  // Fields set after add_component: the collider entered the world with the default size and
  // takes the new one at the next step.
  b.size = size;
  b.isTrigger = trigger;
  return b;
}

}  // namespace hollyfen::testing
