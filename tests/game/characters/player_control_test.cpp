/*
 * Checks how PlayerControl turns a slider, the W and S keys and the run mode into the walk, back
 * and run flags and the playback speed of a character's animation. A JSON scene puts the slider
 * and the control on one object and points the control at another, which carries the
 * AnimationController. The tests set the inputs, step the World so that the control can act, and
 * then read the controller. The run mode belongs to the runtime handed to GameManager::Run, so it
 * is set anew for each World.
 */
#include "game/characters/player_control.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/scroll_bar.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The value is written with six decimals, so 0.8f goes in as 0.800000 and 0.5f stays exactly on
// the centre.
std::string scene(float value) {
  return std::string(R"({ "objects": [
    { "id": "dad", "name": "Father", "components": [ { "type": "AnimationController" } ] },
    { "id": "walk", "name": "WalkControl", "components": [
      { "type": "ScrollBar", "value": )") +
         std::to_string(value) + R"( },
      { "type": "PlayerControl", "CurrentPlayer": "@dad" } ] } ] })";
}

struct Flags {
  bool walk;
  bool back;
  bool run;
  friend bool operator==(const Flags&, const Flags&) = default;
};

// GoogleTest finds this operator through the namespace of Flags and prints a failed comparison as
// named flags rather than raw bytes.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  return os << "{walk " << f.walk << ", back " << f.back << ", run " << f.run << "}";
}

Flags flags(const AnimationController& a) {
  return {a.get_bool("walk"), a.get_bool("back"), a.get_bool("run")};
}

struct SliderCase {
  const char* name;
  float value;
  bool run_mode;
  Flags expected;
  float speed;  // 0.7: untouched
};

TEST(PlayerControl, TheSliderDrivesWalkBackAndThePlaybackSpeed) {
  const SliderCase cases[] = {
      {"pulled back", 0.2f, false, {false, true, false}, 0.7f},
      // Pushing leaves "run" as it was: running is the walk played faster.
      {"pushed, walking", 0.8f, false, {true, false, true}, 1.0f},
      {"pushed, running", 0.8f, true, {true, false, true}, 1.6f},
      {"centred", 0.5f, true, {false, false, true}, 0.7f},  // nothing is set at the centre
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    ASSERT_TRUE(w.load(scene(c.value))) << w.error_text();
    auto* anim = w.component<AnimationController>("dad");
    // The control sets 1.0 or 1.6 in these cases, so a speed still at 0.7 shows that the frame
    // wrote none.
    anim->speed = 0.7f;
    // Run starts true so that pulling back can be seen to clear it.
    anim->set_bool("run", true);
    GameManager::Run(w.runtime()) = c.run_mode;
    w.step();
    EXPECT_EQ(flags(*anim), c.expected);
    EXPECT_FLOAT_EQ(anim->speed, c.speed);
  }
}

struct KeyCase {
  const char* name;
  bool run_mode;
  std::function<void(Input&)> press;
  std::function<void(Input&)> release;
  Flags on_press;
};

TEST(PlayerControl, WAndSWalkRunOrWalkBackUntilLetGo) {
  // Unlike a pushed slider, W in run mode sets run without walk. The slider rests at 0.5 here, so
  // the flags come from the keys.
  const KeyCase cases[] = {
      {"S",
       false,
       [](Input& i) { i.press_key(Key::s); },
       [](Input& i) { i.release_key(Key::s); },
       {false, true, false}},
      {"W walking",
       false,
       [](Input& i) { i.press_key(Key::w); },
       [](Input& i) { i.release_key(Key::w); },
       {true, false, false}},
      {"W running",
       true,
       [](Input& i) { i.press_key(Key::w); },
       [](Input& i) { i.release_key(Key::w); },
       {false, false, true}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    ASSERT_TRUE(w.load(scene(0.5f))) << w.error_text();
    auto* anim = w.component<AnimationController>("dad");
    Input& in = w.runtime().service<Input>();
    GameManager::Run(w.runtime()) = c.run_mode;
    w.step();
    c.press(in);
    w.step();
    EXPECT_EQ(flags(*anim), c.on_press);
    w.step(5);  // held: nothing changes
    EXPECT_EQ(flags(*anim), c.on_press);
    c.release(in);
    w.step();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(flags(*anim), (Flags{false, false, false}));
  }
}

TEST(PlayerControl, RunFastTogglesTheRunModeAndAbcRecentresTheSlider) {
  World w;
  ASSERT_TRUE(w.load(scene(0.9f))) << w.error_text();
  auto* control = w.component<PlayerControl>("walk");
  w.step();
  EXPECT_FALSE(GameManager::Run(w.runtime()));
  control->RunFast();
  EXPECT_TRUE(GameManager::Run(w.runtime()));
  // RunFast flips the mode at once, but the speed of 1.6 is checked only after the control has had
  // a frame to write it.
  w.step();
  EXPECT_FLOAT_EQ(w.component<AnimationController>("dad")->speed, 1.6f);
  control->RunFast();
  EXPECT_FALSE(GameManager::Run(w.runtime()));
  control->abc();
  EXPECT_FLOAT_EQ(w.component<ScrollBar>("walk")->value, 0.5f);
}

// The reference to the father resolves, so the scene loads; the missing component shows up when
// late_update runs, and the fault goes to the log.
TEST(PlayerControl, ACharacterWithoutAnAnimationControllerIsALoggedFault) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "dad", "name": "Father" },
      { "id": "walk", "name": "WalkControl", "components": [ { "type": "ScrollBar" },
        { "type": "PlayerControl", "CurrentPlayer": "@dad" } ] } ] })"))
      << w.error_text();
  w.step();
  EXPECT_TRUE(w.log().contains("fault in PlayerControl.late_update at /WalkControl"));
}

}  // namespace
}  // namespace hollyfen
