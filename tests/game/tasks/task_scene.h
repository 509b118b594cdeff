#pragma once
// The gameplay scene for the task tests: one level (level 0, the mother plays), the main
// camera with its three camera components (the glide and the post switched off, as a level
// starts), a picture on the pick button, and every frame one physics step (50 frames a
// second), so that trigger contacts and waits line up frame by frame.

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/gameplay_scene.h"
#include "support/world.h"

namespace hollyfen::testing {

inline RuntimeOptions one_physics_step_per_frame() {
  RuntimeOptions o = World::quiet();
  o.frame_seconds = 0.02;
  return o;
}

// An object with a 2 m trigger box at `at` and the given components after it.
inline nlohmann::json volume(const std::string& id, glm::vec3 at, nlohmann::json components,
                             bool active = true) {
  nlohmann::json all =
      nlohmann::json::array({{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}}});
  for (auto& c : components) all.push_back(c);
  return {{"id", id},
          {"name", id},
          {"active", active},
          {"transform", {{"position", {at.x, at.y, at.z}}}},
          {"components", all}};
}

// Where the tests put a step's volume, and a place well outside it.
constexpr glm::vec3 kInside{10.0f, 0.0f, 10.0f};
constexpr glm::vec3 kOutside{10.0f, 0.0f, 0.0f};

// A plain object, for markers and list entries.
inline nlohmann::json thing(const std::string& id, bool active = true,
                            glm::vec3 at = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
  return {
      {"id", id},
      {"name", id},
      {"active", active},
      {"transform", {{"position", {at.x, at.y, at.z}}, {"rotation", {euler.x, euler.y, euler.z}}}}};
}

struct TaskScene {
  World w{one_physics_step_per_frame()};
  GameplayScene g{1};

  TaskScene() {
    // Everything happens within 20 m of the middle; a smaller floor keeps the walkable mesh
    // quick to build.
    g.component("floor", "BoxCollider")["size"] = {40, 1, 40};
    g.component("mainCam", "CameraTempPos")["enabled"] = false;
    g.object("mainCam")["components"].push_back({{"type", "CameraLerp"}, {"enabled", false}});
    g.object("pickBtn")["components"].push_back({{"type", "Image"}});
  }

  void add(nlohmann::json o) { g.add(std::move(o)); }
  // Gives a family member what walking on his own takes (both parked, as in a level).
  void make_walker(const std::string& member) {
    g.object(member)["components"].push_back({{"type", "NavAgent"}, {"enabled", false}});
    g.object(member)["components"].push_back({{"type", "NavMeshTest"}, {"enabled", false}});
  }

  // Loads level 0 and runs its first frame.
  bool load() {
    if (!g.load_into(w, 0)) return false;
    w.step();
    return true;
  }

  SceneObject& obj(const std::string& id) {
    SceneObject* o = w.by_id(id);
    if (!o) throw std::invalid_argument("no object " + id);
    return *o;
  }
  template <class T>
  T& get(const std::string& id) {
    T* c = obj(id).get_component<T>();
    if (!c) throw std::invalid_argument("no such component on " + id);
    return *c;
  }
  bool on(const std::string& id) { return obj(id).active_in_hierarchy(); }

  // Puts `who` at `at` and runs the frame whose physics step reports the contact.
  void put(const std::string& who, glm::vec3 at) {
    obj(who).transform().set_position(at);
    w.step();
  }
};

}  // namespace hollyfen::testing
