/*
 * Wins a level in a gameplay scene so that the rating panel opens, then drives it through star
 * picks, submission and postponement. The fixture's constructor does all of the opening, so each
 * test starts with the panel waiting for input. Results are read from what the panel leaves
 * behind: active objects, the Rated preference, opened store addresses and the coins paid once the
 * success starts. The last test edits the scene data and lints it without loading it again.
 */
#include "game/frontend/rate_us.h"

#include <string>

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "support/gameplay_scene.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

// The gameplay scene's rating panel ("rate", inside the pop-up canvas) with its stars, submit
// button and thank-you part, on level `level`.
struct Rating {
  World w;
  // Twelve zones cover levels 0 to 11, so the levels used here, 5 and 10, both have one.
  GameplayScene g{12};

  explicit Rating(int level = 10) {
    json stars = json::array();
    // The references are collected in id order. PickStar(2) is expected to show star1 and star2,
    // so the order of this list decides which stars light up.
    for (int i = 1; i <= 5; ++i) {
      const std::string id = "star" + std::to_string(i);
      stars.push_back("@" + id);
      g.add({{"id", id}, {"name", id}, {"parent", "@starPanel"}});
    }
    g.add({{"id", "starPanel"}, {"name", "Stars"}, {"parent", "@rate"}});
    g.add({{"id", "submit"},
           {"name", "Submit"},
           {"parent", "@rate"},
           {"components",
            json::array({{{"type", "Image"}},
                         {{"type", "Button"},
                          {"onClick", json::array({{{"call", "@rate.SubmitRating"}}})}}})}});
    g.add({{"id", "thanks"}, {"name", "Thanks"}, {"parent", "@rate"}, {"active", false}});
    g.object("rate")["components"] =
        json::array({{{"type", "AnimationController"}, {"controller", "rating"}},
                     {{"type", "RateUs"},
                      {"Submit_Btn", "@submit"},
                      {"Stars", stars},
                      {"star_Panel", "@starPanel"},
                      {"feedback_Panel", "@thanks"},
                      {"GM", "@gm"}}});
    json assets = GameplayScene::assets();
    assets["controllers"]["rating"] = {
        {"default", "Attention"},
        {"states", {{"Attention", json::object()}, {"StopRateUs", json::object()}}}};
    w.set_assets(assets);
    w.runtime().content()->set_scenes({"Loading", "MainMenu", "LevelSelector"});
    // The level has to be stored before the load, since the scene starts on the level it finds in
    // the preferences.
    w.prefs().set_int("Level", level);
    // EXPECT is used because a GoogleTest ASSERT returns from its function, which a constructor
    // does not allow.
    EXPECT_TRUE(w.load(g.data().dump())) << w.error_text();
    w.step();
    gm().LevelComplete();  // the level is won: the prompt comes first
    w.step();
  }
  GameManager& gm() { return *w.component<GameManager>("gm"); }
  RateUs& panel() { return *w.component<RateUs>("rate"); }
  bool active(const std::string& id) { return w.by_id(id)->active_self(); }
  int stars_shown() {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += active("star" + std::to_string(i)) ? 1 : 0;
    return n;
  }
  // The success is recognised by its payment: a new world has no coins, and winning pays 20.
  bool success_started() { return w.prefs().get_int("TotalCoins") == 20; }
};

TEST(RateUs, OpensWithNoStarsAndSubmitDisabledUntilAStarIsPicked) {
  Rating r;
  ASSERT_TRUE(r.active("rate"));
  EXPECT_EQ(r.stars_shown(), 0);
  EXPECT_FALSE(r.w.component<Button>("submit")->interactable);
  // A click on a button that is not interactable returns false, so SubmitRating cannot be reached
  // before a pick.
  EXPECT_FALSE(r.w.runtime().service<Ui>().click(*r.w.by_id("submit")));
  r.panel().PickStar(3);
  EXPECT_TRUE(r.w.component<Button>("submit")->interactable);
  EXPECT_EQ(r.w.component<AnimationController>("rate")->current_state(), "StopRateUs");
}

TEST(RateUs, PickingFiveThenTwoShowsExactlyTwoStars) {
  Rating r;
  r.panel().PickStar(5);
  EXPECT_EQ(r.stars_shown(), 5);
  // A new pick replaces the old one instead of adding to it: after 5, a pick of 2 has to hide
  // stars 3 to 5 again.
  r.panel().PickStar(2);
  EXPECT_EQ(r.stars_shown(), 2);
  EXPECT_TRUE(r.active("star1"));
  EXPECT_TRUE(r.active("star2"));
  EXPECT_EQ(r.panel().Rating, 2);
}

TEST(RateUs, SubmittingStoresRatedAndOnlyMoreThanThreeStarsOpenTheStore) {
  for (int stars = 1; stars <= 5; ++stars) {
    SCOPED_TRACE(std::to_string(stars) + " stars");
    // Each count gets its own world, because a submission stores Rated and closes the panel for
    // good. Counts 1 to 3 must open no address, 4 and 5 exactly one.
    Rating r;
    r.panel().PickStar(stars);
    ASSERT_TRUE(r.w.runtime().service<Ui>().click(*r.w.by_id("submit")));
    EXPECT_EQ(r.w.prefs().get_int("Rated"), 1);
    EXPECT_FALSE(r.active("starPanel"));
    EXPECT_TRUE(r.active("thanks"));
    const auto& urls = r.w.runtime().device().opened_urls();
    if (stars > 3) {
      ASSERT_EQ(urls.size(), 1u);
      EXPECT_EQ(urls[0], "market://details?id=test-GAME_BUNDLE");
    } else {
      EXPECT_TRUE(urls.empty());
    }
    EXPECT_FALSE(r.success_started()) << "the thank-you part waits for its button";
    // RatingDone closes the panel and lets the success go ahead that LevelComplete held back for
    // the prompt.
    r.panel().RatingDone();
    EXPECT_FALSE(r.active("rate"));
    EXPECT_TRUE(r.success_started());
  }
}

TEST(RateUs, LaterGoesOnToTheSuccessAndTheNextFifthLevelAsksAgain) {
  {
    Rating r(5);
    r.panel().Later();
    EXPECT_FALSE(r.active("rate"));
    EXPECT_TRUE(r.success_started());
    // Checking for the key, not its value, also rules out a stored 0.
    EXPECT_FALSE(r.w.prefs().has_key("Rated"));
  }
  Rating again(10);  // a later run, still unrated
  EXPECT_TRUE(again.active("rate"));
}

TEST(RateUs, LintWantsFiveStarsAndTheControllerOnThePanel) {
  Rating r;
  json scene = r.g.data();
  for (auto& o : scene["objects"]) {
    if (o["id"] != "rate") continue;
    // Index 0 is the AnimationController. Erasing it moves RateUs to index 0, which the next line
    // relies on to reach the star list.
    o["components"].erase(0);
    o["components"][0]["Stars"].erase(4);
  }
  int found = 0;
  // Only messages with one of the two texts are counted, so other lint results for this scene do
  // not disturb the total of two.
  for (const auto& p : r.w.lint(scene.dump())) {
    if (p.message.find("five stars") != std::string::npos ||
        p.message.find("AnimationController") != std::string::npos) {
      ++found;
    }
  }
  EXPECT_EQ(found, 2);
}

}  // namespace
}  // namespace hollyfen
