#pragma once
// A small gameplay scene for tests of the game's components: the game manager with every
// object it needs (cameras, car, interface groups, pop-up panels, dialogue box, the family)
// and one level zone per level. Tests edit the JSON before loading it: a zone's talks, a
// member's components, extra objects.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/world.h"

namespace hollyfen::testing {

class GameplayScene {
 public:
  // `zones` level zones "zone0"…; each has a start point "start<N>" at (N, 0, 5) turned N
  // degrees, the instruction "Instruction <N>" and CamAngle N.
  explicit GameplayScene(int zones = 40);

  nlohmann::json& data() { return scene_; }
  // The object with this id (the fixture's or one added); throws when there is none.
  nlohmann::json& object(std::string_view id);
  // The first component of that type on the object; throws when there is none.
  nlohmann::json& component(std::string_view id, std::string_view type);
  nlohmann::json& game_manager() { return component("gm", "GameManager"); }
  nlohmann::json& zone(int level) {
    return component("zone" + std::to_string(level), "LevelEnbalesDisables");
  }
  void add(nlohmann::json object);

  // The asset manifest the fixture names (click sound, paints, speaker pictures, banners).
  [[nodiscard]] static nlohmann::json assets();

  // Sets the assets and the scene list ("Loading", "MainMenu", "LevelSelector" as empty
  // scenes), stores `level` under "Level" and loads the scene; false with the errors if refused.
  bool load_into(World& w, int level = 0);

 private:
  nlohmann::json scene_;
};

// A talk of `lines` lines whose texts are "<prefix> 0", "<prefix> 1", …
[[nodiscard]] nlohmann::json make_talk(int lines, const std::string& prefix = "line",
                                       bool allow_win = false);

// The "ref" object with a ChatBox wired to the fixture's dialogue box: `lvl_num` is its table of
// talks per level, `models` the family members it may turn to (by reference, or null).
[[nodiscard]] nlohmann::json chat_box_object(nlohmann::json lvl_num, nlohmann::json models);

}  // namespace hollyfen::testing
