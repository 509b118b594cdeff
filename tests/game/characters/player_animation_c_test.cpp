/*
 * Checks how PlayerAnimationC turns stick, sprint and ground contact into animation, in its two
 * modes. In controller mode it sets the walk and run flags and the playback speed of an
 * AnimationController, and the level matters. In clip mode it picks clips on a ClipPlayer below
 * the character and needs no level. Tests set the input axis, step, write the sprint flag by hand
 * and step again before reading the result. The remaining cases cover pausing, startup, the die
 * clip and bad setups.
 */
#include "game/characters/player_animation_c.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/characters/family_scene.h"
#include "game/characters/player_input_controller_c.h"
#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::FamilyScene;
using testing::World;

// The mother made playable in a scene of the given level, standing on the floor.
struct Playable {
  World w;
  SceneObject* mom = nullptr;
  AnimationController* anim = nullptr;
  PlayerInputControllerC* sprint = nullptr;
  Input* in = nullptr;

  // The fields are merged into the mother's PlayerAnimationC in the parsed scene before loading,
  // so they are in place when the component starts. The game manager gets one step before it is
  // asked to make her playable, and the further steps let her settle on the floor, since in the
  // air neither flag would be set.
  explicit Playable(int level, nlohmann::json animation_fields = nlohmann::json::object()) {
    FamilyScene s;
    s.level = level;
    w.set_assets(testing::family_assets());
    nlohmann::json doc = nlohmann::json::parse(s.text());
    for (auto& o : doc["objects"]) {
      if (o["id"] != "mom") continue;
      for (auto& c : o["components"]) {
        if (c["type"] == "PlayerAnimationC") c.update(animation_fields);
      }
    }
    EXPECT_TRUE(w.load(doc.dump())) << w.error_text();
    mom = w.by_id("mom");
    anim = mom->get_component<AnimationController>();
    sprint = mom->get_component<PlayerInputControllerC>();
    in = &w.runtime().service<Input>();
    w.step();
    w.component<GameManager>("gm")->MotherPlayer();
    w.step(5);  // started, and on the floor
  }
};

// One row of the controller mode table: the input given, then the flags and playback speed
// expected after the frame.
struct StickCase {
  const char* name;
  int level;
  float stick;
  bool sprinting;
  bool walk;
  bool run;
  float speed;  // playback speed (set to 0.7 before the frame)
};

// Run needs a stick beyond 0.9, a sprint and level 20 together. A stick of 0.95 with sprint
// therefore gives run at speed 1 in level 20, but walk at speed 1.5 in level 3. A stick of 0.5 in
// level 20 walks at speed 1, and exactly 0.9 sets neither flag.
TEST(PlayerAnimationC, TheStickSetsWalkOrRunAndThePlaybackSpeed) {
  const StickCase cases[] = {
      {"half forward", 3, 0.5f, false, true, false, 1.0f},
      {"full forward, walking", 3, 0.95f, false, true, false, 1.0f},
      {"full forward, sprinting in level 20", 20, 0.95f, true, false, true, 1.0f},
      {"full forward, sprinting elsewhere", 3, 0.95f, true, true, false, 1.5f},
      {"sprinting in level 20 but half forward", 20, 0.5f, true, true, false, 1.0f},
      {"backwards", 3, -0.5f, false, true, false, 1.0f},
      // At rest the quicker playback of a sprint ends: the idle pose plays at 1.
      {"at rest", 3, 0.0f, false, false, false, 1.0f},
      {"at rest right after a sprint", 3, 0.0f, true, false, false, 1.0f},
      {"inside the dead zone", 3, 0.01f, false, false, false, 1.0f},
      {"exactly 0.9", 20, 0.9f, true, false, false, 1.0f},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Playable p(c.level);
    p.in->set_axis("Vertical", c.stick);
    p.w.step();
    // The flag is written directly and not through a key, so a row can pair it with any stick
    // position, even one at rest.
    p.sprint->sprint = c.sprinting;
    // No row expects 0.7, so each match proves that the next frame wrote the speed.
    p.anim->speed = 0.7f;
    p.w.step();
    EXPECT_EQ(p.anim->get_bool("walk"), c.walk);
    EXPECT_EQ(p.anim->get_bool("run"), c.run);
    EXPECT_FLOAT_EQ(p.anim->speed, c.speed);
    // The field holds the raw stick value, even for the 0.01 row, where the dead zone keeps both
    // flags off.
    EXPECT_FLOAT_EQ(p.mom->get_component<PlayerAnimationC>()->moveVertical, c.stick);
  }
}

