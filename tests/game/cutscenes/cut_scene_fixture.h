#pragma once
// The gameplay scene for the cut-scene tests: level 0 set up without its instruction (an
// opening scene starts it), the mother moved off her start point, and props the scenes' lists
// switch: "startOn"/"startOff" (on and off when a scene starts), "endOn"/"endOff" (when it
// ends), "lastOn"/"lastStart" (the lists of a chain's last scene).

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/core/game_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"
#include "support/gameplay_scene.h"
#include "support/world.h"

namespace hollyfen::testing {

inline nlohmann::json prop(const std::string& id, bool active, glm::vec3 at = glm::vec3(0.0f),
                           const std::string& parent = "") {
  nlohmann::json o = {{"id", id},
                      {"name", id},
                      {"active", active},
                      {"transform", {{"position", {at.x, at.y, at.z}}}},
                      {"components", nlohmann::json::array()}};
  if (!parent.empty()) o["parent"] = "@" + parent;
  return o;
}

// A cut-scene object (inactive until a step switches it on) carrying `component`.
inline nlohmann::json cut_scene(const std::string& id, nlohmann::json component) {
  nlohmann::json o = prop(id, false);
  o["components"].push_back(std::move(component));
  return o;
}

struct CutSceneWorld {
  World w;
  GameplayScene g{1};

  CutSceneWorld() {
    for (const char* id : {"startOff", "endOff"}) g.add(prop(id, true));
    for (const char* id : {"startOn", "endOn", "lastOn", "lastStart"}) g.add(prop(id, false));
    g.add(prop("subject", true, {0.0f, 0.0f, 20.0f}));
    g.add(prop("goal", true, {10.0f, 5.0f, 0.0f}));
    g.object("mother")["transform"] = {{"position", {-4, 0, -4}}};
  }

  bool load() {
    if (!g.load_into(w, 0)) return false;
    w.step();
    return true;
  }
  void begin(const std::string& id) {
    w.by_id(id)->set_active(true);
    w.step();
  }
  bool on(const std::string& id) {
    const SceneObject* o = w.by_id(id);
    return o && o->active_in_hierarchy();
  }
  bool gone(const std::string& id) { return w.by_id(id) == nullptr; }
  bool skip() { return w.runtime().service<Ui>().click(*w.by_id("skipBtn")); }
  GameManager& gm() { return *w.component<GameManager>("gm"); }
  glm::vec3 at(const std::string& id) { return w.by_id(id)->transform().position(); }
  bool mother_on_start() { return glm::length(at("mother") - at("start0")) < 1e-3f; }
};

}  // namespace hollyfen::testing
