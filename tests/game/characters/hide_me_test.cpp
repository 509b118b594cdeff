/*
 * Checks a trigger that switches off walking family members who enter it. Three characters start
 * outside and are put into the volume one after another; they differ in their tag, which decides
 * who vanishes.
 */
#include "game/characters/hide_me.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

TEST(HideMe, WalkingFamilyMembersVanishThePlayerAndOthersStay) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0] },
      "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
    { "id": "hide", "name": "Hide", "transform": { "position": [0, 1, 0] },
      "components": [ { "type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true },
                      { "type": "HideMe" } ] },
    { "id": "mother", "name": "Mother", "tag": "Player", "transform": { "position": [8, 0, 0] },
      "components": [ { "type": "CharacterMover" } ] },
    { "id": "son", "name": "Son", "tag": "OtherPlayers", "transform": { "position": [8, 0, 3] },
      "components": [ { "type": "CharacterMover" } ] },
    { "id": "dog", "name": "Dog", "transform": { "position": [8, 0, -3] },
      "components": [ { "type": "CharacterMover" } ] } ] })"))
      << w.error_text();
  w.step();
  // The volume reaches 2 m to each side of the origin, so everyone lands well inside. Only the
  // son, tagged OtherPlayers, may go; the player and the untagged dog stay. He is still found by
  // id afterwards: he is deactivated, not destroyed.
  for (const char* id : {"mother", "son", "dog"}) {
    w.by_id(id)->transform().set_position({0, 0, 0});
    w.step(2);
  }
  EXPECT_TRUE(w.by_id("mother")->active_self());
  EXPECT_FALSE(w.by_id("son")->active_self());
  EXPECT_TRUE(w.by_id("dog")->active_self());
}

}  // namespace
}  // namespace hollyfen