TEST(PlayerAnimationC, TheControllerAssetShowsTheStatesOfTheFlags) {
  Playable p(20);
  p.in->set_axis("Vertical", 0.5f);
  // Besides the flags, the tests here look at the state the controller reaches, so it gets a
  // second frame to follow them.
  p.w.step(2);
  EXPECT_EQ(p.anim->current_state(), "Walk");
  p.in->set_axis("Vertical", 1.0f);
  p.w.step();
  p.sprint->sprint = true;
  p.w.step(2);
  EXPECT_EQ(p.anim->current_state(), "Run");
  p.in->set_axis("Vertical", 0.0f);  // also ends the sprint
  p.w.step(2);
  EXPECT_EQ(p.anim->current_state(), "Idle");
}

TEST(PlayerAnimationC, InTheAirNeitherFlagIsSet) {
  Playable p(3);
  p.in->set_axis("Vertical", 0.5f);
  p.w.step(2);
  ASSERT_TRUE(p.anim->get_bool("walk"));
  // The stick is still held at 0.5, so losing the ground is the one thing that can clear the flag.
  // From 30 m up she cannot land within two frames.
  p.mom->transform().set_position({0.0f, 30.0f, 0.0f});
  p.w.step(2);
  EXPECT_FALSE(p.anim->get_bool("walk"));
  EXPECT_FALSE(p.anim->get_bool("run"));
}

// With the time scale at 0 the component does not take in the released stick: the flag and
// moveVertical keep their old values for five frames.
TEST(PlayerAnimationC, WhilePausedTheFlagsStayAsTheyWere) {
  Playable p(3);
  p.in->set_axis("Vertical", 0.5f);
  p.w.step(2);
  p.w.time().set_scale(0.0f);
  p.in->set_axis("Vertical", 0.0f);
  p.w.step(5);
  EXPECT_TRUE(p.anim->get_bool("walk"));
  EXPECT_FLOAT_EQ(p.mom->get_component<PlayerAnimationC>()->moveVertical, 0.5f);
  p.w.time().set_scale(1.0f);
  // One frame after time resumes the stick is read again and the walk ends.
  p.w.step();
  EXPECT_FALSE(p.anim->get_bool("walk"));
}

TEST(PlayerAnimationC, ThePlaybackSpeedAtStartIsRunMaxAnimationSpeed) {
  World w;
  w.set_assets(testing::family_assets());
  FamilyScene s;
  nlohmann::json doc = nlohmann::json::parse(s.text());
  for (auto& o : doc["objects"]) {
    if (o["id"] != "son") continue;
    for (auto& c : o["components"]) {
      if (c["type"] == "PlayerAnimationC") {
        // The component is switched on in the scene itself, so it starts in the first step without
        // the game manager making him playable.
        c["enabled"] = true;
        c["runMaxAnimationSpeed"] = 1.3;
      }
    }
  }
  ASSERT_TRUE(w.load(doc.dump())) << w.error_text();
  w.step();
  // With no input given yet, the speed still shows the value set at start.
  EXPECT_FLOAT_EQ(w.component<AnimationController>("son")->speed, 1.3f);
}

// The clip player mode, on a model below the character.
constexpr const char* kClipMother = R"({ "objects": [
  { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
  { "id": "gm", "name": "GameManager", "components": [ { "type": "AudioSource" } ] },
  { "id": "mom", "name": "Mother", "tag": "Player", "transform": { "position": [0, 0.05, 0] },
    "components": [ { "type": "CharacterMover" }, { "type": "PlayerMove" },
                    { "type": "PlayerInputControllerC" },
                    { "type": "PlayerAnimationC", "b_Animator": false, "mainModel": "@model",
                      "runMaxAnimationSpeed": 1.25,
                      "idle": "idle", "walk": "walking", "run": "running", "die": "dying" } ] },
  { "id": "model", "name": "Model", "parent": "@mom",
    "components": [ { "type": "ClipPlayer" } ] } ] })";

