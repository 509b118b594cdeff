#pragma once
// The gameplay fixture for the door and seat tests, with the assets they need on top of the
// fixture's own: door leaves that swing by a bool, and a family walk that carries its character
// forward when root motion is on (the house doors' walk-through).

#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/content.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "support/gameplay_scene.h"
#include "support/world.h"

namespace hollyfen::testing {

// Metres per second the family's "walk" carries a character with root motion on.
inline constexpr float kWalkSpeed = 1.2f;

[[nodiscard]] inline nlohmann::json door_assets() {
  nlohmann::json a = GameplayScene::assets();
  a["controllers"]["family"]["bools"]["walk"]["rootMotion"] = {0, 0, kWalkSpeed};
  a["controllers"]["family"]["states"]["Sit"] = nlohmann::json::object();
  const auto swing = [](float degrees) {
    return nlohmann::json{{"pose", {{"rotation", {0, degrees, 0}}, {"seconds", 0.5}}}};
  };
  a["controllers"]["door"] = {{"bools", {{"Oopen", swing(90)}, {"Iopen", swing(-90)}}}};
  a["controllers"]["sliding_door"] = {
      {"bools", {{"Slide", {{"pose", {{"position", {1.2, 0, 0}}, {"seconds", 0.4}}}}}}}};
  a["controllers"]["shop_door"] = {{"bools", {{"OpenDoor", swing(80)}}}};
  a["clips"]["Sit"] = nlohmann::json::object();
  return a;
}

// What GameplayScene::load_into does, with door_assets().
inline bool load_with_doors(World& w, GameplayScene& scene, int level) {
  w.set_assets(door_assets());
  w.runtime().content()->set_scenes({"Loading", "MainMenu", "LevelSelector"});
  for (const char* name : {"Loading", "MainMenu", "LevelSelector"}) {
    w.write_file(std::string("scenes/") + name + ".json", R"({ "objects": [] })");
  }
  w.prefs().set_int("Level", level);
  return w.load(scene.data().dump());
}

}  // namespace hollyfen::testing
