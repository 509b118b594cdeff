// The restaurant order: controls away, the order and the waiter's tray at once, the waiter's
// walk and the cut to the scene camera after 4 s, the talk 10 s later; and what lint asks of
// the waiter.
#include "game/tasks/restaurant_order.h"

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/ui/text.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::TaskScene;
using testing::thing;

// The waiter's steering component is a parameter so that the lint test can hand in a faulty one.
// The order object starts inactive, and activating it is what sets the sequence going, so a test
// can prepare the scene first. The walking components start disabled, which lets the test see the
// moment they are enabled.
struct Restaurant : TaskScene {
  explicit Restaurant(json waiter_steer = {{"type", "NavMeshTest"},
                                           {"enabled", false},
                                           {"Destination", "@waiterGoal"}}) {
    json waiter = thing("waiter", true, {0.0f, 0.0f, 8.0f});
    waiter["components"] = json::array({{{"type", "AnimationController"}, {"controller", "family"}},
                                        {{"type", "NavAgent"}, {"enabled", false}},
                                        waiter_steer});
    add(waiter);
    add(thing("waiterGoal", true, {6.0f, 0.0f, 8.0f}));
    add(thing("pizza", false));
    add(thing("restaurantCam", false));
    json order = thing("order", false);
    order["components"] = json::array({{{"type", "RestaurantOrder"},
                                        {"Waiter", "@waiter"},
                                        {"Camera", "@restaurantCam"},
                                        {"Pizza", "@pizza"}}});
    add(order);
    g.zone(0)["talk"] = json::array({testing::make_talk(2, "order")});
  }
};

TEST(RestaurantOrder, OrderWaiterCameraAndTalkInTurn) {
  Restaurant r;
  ASSERT_TRUE(r.load()) << r.w.error_text();
  // The controls are asked for first, so that finding them off a frame later is the order's doing.
  r.get<GameManager>("gm").GuiOn();
  r.get<GameManager>("gm").CharacterControls();
  r.obj("order").set_active(true);
  r.w.step();
  EXPECT_FALSE(r.on("pauseBtn"));
  EXPECT_FALSE(r.on("joystick"));
  EXPECT_TRUE(r.on("pizza"));
  EXPECT_TRUE(r.get<AnimationController>("waiter").get_bool("tray"));
  EXPECT_FALSE(r.get<NavMeshTest>("waiter").enabled());
  EXPECT_TRUE(r.on("mainCam"));

  r.w.run_for(3.9);
  EXPECT_FALSE(r.get<NavAgent>("waiter").enabled());
  EXPECT_FALSE(r.on("restaurantCam"));
  r.w.run_for(0.2);
  EXPECT_TRUE(r.get<NavAgent>("waiter").enabled());
  EXPECT_TRUE(r.get<NavMeshTest>("waiter").enabled());
  EXPECT_FALSE(r.on("mainCam"));
  EXPECT_TRUE(r.on("restaurantCam"));
  r.w.run_for(3.0);
  // He starts at x = 0 and his goal is at x = 6. The loose bound of 1 shows that he is under way
  // without tying the test to his speed.
  EXPECT_GT(r.obj("waiter").transform().position().x, 1.0f) << "he walks to his destination";

  r.w.run_for(6.8);  // 13.9 s
  EXPECT_FALSE(r.on("dialog"));
  r.w.run_for(0.2);  // 14.1 s
  EXPECT_TRUE(r.on("dialog"));
  EXPECT_EQ(r.get<Text>("dialogText").text, "order 0");
  EXPECT_FALSE(r.on("mainCam")) << "the order does not give the main camera back";
}

// Each case spoils the waiter in one way and expects lint to say so. The load result is not
// asserted and no frame is run, because only the lint report matters here.
TEST(RestaurantOrder, LintAsksForAWaiterWhoCanWalkSomewhere) {
  struct Case {
    const char* name;
    json steer;
    const char* message;
  };
  // The first case puts a Light where the steering component belongs; the second keeps the
  // NavMeshTest but leaves out its goal.
  for (const Case& c : {Case{"no NavMeshTest", {{"type", "Light"}}, "needs a NavMeshTest"},
                        Case{"no destination",
                             {{"type", "NavMeshTest"}, {"enabled", false}},
                             "has no Destination"}}) {
    SCOPED_TRACE(c.name);
    Restaurant r(c.steer);
    r.g.load_into(r.w, 0);
    bool found = false;
    for (const auto& p : r.w.lint(r.g.data().dump())) {
      // The problem must be reported on the Waiter field itself, and other findings about the
      // scene are ignored.
      if (p.pointer.ends_with("/Waiter") && p.message.find(c.message) != std::string::npos)
        found = true;
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace hollyfen
