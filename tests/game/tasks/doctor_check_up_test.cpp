// The doctor's visit: the first button after 2 s, the panel on its press, and the button that
// leads on exactly 8 s after that press, never before it.
#include "game/tasks/doctor_check_up.h"

#include <gtest/gtest.h>

#include "../minigames/minigame_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::MinigameScene;
using testing::press;
using testing::thing;

// Runs a visit in two presses: a first button appears after a wait and opens a panel, and a second
// button, due a fixed time after that press, wins the level. The fixture adds the visit inactive
// and switches it on after loading, so the first wait counts from there.
struct Visit : MinigameScene {
  Visit() {
    g.add(thing("visit",
                json::array({{{"type", "DoctorCheckUp"},
                              {"btn", "@open"},
                              {"panel", "@panel"},
                              {"sceneBtn", "@leave"}}}),
                false));
    g.add(thing("open", json::array({press("@visit.PanelOpen")}), false, "hud"));
    g.add(thing("panel", json::array(), false, "hud"));
    g.add(thing("leave", json::array({press("@gm.LevelComplete")}), false, "hud"));
    EXPECT_TRUE(load(1)) << w.error_text();
    w.by_id("visit")->set_active(true);
    w.step();
  }
};

TEST(DoctorCheckUp, TheFirstButtonComesAfterTwoSecondsAndTheWayOnOnlyAfterItsPress) {
  Visit v;
  v.w.run_for(1.9);
  EXPECT_FALSE(v.on("open"));
  v.w.run_for(0.15);
  EXPECT_TRUE(v.on("open"));
  // Far longer than the 8 s wait, which shows that this wait is not running before the press.
  v.w.run_for(20.0);
  EXPECT_FALSE(v.on("leave")) << "nothing leads on before the panel was opened";
  EXPECT_FALSE(v.on("panel"));
}

TEST(DoctorCheckUp, ThePanelOpensOnThePressAndTheWayOnFollowsEightSecondsLater) {
  Visit v;
  v.w.run_for(2.1);
  ASSERT_TRUE(v.click("open"));
  EXPECT_TRUE(v.on("panel"));
  EXPECT_FALSE(v.on("open"));
  // 7.95 s and then 8.05 s after the press, so the wait is counted from the press and not from the
  // start of the visit.
  v.w.run_for(7.95);
  EXPECT_FALSE(v.on("leave"));
  v.w.run_for(0.1);
  ASSERT_TRUE(v.on("leave"));
  ASSERT_TRUE(v.click("leave"));
  EXPECT_TRUE(v.won()) << "the scene wires the last button to the win";
}

}  // namespace
}  // namespace hollyfen
