// A reference the scene forgot stops only the operation that needs it: the fault is logged
// once with the component, the operation and the object, and the game goes on. One case per
// kind of place a game operation runs from.
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

TEST(CoreFaults, RoutineStepStopsThatRoutineOnly) {
  GameplayScene scene;
  scene.zone(2)["InstructionAtStart"] = true;
  World w;
  ASSERT_TRUE(scene.load_into(w, 2)) << w.error_text();
  w.step();
  w.scene().destroy(*w.by_id("okBtn"));  // gone before the routine needs it
  w.run_for(3.0);
  EXPECT_TRUE(w.by_id("instruction")->active_self());  // the steps before the fault ran
  EXPECT_EQ(w.log().count("fault in GameManager.Instructions at /gm"), 1u);
  EXPECT_FLOAT_EQ(w.time().time_scale(), 1.0f);       // the step that stops time never came
  EXPECT_FALSE(w.by_id("startView")->active_self());  // the start cover's routine went on
}

TEST(CoreFaults, ButtonListenerFaultLeavesTheButtonWorking) {
  GameplayScene scene;
  scene.object("popup")["active"] = true;
  scene.add({{"id", "coinsBtn"},
             {"parent", "@popup"},
             {"components", json::array({{{"type", "Button"},
                                          {"onClick", json::array({{{"call", "@gm.CoinsGranted"}},
                                                                   {{"call", "@gm.Paint"}}})}}})}});
  World w;
  ASSERT_TRUE(scene.load_into(w, 2)) << w.error_text();
  w.step();
  w.scene().destroy(*w.by_id("coinsGiven"));
  w.step();
  ASSERT_TRUE(w.runtime().service<Ui>().click(*w.by_id("coinsBtn")));
  EXPECT_EQ(w.log().count("fault in GameManager.CoinsGranted at /gm"), 1u);
  EXPECT_EQ(w.prefs().get_int("TotalCoins"), 0);  // stopped before paying
  // The button's other listener still ran.
  EXPECT_FALSE(w.log().contains("fault in GameManager.Paint"));
}

TEST(CoreFaults, DelayedCallOnADestroyedPanelIsLogged) {
  World w;
  GameplayScene scene;
  ASSERT_TRUE(scene.load_into(w, 20)) << w.error_text();
  w.step();
  GameManager& gm = *w.component<GameManager>("gm");
  gm.CatchKids();
  w.scene().destroy(*w.by_id("caughtPanel"));
  w.run_for(2.5);
  EXPECT_EQ(w.log().count("fault in GameManager.CaughtOff at /gm"), 1u);
  // The next catch stops at the panel too, and counts.
  w.runtime().guard(&gm, "CatchKids", [&] { gm.CatchKids(); });
  EXPECT_EQ(gm.RunCount, 2);
  EXPECT_EQ(w.log().count("fault in GameManager.CatchKids at /gm"), 1u);
}

}  // namespace
}  // namespace hollyfen
