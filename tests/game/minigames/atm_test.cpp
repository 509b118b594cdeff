// The cash machine: its screens in order with their animation states, the keypad's ten-digit
// field and clear key, and confirming with and without an amount.
#include "game/minigames/atm.h"

#include <gtest/gtest.h>

#include "minigame_scene.h"
#include "platform/anim/animation_controller.h"
#include "platform/ui/text.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::MinigameScene;
using testing::press;
using testing::thing;

// The "atm_" prefix has to match the keys under which the constructor registers the controllers,
// or the component would name a controller that does not exist.
json controller(const char* state) {
  return {{"type", "AnimationController"}, {"controller", std::string("atm_") + state}};
}

// Builds the machine as an inactive panel with its three screens, of which only the scanner is on
// at first. Clicking thumb and then withdraw leads to the keypad, each step with its own delay;
// to_keypad takes that path for the tests that start there.
struct Machine : MinigameScene {
  explicit Machine(int level = 13) {
    g.add(thing("atm",
                json::array({{{"type", "Canvas"}},
                             {{"type", "ATM"},
                              {"Scanner", "@scanner"},
                              {"SelectType", "@selectType"},
                              {"EnterAmout", "@enterAmount"},
                              {"WidthdrawBtn", "@withdraw"},
                              {"heading", "@heading"},
                              {"Amount", "@amount"}}}),
                false));
    g.add(thing("heading", json::array({controller("heading")}), true, "atm"));
    g.add(thing("scanner", json::array({controller("scanner")}), true, "atm"));
    g.add(thing("thumb", json::array({press("@atm.ScanThumb")}), true, "scanner"));
    g.add(thing("selectType", json::array(), false, "atm"));
    g.add(thing("withdraw", json::array({controller("withdraw"), press("@atm.SelectWidthDraw")}),
                true, "selectType"));
    g.add(thing("enterAmount", json::array(), false, "atm"));
    g.add(thing("amount", json::array({{{"type", "Text"}}}), true, "enterAmount"));
    // The ten keys share one operation and differ only in the digit passed to it.
    for (int d = 0; d < 10; ++d) {
      g.add(thing("key" + std::to_string(d), json::array({press("@atm.AmountEnter", d)}), true,
                  "enterAmount"));
    }
    g.add(thing("clear", json::array({press("@atm.Clear")}), true, "enterAmount"));
    g.add(thing("confirm", json::array({press("@atm.ATMClose")}), true, "enterAmount"));
    json states = json::object();
    // Each named state lasts 0.8 s and then falls back to Still, so a test has to read it within
    // that time after the step that starts it.
    for (auto [name, state] :
         {std::pair{"scanner", "ScanThumb3"}, std::pair{"withdraw", "WidthdrawClick"},
          std::pair{"heading", "ATM Heading Move"}}) {
      states[std::string("atm_") + name] = {
          {"default", "Still"},
          {"states", {{"Still", json::object()}, {state, {{"seconds", 0.8}, {"next", "Still"}}}}}};
    }
    EXPECT_TRUE(load(level, json{{"controllers", states}})) << w.error_text();
    // The panel is switched on after the load, and the step lets its components start before the
    // first click.
    w.by_id("atm")->set_active(true);
    w.step();
  }
  std::string amount() { return w.component<Text>("amount")->text; }
  std::string state(const char* id) {
    return w.component<AnimationController>(id)->current_state();
  }
  // The waits cover the delays with 0.1 s to spare: 2 s of scanning and a 1 s pause, then 1 s on
  // the selection screen and 1 s before the keypad. A failed ASSERT here leaves only this helper,
  // and the calling test carries on.
  void to_keypad() {
    ASSERT_TRUE(click("thumb"));
    w.run_for(3.1);
    ASSERT_TRUE(click("withdraw"));
    w.run_for(2.1);
    ASSERT_TRUE(on("enterAmount"));
  }
};

TEST(ATM, TheScreensFollowOneAnotherWithTheirAnimations) {
  Machine m;
  ASSERT_TRUE(m.click("thumb"));
  EXPECT_EQ(m.state("scanner"), "ScanThumb3");
  // The checks at 1.9 s and 2.1 s enclose the 2 s mark at which the scanner closes. One more
  // second brings the clock to 3.1 s, just past the pause.
  m.w.run_for(1.9);
  EXPECT_TRUE(m.on("scanner"));
  m.w.run_for(0.2);
  EXPECT_FALSE(m.on("scanner"));
  EXPECT_FALSE(m.on("selectType")) << "a second's pause between the screens";
  m.w.run_for(1.0);
  ASSERT_TRUE(m.on("selectType"));
  ASSERT_TRUE(m.click("withdraw"));
  EXPECT_EQ(m.state("withdraw"), "WidthdrawClick");
  // At 1.05 s the selection has just closed and the heading's 0.8 s animation has just begun, so
  // its state can still be read. The keypad follows at about 2 s.
  m.w.run_for(1.05);
  EXPECT_FALSE(m.on("selectType"));
  EXPECT_EQ(m.state("heading"), "ATM Heading Move");
  EXPECT_FALSE(m.on("enterAmount"));
  m.w.run_for(1.0);
  EXPECT_TRUE(m.on("enterAmount"));
  EXPECT_EQ(m.amount(), "");
}

