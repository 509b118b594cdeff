// A held key walks the mother only while a player could touch the stick: in level 1 of the
// shipped game, W held for a second through the client's key mapping, with a panel open over
// play or without.
#include <algorithm>

#include <SDL.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "client/input_mapping.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/movement_controls.h"
#include "platform/ui/ui.h"
#include "support/shipped_content.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

SDL_Event key_w(bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = SDL_SCANCODE_W;
  return e;
}

TEST(HeldKeys, WalkHerOnlyWhileNoPanelCoversTheStick) {
  const struct {
    const char* name;
    const char* press;  // the button pressed before W goes down; nullptr: none
    bool hide_stick;
    bool walks;
  } cases[] = {
      {"no panel", nullptr, false, true},
      {"the settings sheet open", "settingsBtn", false, false},
      {"the information panel open", "infoBtn", false, false},
      {"paused", "pauseBtn", false, false},
      {"the stick hidden", nullptr, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w{testing::real_content()};
    w.prefs().set_int("Level", 1);
    ASSERT_TRUE(w.load(testing::gameplay_text())) << w.error_text();
    Ui& ui = w.runtime().service<Ui>();
    w.run_for(3.0);
    ASSERT_TRUE(ui.click(*w.by_id("okBtn")));  // the instruction answered
    w.run_for(1.0);
    if (c.press) {
      ASSERT_TRUE(ui.click(*w.by_id(c.press))) << c.press;
    }
    if (c.hide_stick) w.by_id("joystick")->set_active(false);
    w.step();

    // The client's frame: the movement controls' state, then the events, then the step.
    Input& in = w.runtime().service<Input>();
    InputMapState keys;
    const glm::vec3 from = w.by_id("mother")->transform().position();
    apply_to_input(map_event(key_w(true), keys, 1920, 1080), in);
    float vertical = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      apply_to_input(set_movement_shown(keys, movement_controls_shown(w.runtime())), in);
      w.step();
      vertical = std::max(vertical, in.get_axis("Vertical"));
    }
    const glm::vec3 to = w.by_id("mother")->transform().position();
    const float walked = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    if (c.walks) {
      EXPECT_GT(walked, 0.5f);
      EXPECT_FLOAT_EQ(vertical, 1.0f);
    } else {
      EXPECT_LT(walked, 0.01f);
      EXPECT_FLOAT_EQ(vertical, 0.0f);
    }
  }
}

}  // namespace
}  // namespace hollyfen
