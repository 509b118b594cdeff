/*
 * Builds a level selection scene as JSON, with a chosen number of buttons and icons, and drives
 * CLManager through clicks, the back key and direct calls. The saved values decide what is
 * painted, so a test creates a Selector, sets the preferences and only then calls open(). Results
 * are read from the button pictures and animators, the stored keys, the log, the sounds and the
 * name of the active scene. A scene change shows only after a further step, which is why tests
 * step before asking for the name.
 */
#include "game/frontend/cl_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/ads.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::World;

// A grid of `buttons` level buttons (each bound to LevelSelect with its number, its animator
// disabled as the scene keeps it) and `icons` icons; the advertising manager beside it.
json grid_scene(int buttons, int icons) {
  json levels = json::array();
  json icon_names = json::array();
  json children = json::array();
  // Counted separately from the buttons so that a test can supply fewer icons than there are
  // levels.
  for (int i = 0; i < icons; ++i) icon_names.push_back("icon" + std::to_string(i));
  for (int i = 0; i < buttons; ++i) {
    const std::string id = "level" + std::to_string(i);
    levels.push_back("@" + id);
    children.push_back(
        {{"id", id},
         {"name", "Level" + std::to_string(i)},
         {"components",
          json::array(
              {{{"type", "Image"}, {"sprite", "frame"}},
               {{"type", "Button"},
                {"onClick", json::array({{{"call", "@grid.LevelSelect"}, {"arg", i}}})}},
               {{"type", "AnimationController"}, {"enabled", false}, {"controller", "pulse"}}})}});
  }
  // The balance text is a child of the grid, listed after the level buttons, and is reached
  // through CoinsText.
  children.push_back(
      {{"id", "coins"}, {"name", "Coins"}, {"components", json::array({{{"type", "Text"}}})}});
  // The order matters: the grid is the second object, and the lint test picks out its problems by
  // the path /objects/1/. tempValue 2 is the set level that GoStartLevel uses.
  return {
      {"objects", json::array({{{"id", "ads"},
                                {"name", "Ads"},
                                {"components", json::array({{{"type", "AdUnits"},
                                                             {"ADNET_INTERSITIAL_LOW", "low"},
                                                             {"ADNET_INTERSITIAL_HIGH", "high"}},
                                                            {{"type", "AdsManager"}}})}},
                               {{"id", "grid"},
                                {"name", "Grid"},
                                {"components", json::array({{{"type", "Canvas"}},
                                                            {{"type", "AudioSource"}},
                                                            {{"type", "CLManager"},
                                                             {"Levels", levels},
                                                             {"levelIcons", icon_names},
                                                             {"lockImage", "lock"},
                                                             {"levelCanvas", "@grid"},
                                                             {"tempValue", 2},
                                                             {"CoinsText", "@coins"},
                                                             {"clicksound", "click"}}})},
                                {"children", children}}})}};
}

json assets() {
  json sprites = {{"frame", {{"shape", "rounded"}}}, {"lock", {{"glyph", "L"}}}};
  // Six icons exist whatever the scene asks for. A scene with too few icons is thus short of
  // entries in levelIcons, not of pictures.
  for (int i = 0; i < 6; ++i) sprites["icon" + std::to_string(i)] = {{"shape", "circle"}};
  return {{"sprites", sprites},
          {"sounds", {{"click", {{"wave", "square"}, {"freq", 1200}, {"seconds", 0.04}}}}},
          {"controllers", {{"pulse", {{"default", "Up"}, {"states", {{"Up", json::object()}}}}}}}};
}

// The constructor prepares assets and scene files but loads nothing, which leaves a test room to
// set preferences before open().
struct Selector {
  World w;
  CLManager* grid = nullptr;

  Selector() {
    w.set_assets(assets());
    w.runtime().content()->set_scenes({"Loading", "MainMenu", "LevelSelector"});
    // The two scenes the grid can leave for are empty; the tests only ask whether they became
    // active. LevelSelector is written in open(), since its content depends on the counts.
    for (const char* name : {"Loading", "MainMenu"}) {
      w.write_file(std::string("scenes/") + name + ".json", R"({ "objects": [] })");
    }
  }
  Selector& open(int buttons = 4, int icons = 4) {
    const std::string scene = grid_scene(buttons, icons).dump();
    // The same text is stored as a file and loaded directly. The direct load runs under the name
    // "fixture"; the file is what a reload by the name LevelSelector finds.
    w.write_file("scenes/LevelSelector.json", scene);
    EXPECT_TRUE(w.load(scene)) << w.error_text();
    // Points into the scene loaded here, so after a scene change the component has to be looked up
    // again.
    grid = w.component<CLManager>("grid");
    w.step();
    return *this;
  }
  std::string sprite(int i) { return w.component<Image>("level" + std::to_string(i))->sprite.name; }
  bool animates(int i) {
    return w.component<AnimationController>("level" + std::to_string(i))->enabled();
  }
  std::string scene_name() { return w.runtime().scenes().active_scene_name(); }
  size_t clicks() { return w.runtime().service<Audio>().played("click").size(); }
};

