/*
 * Checks how an AnimationController picks its current state, moves its object by root motion and
 * blends poses onto its transform. A test loads a small world with the controller asset below,
 * raises bools, plays states or changes speed, then steps the world and reads the controller and
 * transform back. play() takes effect at once, while bools are stored and acted on at the next
 * step. The last tests call the asset parser directly and check how bad entries are reported.
 */
#include "platform/anim/animation_controller.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/animation.h"
#include "platform/anim/controller_asset.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// "run" and "walkBack" are named only by bools, and "tray" is a bool without a state, so the tests
// can tell these cases apart. "door" has poses but no states or default, which leaves its current
// state empty.
constexpr const char* kAssets = R"({
  "controllers": {
    "family": {
      "default": "Idle",
      "states": {
        "Idle": {},
        "walk": { "rootMotion": [0, 0, 1.2] },
        "Cooking": {},
        "Wave": { "seconds": 1.0, "next": "Idle" }
      },
      "bools": {
        "walk": { "state": "walk" },
        "run":  { "state": "run", "rootMotion": [0, 0, 3] },
        "back": { "state": "walkBack", "rootMotion": [0, 0, -1] },
        "tray": {}
      }
    },
    "door": {
      "bools": {
        "Iopen": { "pose": { "rotation": [0, 90, 0], "seconds": 0.6 } },
        "Slide": { "pose": { "position": [1, 0, 0], "seconds": 0.5 } }
      }
    }
  }
})";

// The world holds the scene; obj and anim only point into it and are valid as long as w is.
struct Fixture {
  World w;
  SceneObject* obj = nullptr;
  AnimationController* anim = nullptr;