// One row of the clip mode table; airborne lifts the mother off the floor before the input is
// applied.
struct ClipCase {
  const char* name;
  float stick;
  bool sprinting;
  bool airborne;
  const char* clip;
};

// The rules differ from controller mode. Walking backwards plays the idle clip, being in the air
// plays the running clip, and a sprint at 0.95 runs without any level being asked for.
TEST(PlayerAnimationC, TheClipModeCrossFadesToIdleWalkOrRun) {
  const ClipCase cases[] = {
      {"half forward", 0.5f, false, false, "walking"},
      {"full forward", 0.95f, false, false, "walking"},
      {"full forward, sprinting", 0.95f, true, false, "running"},
      {"backwards", -0.5f, false, false, "idle"},
      {"at rest", 0.0f, false, false, "idle"},
      {"in the air", 0.5f, false, true, "running"},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.set_assets(testing::family_assets());
    // The clip mode does not read the game manager's level: none is needed in the scene.
    ASSERT_TRUE(w.load(kClipMother)) << w.error_text();
    w.step(5);
    auto* clips = w.component<ClipPlayer>("model");
    // In this mode runMaxAnimationSpeed becomes the speed of the run clip, where controller mode
    // gives it to the whole controller.
    EXPECT_FLOAT_EQ(clips->clip_speed("running"), 1.25f);
    if (c.airborne) w.by_id("mom")->transform().set_position({0.0f, 30.0f, 0.0f});
    w.runtime().service<Input>().set_axis("Vertical", c.stick);
    w.step();
    w.component<PlayerInputControllerC>("mom")->sprint = c.sprinting;
    // The clip is chosen in this second step, when stick, sprint and height are all in place.
    w.step();
    EXPECT_EQ(clips->current_clip(), c.clip);
  }
}

TEST(PlayerAnimationC, AnimPlayLogsAndPlaysTheDieClip) {
  World w;
  w.set_assets(testing::family_assets());
  ASSERT_TRUE(w.load(kClipMother)) << w.error_text();
  w.step();
  // Called directly with no step afterwards, so the die clip must be current as soon as the call
  // returns.
  w.component<PlayerAnimationC>("mom")->AnimPlay();
  EXPECT_EQ(w.component<ClipPlayer>("model")->current_clip(), "dying");
  const auto texts = w.log().texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("kjas")), texts.end());
}

// The scene loads, and the absent controller is noticed when the component starts in the first
// step. Clip mode does not meet this, as its scene has no controller either.
TEST(PlayerAnimationC, ControllerModeWithoutAControllerLogsTheFault) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "mom", "name": "Mother",
      "components": [ { "type": "CharacterMover" }, { "type": "PlayerAnimationC" } ] } ] })"))
      << w.error_text();
  w.step();
  EXPECT_TRUE(w.log().contains("fault in PlayerAnimationC.start at /Mother"));
}

// Naming the clips is required once b_Animator is off. Idle is given here, so walk and run must be
// reported and idle must not.
TEST(PlayerAnimationC, TheClipModeNeedsItsClipsNamed) {
  World w;
  w.set_assets(testing::family_assets());
  const auto problems = w.lint(R"({ "objects": [ { "id": "mom", "name": "Mother",
      "components": [ { "type": "PlayerAnimationC", "b_Animator": false, "idle": "idle" } ] } ] })");
  std::string all;
  for (const auto& p : problems) all += p.str() + "\n";
  EXPECT_NE(all.find("walk"), std::string::npos) << all;
  EXPECT_NE(all.find("run"), std::string::npos) << all;
  // The slash restricts the search to the field's path, as a bare "idle" could also occur inside
  // the text of another message.
  EXPECT_EQ(all.find("/idle"), std::string::npos) << all;
}

}  // namespace
}  // namespace hollyfen
