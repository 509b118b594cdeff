// The interface effects of the shipped front end: the main menu's action buttons light up once
// they have flown into their range, tapping the family's faces pops them with a sound, and the
// opening screen silences the music for a moment and then gives the player's volume back.
#include <fstream>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "game/ui/start_effect.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"
#include "support/app_run.h"
#include "support/world.h"

namespace hollyfen {
namespace {

std::string scene_text(const std::string& name) {
  std::ifstream in(testing::source_dir() / "content" / "scenes" / (name + ".json"));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

RuntimeOptions content_options() {
  RuntimeOptions options = testing::World::quiet();
  options.content_dir = testing::source_dir() / "content";
  return options;
}

TEST(FrontendEffects, TheActionButtonsLightUpOnceTheyHaveFlownIntoTheirRange) {
  testing::World w(content_options());
  ASSERT_TRUE(w.load(scene_text("MainMenu"))) << w.error_text();
  const char* buttons[] = {"freeCoinsButton", "rateButton", "shareButton", "moreGamesButton"};
  w.step(1);
  for (const char* id : buttons) {
    EXPECT_FALSE(w.component<AnimationController>(id)->get_bool("On"))
        << id << " is still flying in";
  }
  w.run_for(2.0);
  for (const char* id : buttons) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(w.component<AnimationController>(id)->get_bool("On"));
    EXPECT_GT(w.by_id(id)->transform().local_position().y, 5.0f) << "the lit button is lifted";
  }
  EXPECT_TRUE(w.log().contains("Working")) << "the checking range saw the buttons come in";
  // Buttons off the range's row are not lit: the play button has no highlight at all.
  EXPECT_EQ(w.by_id("playButton")->get_component<AnimationController>(), nullptr);
}

TEST(FrontendEffects, TappingTheFamilyPopsItWithItsSoundOnlyWhenSoundIsOn) {
  for (const int sound_on : {1, 0}) {
    SCOPED_TRACE(sound_on);
    testing::World w(content_options());
    ASSERT_TRUE(w.load(scene_text("MainMenu"))) << w.error_text();
    w.run_for(2.0);
    w.prefs().set_int("SoundOnPref", sound_on);
    auto* effect = w.component<StartEffect>("menuFamily");
    ASSERT_NE(effect, nullptr);
    const glm::vec3 rest = w.by_id("menuFamily")->transform().local_scale();
    w.runtime().service<Audio>().clear_played();
    ASSERT_TRUE(w.runtime().service<Ui>().click(*w.by_id("familyEffectButton")));
    EXPECT_EQ(effect->plays(), 1);
    w.run_for(0.15);
    EXPECT_GT(w.by_id("menuFamily")->transform().local_scale().x, rest.x * 1.05f) << "it grows";
    EXPECT_EQ(w.runtime().service<Audio>().played("fe_pop").size(), sound_on == 1 ? 1u : 0u);
    w.run_for(1.0);
    EXPECT_FLOAT_EQ(w.by_id("menuFamily")->transform().local_scale().x, rest.x) << "and settles";
  }
}

TEST(FrontendEffects, TheOpeningScreenSilencesTheMusicThenGivesThePlayersVolumeBack) {
  testing::World w(content_options());
  w.prefs().set_int("FirstAtMenu", 1);  // a player who has chosen a volume in the menu
  w.prefs().set_float("MusicOnPref", 0.6f);
  ASSERT_TRUE(w.load(scene_text("Splash"))) << w.error_text();
  w.run_for(1.8);
  EXPECT_EQ(w.prefs().get_float("MusicOnPref"), 0.0f) << "silent while the name shows";
  w.run_for(0.4);
  EXPECT_FLOAT_EQ(w.prefs().get_float("MusicOnPref"), 0.6f);
}

}  // namespace
}  // namespace hollyfen