struct PaintCase {
  int saved;
  std::vector<std::string> sprites;
  // Index of the button whose animator must be enabled.
  int animated;  // -1: none
};

TEST(CLManager,
     PaintsDoneAndCurrentLevelsWithTheirIconsLockedOnesWithTheLockAndAnimatesTheCurrent) {
  // Button i shows its icon when i is at most the saved level and the lock otherwise; it animates
  // when the two are equal. With 2 saved, buttons 0 and 1 are done, 2 is current and 3 is locked.
  // With 4 saved, no button has that index, so none animates.
  const PaintCase cases[] = {
      {0, {"icon0", "lock", "lock", "lock"}, 0},  // fresh install
      {2, {"icon0", "icon1", "icon2", "lock"}, 2},
      {3, {"icon0", "icon1", "icon2", "icon3"}, 3},   // the last level is current
      {4, {"icon0", "icon1", "icon2", "icon3"}, -1},  // every level done
      {40, {"icon0", "icon1", "icon2", "icon3"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("SavedLevel " + std::to_string(c.saved));
    Selector s;
    s.w.prefs().set_int("SavedLevel", c.saved);
    s.open();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s.sprite(i), c.sprites[static_cast<size_t>(i)]) << "button " << i;
      EXPECT_EQ(s.animates(i), i == c.animated) << "button " << i;
    }
    // The saved number is kept as it is, not cut to the number of buttons: 40 stays 40 with four
    // levels.
    EXPECT_EQ(s.grid->level_id(), c.saved);
  }
}

TEST(CLManager, ShowsTheBalanceAndUnfreezesGameTime) {
  Selector s;
  s.w.prefs().set_int("TotalCoins", 960);
  // Stands for a level that was left while the game was frozen; opening the grid has to set the
  // scale back to 1.
  s.w.time().set_scale(0.0f);
  s.open();
  EXPECT_EQ(s.w.component<Text>("coins")->text, "960");
  EXPECT_EQ(s.w.time().time_scale(), 1.0f);
}

TEST(CLManager, AnOpenLevelIsStoredAndLoadsTheLoadingSceneALockedOneOnlyLogs) {
  Selector s;
  s.w.prefs().set_int("SavedLevel", 1);
  s.w.prefs().set_int("Level", 1);
  s.open();
  Ui& ui = s.w.runtime().service<Ui>();

  // Level 2 lies above the saved level 1, so it is locked. The click itself is still accepted, and
  // the refusal comes from LevelSelect.
  ASSERT_TRUE(ui.click(*s.w.by_id("level2"))) << "locked buttons stay pressable";
  s.w.step();
  EXPECT_TRUE(s.w.log().contains("Level is Locked"));
  EXPECT_EQ(s.w.prefs().get_int("Level"), 1) << "nothing stored";
  EXPECT_EQ(s.scene_name(), "fixture") << "no scene change";
  EXPECT_EQ(s.clicks(), 0u) << "sound effects are off until the menu switched them on";

  ASSERT_TRUE(ui.click(*s.w.by_id("level1")));  // the current level
  EXPECT_EQ(s.w.prefs().get_int("Level"), 1);
  s.w.step();
  EXPECT_EQ(s.scene_name(), "Loading");
}

TEST(CLManager, ReplayingADoneLevelStoresItsNumberWithTheClick) {
  Selector s;
  s.w.prefs().set_int("SavedLevel", 3);
  // Turns the sound effects on; without this key the click would stay silent, as the test before
  // shows.
  s.w.prefs().set_int("SoundOnPref", 1);
  s.open();
  s.grid->LevelSelect(0);
  EXPECT_EQ(s.w.prefs().get_int("Level"), 0);
  EXPECT_EQ(s.clicks(), 1u);
  EXPECT_EQ(s.w.runtime().service<Audio>().played("click")[0].volume, 0.8f);
  s.w.step();
  EXPECT_EQ(s.scene_name(), "Loading");
}

TEST(CLManager, GoStartLevelStartsItsSetLevelAfterAnInterstitial) {
  Selector s;
  // The set level is 2, so a saved level of 2 makes it the current one and just open.
  s.w.prefs().set_int("SavedLevel", 2);
  s.open();
  s.w.run_for(1.5);  // the interstitials have loaded
  s.grid->GoStartLevel(0);
  // The argument 0 would also be an open level, so the stored 2 shows which of the two numbers was
  // used.
  EXPECT_EQ(s.w.prefs().get_int("Level"), 2) << "tempValue, not the argument";
  EXPECT_TRUE(s.w.runtime().service<Ads>().sdk().fullscreen().has_value());
  s.w.step();
  EXPECT_EQ(s.scene_name(), "Loading");
}

