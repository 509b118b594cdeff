#pragma once
// A small gameplay scene for the mini-game tests: the shared gameplay fixture with extra
// objects (interface elements on the HUD canvas, markers), loaded with the fixture's assets
// plus the animation states and sprites a mini-game plays and shows.

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/core/game_manager.h"
#include "platform/data/content.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui.h"
#include "support/gameplay_scene.h"

namespace hollyfen::testing {

// The components have no default: with one, a bare thing(id) would also match task_scene.h's
// thing, and the task tests that use both headers would not compile as one unit.
inline nlohmann::json thing(const std::string& id, nlohmann::json components, bool active = true,
                            const std::string& parent = "", glm::vec3 at = glm::vec3(0.0f)) {
  nlohmann::json o = {
      {"id", id}, {"name", id}, {"active", active}, {"components", std::move(components)}};
  if (!parent.empty()) o["parent"] = "@" + parent;
  if (at != glm::vec3(0.0f)) o["transform"] = {{"position", {at.x, at.y, at.z}}};
  return o;
}

inline nlohmann::json press(const std::string& call, nlohmann::json arg = nullptr) {
  nlohmann::json b = {{"call", call}};
  if (!arg.is_null()) b["arg"] = std::move(arg);
  return {{"type", "Button"}, {"onClick", nlohmann::json::array({b})}};
}

struct MinigameScene {
  World w;
  GameplayScene g{40};

  // Loads with the fixture's assets merged with `extra` (section by section).
  bool load(int level, const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json assets = GameplayScene::assets();
    for (auto& [section, entries] : extra.items()) {
      for (auto& [name, value] : entries.items()) {
        if (section == "controllers" && assets[section].contains(name)) {
          for (auto& [k, v] : value.items()) {
            for (auto& [kk, vv] : v.items()) assets[section][name][k][kk] = vv;
          }
        } else {
          assets[section][name] = value;
        }
      }
    }
    w.set_assets(assets);
    w.runtime().content()->set_scenes({"Loading", "MainMenu", "LevelSelector"});
    for (const char* name : {"Loading", "MainMenu", "LevelSelector"}) {
      w.write_file(std::string("scenes/") + name + ".json", R"({ "objects": [] })");
    }
    w.prefs().set_int("Level", level);
    const bool ok = w.load(g.data().dump());
    if (ok) w.step();
    return ok;
  }
  bool on(const char* id) { return w.by_id(id) && w.by_id(id)->active_in_hierarchy(); }
  bool click(const char* id) { return w.runtime().service<Ui>().click(*w.by_id(id)); }
  // Success pays its 20 coins the moment it starts.
  bool won() { return w.prefs().get_int("TotalCoins") == 20; }
  bool failure_panel() { return on("loose"); }
};

}  // namespace hollyfen::testing