  explicit Fixture(const char* controller = "family", bool root_motion = true) {
    w.set_assets(nlohmann::json::parse(kAssets));
    // Goes through the scene loader as text, so the controller name and the root motion flag are
    // read from JSON as in a real scene.
    const std::string scene = std::string(R"({ "objects": [ { "id": "mom", "name": "Mother",
        "components": [ { "type": "AnimationController", "controller": ")") +
                              controller + R"(", "applyRootMotion": )" +
                              (root_motion ? "true" : "false") + " } ] } ] }";
    // A constructor cannot use ASSERT, which returns from the function, so a failed load is
    // recorded and the test goes on. The pointers below may then be null.
    EXPECT_TRUE(w.load(scene)) << w.error_text();
    obj = w.by_id("mom");
    anim = w.component<AnimationController>("mom");
  }
};

TEST(AnimationController, StartsInDefaultStateAndPlaysStatesByName) {
  Fixture f;
  ASSERT_NE(f.anim, nullptr);
  // Already set once the scene is loaded, before the first step.
  EXPECT_EQ(f.anim->current_state(), "Idle");
  f.anim->play("Cooking");
  EXPECT_EQ(f.anim->current_state(), "Cooking");
  f.w.run_for(0.5);
  EXPECT_NEAR(f.anim->state_time(), 0.5f, 1e-4f);
  f.anim->play("Cooking");  // playing the current state again starts it over
  EXPECT_EQ(f.anim->state_time(), 0.0f);
  f.anim->play("run");  // a state named only by a bool is a state too
  EXPECT_EQ(f.anim->current_state(), "run");
}

TEST(AnimationController, UnknownStateLogsObjectAndStateOnceAndChangesNothing) {
  Fixture f;
  f.anim->play("Cooking");
  f.w.run_for(0.25);
  // Asked for twice, because the message must appear only once. The state and its time must also
  // stay as they were, so a failed play() does not restart anything.
  f.anim->play("Dacne");
  f.anim->play("Dacne");
  EXPECT_EQ(f.anim->current_state(), "Cooking");
  EXPECT_NEAR(f.anim->state_time(), 0.25f, 1e-4f);
  EXPECT_EQ(f.w.log().count("/Mother: no state \"Dacne\" in controller \"family\""), 1u);
  f.w.step();  // the game goes on
  EXPECT_GT(f.anim->state_time(), 0.25f);
}

TEST(AnimationController, WithoutAssetEveryStateIsUnknownButBoolsWork) {
  World w;
  // Built in code without choosing a controller, so there are no states to play. Bools do not
  // depend on the asset and can still be stored and read.
  auto& o = w.make("Leaf");
  auto& anim = o.add_component<AnimationController>();
  anim.play("Open");
  anim.set_bool("Iopen", true);
  w.step();
  EXPECT_EQ(anim.current_state(), "");
  EXPECT_TRUE(anim.get_bool("Iopen"));
  EXPECT_TRUE(w.log().contains("/Leaf: no controller asset, so no state \"Open\""));
}

TEST(AnimationController, UnknownBoolIsStoredAndLoggedOnceAtDebug) {
  Fixture f;
  // Three calls with an unlisted name must give one log line. The last value set is the one read
  // back.
  f.anim->set_bool("wlak", true);
  f.anim->set_bool("wlak", false);
  f.anim->set_bool("wlak", true);
  f.w.step();
  EXPECT_TRUE(f.anim->get_bool("wlak"));
  EXPECT_FALSE(f.anim->get_bool("never_set"));
  EXPECT_EQ(f.anim->current_state(), "Idle");
  size_t debug_lines = 0;
  // Walks the lines instead of counting matches, so that the level of each one can be checked too.
  for (const auto& line : f.w.log().lines()) {
    if (line.text.find("\"wlak\"") != std::string::npos) {
      ++debug_lines;
      EXPECT_EQ(line.level, LogLevel::debug);
    }
  }
  EXPECT_EQ(debug_lines, 1u);
  // A bool the asset knows, with no state of its own, is not worth a line.
  f.anim->set_bool("tray", true);
  EXPECT_FALSE(f.w.log().contains("\"tray\""));
}

TEST(AnimationController, BoolsSwitchStates) {
  struct Case {
    // Each case works the controller by itself, and its own step() calls decide which changes fall
    // into the same frame.
    const char* name;
    std::function<void(AnimationController&, World&)> act;
    const char* state;
  };
  const Case cases[] = {
      {"raised bool shows its state",
       [](AnimationController& a, World& w) {
         a.set_bool("walk", true);
         w.step();
       },
       "walk"},
      {"cleared bool goes back to the default",
       [](AnimationController& a, World& w) {
         a.set_bool("walk", true);
         w.step();
         a.set_bool("walk", false);
         w.step();
       },
       "Idle"},
      {"the latest raised bool wins",
       [](AnimationController& a, World& w) {
         a.set_bool("walk", true);
         w.step();
         a.set_bool("run", true);
         w.step();
       },
       "run"},
      {"clearing it falls back to a bool still raised",
       [](AnimationController& a, World& w) {
         a.set_bool("walk", true);
         w.step();
         a.set_bool("run", true);
         w.step();
         // "walk" has been raised all along, so it takes over again instead of the default state.
         a.set_bool("run", false);
         w.step();
       },
       "walk"},
      {"two bools raised in one frame: the later call wins",
       [](AnimationController& a, World& w) {
         // No step lies between the two calls, so only their order can decide. "walk" is raised
         // last and wins.
         a.set_bool("run", true);
         a.set_bool("walk", true);
         w.step();
       },
       "walk"},
      {"a played state is not undone by clearing an older bool",
       [](AnimationController& a, World& w) {
         a.set_bool("walk", true);
         w.step();
         // play() takes the state away from the bool, so clearing "walk" afterwards must not send
         // the controller back to "Idle".
         a.play("Cooking");
         a.set_bool("walk", false);
         w.step();
       },
       "Cooking"},
      {"a bool raised after play() switches again",
       [](AnimationController& a, World& w) {
         a.play("Cooking");
         w.step();
         a.set_bool("walk", true);
         w.step();
       },
       "walk"},
      {"a bool raised while disabled switches when enabled again",
       [](AnimationController& a, World& w) {
         a.set_enabled(false);
         // The bool is stored while the controller is disabled, but the state stays "Idle" through
         // the step. The switch comes with the first step after enabling.
         a.set_bool("walk", true);
         w.step();
         EXPECT_EQ(a.current_state(), "Idle");
         a.set_enabled(true);
         w.step();
       },
       "walk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for every case, so bools raised in one cannot affect the next.
    Fixture f;
    c.act(*f.anim, f.w);
    EXPECT_EQ(f.anim->current_state(), c.state);
  }
}

TEST(AnimationController, BoolClearedAndSetAgainWithinAFrameKeepsTheStateRunning) {
  // The walking code resets "walk" to false and sets it again every frame.
  Fixture f;
  f.anim->set_bool("walk", true);
  // The bool is true at each step, so the state must not restart. 30 frames of 1/60 s give a state
  // time of 0.5 s; a restart on every raise would leave it at about one frame.
  for (int i = 0; i < 30; ++i) {
    f.anim->set_bool("walk", false);
    f.anim->set_bool("walk", true);
    f.w.step();
  }
  EXPECT_EQ(f.anim->current_state(), "walk");
  EXPECT_NEAR(f.anim->state_time(), 0.5f, 1e-4f);
}

TEST(AnimationController, TimedStateMovesOnToItsNext) {
  Fixture f(/*controller=*/"family", /*root_motion=*/false);
  f.anim->play("Wave");
  f.w.run_for(0.9);
  EXPECT_EQ(f.anim->current_state(), "Wave");
  // 1.1 s in all, 0.1 s past the one second of "Wave", so "Idle" should be about 0.1 s old. The
  // tolerance of 0.02 is slightly more than one frame of 1/60 s.
  f.w.run_for(0.2);
  EXPECT_EQ(f.anim->current_state(), "Idle");
  EXPECT_NEAR(f.anim->state_time(), 0.1f, 0.02f);
}

TEST(AnimationController, RootMotionMovesAlongTheObjectsForward) {
  struct Case {
    const char* name;
    std::function<void(AnimationController&, World&)> setup;
    // Speed along forward times 1.5 s: 1.2 gives 1.8, 3 gives 4.5 and -1 gives -1.5.
    float metres;  // along the object's forward after 1.5 s
  };
  const Case cases[] = {
      {"walk at 1.2 m/s", [](AnimationController& a, World&) { a.set_bool("walk", true); }, 1.8f},
      {"speed 1.5 scales it",
       [](AnimationController& a, World&) {
         a.set_bool("walk", true);
         // Multiplies the distance as well: 1.2 m/s * 1.5 * 1.5 s = 2.7 m.
         a.speed = 1.5f;
       },
       2.7f},
      {"a bool's own root motion", [](AnimationController& a, World&) { a.set_bool("run", true); },
       4.5f},
      {"backwards", [](AnimationController& a, World&) { a.set_bool("back", true); }, -1.5f},
      {"played state", [](AnimationController& a, World&) { a.play("walk"); }, 1.8f},
      {"root motion off",
       [](AnimationController& a, World&) {
         a.set_bool("walk", true);
         // The state still switches to "walk"; only the movement of the object is left out.
         a.applyRootMotion = false;
       },
       0.0f},
      {"disabled",
       [](AnimationController& a, World&) {
         a.set_bool("walk", true);
         a.set_enabled(false);
       },
       0.0f},
      {"inactive object",
       [](AnimationController& a, World&) {
         a.set_bool("walk", true);
         a.object().set_active(false);
       },
       0.0f},
      {"speed 0",
       [](AnimationController& a, World&) {
         a.set_bool("walk", true);
         a.speed = 0.0f;
       },
       0.0f},
      {"negative speed counts as 0",
       [](AnimationController& a, World&) {
         a.set_bool("walk", true);
         // Treated as 0, so a negative speed stops the object and does not walk it backwards.
         a.speed = -1.0f;
       },
       0.0f},
      {"time scale 0",
       [](AnimationController& a, World& w) {
         a.set_bool("walk", true);
         w.time().set_scale(0.0f);
       },
       0.0f},
      {"idle has none", [](AnimationController&, World&) {}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Turned and placed away from the origin, so a move along world +Z would show.
    f.obj->transform().set_position({2.0f, 0.0f, 3.0f});
    f.obj->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    // Both are read before the case runs, so they describe the pose the movement starts from.
    const glm::vec3 start = f.obj->transform().position();
    const glm::vec3 forward = f.obj->transform().forward();
    c.setup(*f.anim, f.w);
    f.w.run_for(1.5);
    const glm::vec3 moved = f.obj->transform().position() - start;
    EXPECT_NEAR(glm::dot(moved, forward), c.metres, 1e-3f);
    // Subtracts the part along forward; what remains is sideways or vertical drift, which must be
    // zero. The check above alone would miss it.
    EXPECT_NEAR(glm::length(moved - forward * glm::dot(moved, forward)), 0.0f, 1e-4f);
  }
}

TEST(AnimationController, TimeScaleZeroFreezesStateTime) {
  Fixture f(/*controller=*/"family", /*root_motion=*/false);
  f.anim->play("Wave");
  f.w.run_for(0.5);
  f.w.time().set_scale(0.0f);
  // Longer than the rest of "Wave", so a clock that ignored the time scale would have moved on to
  // "Idle".
  f.w.run_for(2.0);
  EXPECT_EQ(f.anim->current_state(), "Wave");
  EXPECT_NEAR(f.anim->state_time(), 0.5f, 1e-4f);
  f.w.time().set_scale(1.0f);
  // 0.5 s before the freeze and 0.6 s now make 1.1 s, just past the end of "Wave".
  f.w.run_for(0.6);
  EXPECT_EQ(f.anim->current_state(), "Idle");
}

// A world with one door leaf under a frame, driven by the pose bools of the "door" controller.
struct Door {
  World w;
  SceneObject* leaf = nullptr;
  AnimationController* anim = nullptr;

  Door() {
    w.set_assets(nlohmann::json::parse(kAssets));
    // The leaf hangs under a turned frame and is turned itself: the pose must add to its own
    // rest pose, in its own axes.
    EXPECT_TRUE(w.load(R"({ "objects": [
      { "id": "frame", "name": "Frame", "transform": { "rotation": [0, 45, 0] }, "children": [
        { "id": "leaf", "name": "Leaf",
          "transform": { "position": [0.5, 0, 0], "rotation": [10, 30, 0] },
          "components": [ { "type": "AnimationController", "controller": "door" } ] } ] } ] })"))
        << w.error_text();
    leaf = w.by_id("leaf");
    anim = w.component<AnimationController>("leaf");
  }
  // Degrees between the leaf's local rotation and the rest rotation turned by `swing` degrees
  // about the leaf's own up axis.
  [[nodiscard]] float off_by(float swing) const {
    // The swing is multiplied on the right, which turns about the leaf's own axes after the rest
    // rotation. With the order reversed it would turn about the parent's axes.
    const glm::quat want =
        quat_from_euler({10.0f, 30.0f, 0.0f}) * quat_from_euler({0.0f, swing, 0.0f});
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the product just above 1, where acos gives NaN, hence the min. One float step below 1
    // already reads as about 0.04 degrees, so the limit of 0.05 allows for little more than
    // rounding.
    const float d = std::min(1.0f, std::abs(glm::dot(want, leaf->transform().local_rotation())));
    return glm::degrees(2.0f * std::acos(d));
  }
};

TEST(AnimationController, PoseSwingsToItsTargetAndBackWhenTheBoolClears) {
  Door d;
  d.anim->set_bool("Iopen", true);
  // Half of the 0.6 s swing, so 45 of 90 degrees.
  d.w.run_for(0.3);
  EXPECT_LT(d.off_by(45.0f), 0.5f);  // halfway, linear
  // 0.7 s in all, past the 0.6 s the swing takes, so the pose is fully applied and its weight is
  // 1.
  d.w.run_for(0.4);
  EXPECT_LT(d.off_by(90.0f), 0.05f);
  EXPECT_NEAR(d.anim->pose_weights()[0], 1.0f, 1e-6f);
  d.w.run_for(1.0);  // stays open
  EXPECT_LT(d.off_by(90.0f), 0.05f);
  d.anim->set_bool("Iopen", false);
  // Closing takes as long as opening: 0.3 s brings the leaf back to 45 degrees, and another 0.4 s
  // to rest.
  d.w.run_for(0.3);
  EXPECT_LT(d.off_by(45.0f), 0.5f);
  d.w.run_for(0.4);
  EXPECT_LT(d.off_by(0.0f), 0.05f);
  // The pose has only a rotation, so the position must be unchanged after the full swing.
  EXPECT_NEAR(glm::length(d.leaf->transform().local_position() - glm::vec3(0.5f, 0.0f, 0.0f)), 0.0f,
              1e-5f);
}

TEST(AnimationController, PosePositionMovesAlongTheRestPoseAxes) {
  Door d;
  const glm::vec3 rest = d.leaf->transform().local_position();
  // The pose's one metre on X, turned by the leaf's rest rotation. Both values are read before the
  // bool is raised, while the leaf is still at rest.
  const glm::vec3 along = d.leaf->transform().local_rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  d.anim->set_bool("Slide", true);
  // Beyond the 0.5 s the slide takes, so the whole metre is covered.
  d.w.run_for(0.6);
  EXPECT_NEAR(glm::length(d.leaf->transform().local_position() - (rest + along)), 0.0f, 1e-4f);
  EXPECT_LT(d.off_by(0.0f), 0.05f);
}

TEST(AnimationController, PoseRidesOnTopOfAMoveMadeByTheGame) {
  Door d;
  d.leaf->transform().set_local_position({5.0f, 0.0f, 0.0f});  // after the controller awoke
  d.anim->set_bool("Iopen", true);
  d.w.run_for(0.7);
  // The controller adds its pose to where the leaf is now. Had it written back the position it
  // started with, x would be 0.5 again.
  EXPECT_NEAR(d.leaf->transform().local_position().x, 5.0f, 1e-5f);
  EXPECT_LT(d.off_by(90.0f), 0.05f);
}

TEST(AnimationController, PoseHoldsStillWhileDisabledOrFrozen) {
  Door d;
  d.anim->set_bool("Iopen", true);
  d.w.run_for(0.3);
  d.anim->set_enabled(false);
  // Only 0.3 s of the swing is left, so each 0.5 s pause below would complete it if the pose still
  // moved.
  d.w.run_for(0.5);
  EXPECT_LT(d.off_by(45.0f), 0.5f);
  d.anim->set_enabled(true);
  d.w.time().set_scale(0.0f);
  d.w.run_for(0.5);
  EXPECT_LT(d.off_by(45.0f), 0.5f);
  // Set before the time scale goes back to 1, so no step runs with both at normal rate and the
  // angle stays at 45 degrees.
  d.anim->speed = 0.0f;
  d.w.time().set_scale(1.0f);
  d.w.run_for(0.5);
  EXPECT_LT(d.off_by(45.0f), 0.5f);
}

TEST(AnimationController, DumpStateShowsStateBoolsAndSpeed) {
  Fixture f;
  f.anim->set_bool("walk", true);
  f.anim->speed = 1.5f;
  // The bool is acted on in this step; without it the dump would still show "Idle" as the state.
  f.w.step();
  nlohmann::json out;
  f.anim->dump_state(out);
  EXPECT_EQ(out["state"], "walk");
  EXPECT_EQ(out["bools"]["walk"], true);
  EXPECT_FLOAT_EQ(out["speed"].get<float>(), 1.5f);
}

TEST(AnimationController, SwitchingTheAssetAtRunTimeTakesItsDefault) {
  Fixture f("door");
  // The door asset has no states, so there is no default to start in.
  EXPECT_EQ(f.anim->current_state(), "");
  f.anim->controller = ControllerAsset("family");
  // The new asset is picked up during a step, which is when its default state is entered.
  f.w.step();
  EXPECT_EQ(f.anim->current_state(), "Idle");
}

TEST(AnimationControllerAsset, MalformedEntriesAreReportedAndTheRestStillWorks) {
  // Mixes good entries with bad ones: a vector that is too short, misspelt and unknown keys, a
  // "next" without a duration, a negative time, an unknown curve, a number for a name and a
  // missing default.
  const auto entry = nlohmann::json::parse(R"({
    "default": "Nowhere",
    "states": {
      "walk": { "rootMotion": [0, 1.2], "speeed": 2 },
      "Wave": { "next": "Idle" },
      "Idle": {}
    },
    "bools": {
      "Iopen": { "pose": { "rotation": [0, 90, 0], "seconds": -1, "ease": "wobbly" } },
      "run": { "state": 3 }
    },
    "transitions": []
  })");
  std::vector<std::string> problems;
  const ControllerDef def = parse_controller(entry, problems);
  // The order of the messages is left open, but the set is exact: a missing problem fails the
  // test, and so does an extra one.
  EXPECT_THAT(problems,
              ::testing::UnorderedElementsAre(
                  "transitions: unknown key", "states/walk/rootMotion: expected 3 numbers",
                  "states/walk/speeed: unknown key",
                  "states/Wave/seconds: a state with \"next\" needs seconds above 0",
                  "bools/Iopen/pose/seconds: expected a number of seconds, 0 or more",
                  "bools/Iopen/pose/ease: expected the name of an easing curve",
                  "bools/run/state: expected a state name", "default: no state \"Nowhere\""));
  ASSERT_NE(def.state("walk"), nullptr);
  // Only the bad value is dropped. The state stays and has no root motion, which differs from a
  // root motion of zero.
  EXPECT_FALSE(def.state("walk")->root_motion.has_value());
  // The pose survives its bad seconds and ease, and its valid rotation is kept.
  ASSERT_EQ(def.poses.size(), 1u);
  EXPECT_EQ(def.poses[0].rotation.y, 90.0f);
  // A default that names no state is cleared, so nothing later tries to enter it.
  EXPECT_EQ(def.default_state, "");
}

TEST(AnimationControllerAsset, ProblemsAreLoggedWhenTheAssetIsFirstUsed) {
  World w;
  // An array where an object is expected, so the whole "states" entry is unusable.
  w.set_assets(nlohmann::json::parse(R"({ "controllers": { "bad": { "states": [] } } })"));
  auto& o = w.make("A");
  auto& anim = o.add_component<AnimationController>();
  anim.controller = ControllerAsset("bad");
  w.step();
  // A second step uses the same asset again and must not repeat the message.
  w.step();
  EXPECT_EQ(w.log().count("controllers/bad/states: expected an object of states by name"), 1u);
}

}  // namespace
}  // namespace hollyfen
