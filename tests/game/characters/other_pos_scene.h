#pragma once
// A level whose start-position record names only the son's and the father's markers (level 1),
// with a full record for level 0 and none for level 2, for the two per-level placers.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen::testing {

// Level 1's record names only the son's and the father's markers; level 0's names everyone.
inline nlohmann::json placer(const char* type) {
  return {{"id", "placer"},
          {"name", type},
          {"components", nlohmann::json::array(
                             {{{"type", type},
                               {"otherPositions",
                                {{{"SonPosition", "@m0"},
                                  {"DaughterPosition", "@m0"},
                                  {"MomPosition", "@m0"},
                                  {"DadPosition", "@m0"}},
                                 {{"SonPosition", "@sonMark"}, {"DadPosition", "@dadMark"}}}}}})}};
}

struct RecordLevel {
  World w;
  explicit RecordLevel(const char* type, int level = 1) {
    FamilyScene s;
    s.level = level;
    s.extra.push_back(placer(type));
    s.extra.push_back({{"id", "m0"}, {"name", "M0"}, {"transform", {{"position", {-5, 0, -5}}}}});
    s.extra.push_back({{"id", "sonMark"},
                       {"name", "SonMark"},
                       {"transform", {{"position", {4, 0, 12}}, {"rotation", {0, 180, 0}}}}});
    s.extra.push_back(
        {{"id", "dadMark"}, {"name", "DadMark"}, {"transform", {{"position", {-8, 0, 3}}}}});
    w.set_assets(family_assets());
    EXPECT_TRUE(w.load(s.text())) << w.error_text();
    w.by_id("son")->set_active(false);  // placing also shows the member
  }
  glm::vec3 pos(const char* id) { return w.by_id(id)->transform().position(); }
};

}  // namespace hollyfen::testing