TEST(CLManager, GoStartLevelRefusesALockedSetLevelWithoutAnAd) {
  Selector s;
  s.w.prefs().set_int("SavedLevel", 1);
  s.open();
  // The same wait as in the test before, so a missing ad comes from the refusal and not from one
  // that had not loaded yet.
  s.w.run_for(1.5);
  s.grid->GoStartLevel(0);
  EXPECT_TRUE(s.w.log().contains("Level is Locked"));
  EXPECT_FALSE(s.w.runtime().service<Ads>().sdk().fullscreen().has_value());
  // Asks for the key itself, because a missing number reads as 0, which is also a valid level.
  EXPECT_FALSE(s.w.prefs().has_key("Level"));
}

// Each way out gets a Selector of its own, since the first one ends in another scene.
TEST(CLManager, BackKeyAndBackButtonLeaveForTheMainMenu) {
  {
    Selector s;
    s.open();
    s.w.runtime().service<Input>().press_key(Key::escape);
    // One frame more than the direct call below gets, because a key press is noticed only when a
    // frame runs.
    s.w.step(2);
    EXPECT_EQ(s.scene_name(), "MainMenu");
  }
  {
    Selector s;
    s.open();
    s.grid->BackToMainMenu();
    s.w.step();
    EXPECT_EQ(s.scene_name(), "MainMenu");
  }
}

TEST(CLManager, ResetClearsEveryKeyAndRepaintsFromTheEmptyStore) {
  Selector s;
  s.w.prefs().set_int("SavedLevel", 3);
  s.w.prefs().set_int("TotalCoins", 55);
  // Sound is on here, so the missing click really belongs to reset and is not just muted.
  s.w.prefs().set_int("SoundOnPref", 1);
  s.open();
  s.grid->reset();
  EXPECT_FALSE(s.w.prefs().has_key("SavedLevel"));
  EXPECT_FALSE(s.w.prefs().has_key("TotalCoins"));
  EXPECT_EQ(s.clicks(), 0u) << "no click sound";
  s.w.step(2);
  // The name changes from "fixture" to LevelSelector, which proves that the scene was loaded anew
  // before the pictures are checked.
  ASSERT_EQ(s.scene_name(), "LevelSelector");
  // Without a saved level the grid looks like a fresh install: button 0 is current and animated,
  // and the rest are locked.
  EXPECT_EQ(s.sprite(0), "icon0");
  EXPECT_TRUE(s.animates(0));
  EXPECT_EQ(s.sprite(1), "lock");
  EXPECT_EQ(s.w.component<Text>("coins")->text, "0");
}

TEST(CLManager, TooFewIconsStopThePaintingAtTheFirstGapAndLintSaysSo) {
  Selector s;
  s.w.prefs().set_int("SavedLevel", 3);
  // With 3 saved, all four buttons want an icon but only two exist. Painting fails at index 2, so
  // button 3 is not reached either and both keep the picture from the scene.
  s.open(4, 2);
  EXPECT_EQ(s.sprite(0), "icon0");
  EXPECT_EQ(s.sprite(1), "icon1");
  EXPECT_EQ(s.sprite(2), "frame") << "kept its scene picture";
  EXPECT_EQ(s.sprite(3), "frame");
  EXPECT_TRUE(s.w.log().contains("fault in CLManager.start at /Grid: IndexOutOfRange"));

  // Problems of the grid's components (the ads object's settings are left empty here).
  const auto grid_problems = [&s](int icons) {
    std::vector<LoadError> found;
    for (const auto& p : s.w.lint(grid_scene(4, icons).dump())) {
      // rfind with position 0 tests for a prefix, which keeps only problems inside the grid
      // object.
      if (p.pointer.rfind("/objects/1/", 0) == 0) found.push_back(p);
    }
    return found;
  };
  const auto problems = grid_problems(2);
  // Exactly one problem is required before problems[0] is read. The lambda that joins the texts
  // runs only when the check fails.
  ASSERT_EQ(problems.size(), 1u) << [&] {
    std::string all;
    for (const auto& p : problems) all += p.str() + "\n";
    return all;
  }();
  EXPECT_NE(problems[0].pointer.find("levelIcons"), std::string::npos);
  // The same grid with enough icons has no problems, so the one above comes from the missing icons
  // alone.
  EXPECT_TRUE(grid_problems(4).empty());
}

}  // namespace
}  // namespace hollyfen