TEST(ATM, TheKeypadTakesTenDigitsAndTheClearKeyStartsAgain) {
  Machine m;
  m.to_keypad();
  const char* keys[] = {"key1", "key2", "key0", "key9", "key3", "key4",
                        "key5", "key6", "key7", "key8", "key1"};
  // Eleven keys are pressed. The zero in third place must be kept like any other digit, and the
  // final 1 finds the field full.
  for (const char* k : keys) ASSERT_TRUE(m.click(k));
  EXPECT_EQ(m.amount(), "1209345678") << "the eleventh digit is ignored";
  ASSERT_TRUE(m.click("clear"));
  EXPECT_EQ(m.amount(), "");
  ASSERT_TRUE(m.click("key5"));
  EXPECT_EQ(m.amount(), "5");
}

TEST(ATM, ConfirmingAnAmountClosesThePanelAndWinsAtOnce) {
  Machine m;
  m.to_keypad();
  ASSERT_TRUE(m.click("key5"));
  ASSERT_TRUE(m.click("key0"));
  ASSERT_TRUE(m.click("confirm"));
  EXPECT_FALSE(m.on("atm"));
  EXPECT_TRUE(m.won());
  // The win counts at once, but its panel appears later, within these 2.5 s.
  m.w.run_for(2.5);
  EXPECT_TRUE(m.on("win"));
}

TEST(ATM, ConfirmingNothingTypesAHundredFirstAndWinsOnce) {
  Machine m;
  m.to_keypad();
  ASSERT_TRUE(m.click("confirm"));
  // Nothing has been typed after 0.2 s, so the next confirm still sees an empty field and takes
  // the typing path as well.
  m.w.run_for(0.2);
  // A second confirm while the field is still empty starts a second closing; the first one to
  // close takes the other with the panel.
  ASSERT_TRUE(m.click("confirm"));
  const struct {
    double after;
    const char* shown;
  } steps[] = {{0.15, ""}, {0.1, "1"}, {0.4, "10"}, {0.4, "100"}};
  for (const auto& s : steps) {
    m.w.run_for(s.after);
    EXPECT_EQ(m.amount(), s.shown);
  }
  // This brings the clock to 3.15 s. With "100" complete at 1.2 s and held for 2 s, the panel
  // closes at 3.2 s, between this check and the one at 3.3 s.
  m.w.run_for(1.9);
  EXPECT_TRUE(m.on("atm")) << "100 is held for 2 s";
  EXPECT_FALSE(m.won());
  m.w.run_for(0.15);
  EXPECT_FALSE(m.on("atm"));
  EXPECT_TRUE(m.won());
  // The first win has paid by now. Setting the coins to 0 makes a second payment visible in the 3
  // s that follow.
  m.w.prefs().set_int("TotalCoins", 0);
  m.w.run_for(3.0);
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), 0) << "the second closing died with the panel";
}

TEST(ATM, ConfirmingDuringTheTypingClosesAtOnce) {
  Machine m;
  m.to_keypad();
  ASSERT_TRUE(m.click("confirm"));
  // At 0.5 s the typing has written its first character, so the second confirm finds an amount and
  // closes without waiting.
  m.w.run_for(0.5);
  ASSERT_EQ(m.amount(), "1");
  ASSERT_TRUE(m.click("confirm"));
  EXPECT_FALSE(m.on("atm"));
  EXPECT_TRUE(m.won());
  m.w.prefs().set_int("TotalCoins", 0);
  m.w.run_for(3.0);
  EXPECT_EQ(m.w.prefs().get_int("TotalCoins"), 0) << "the typing closing died with the panel";
}

TEST(ATM, OnARatingLevelConfirmingAsksForTheRatingFirst) {
  // Level 15 brings up the rating prompt, unlike the fixture's default of 13, so the win is held
  // back after the panel is confirmed.
  Machine m(15);
  m.to_keypad();
  ASSERT_TRUE(m.click("key1"));
  ASSERT_TRUE(m.click("confirm"));
  EXPECT_TRUE(m.on("rate"));
  EXPECT_FALSE(m.won());
}

}  // namespace
}  // namespace hollyfen
