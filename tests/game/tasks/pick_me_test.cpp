// The waypoint that vanishes once the player reaches it.
#include "game/tasks/pick_me.h"

#include <gtest/gtest.h>

#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::TaskScene;
using testing::volume;

// The son goes first, because a point that vanished for just anybody would pass the second half
// alone. A null by_id means the object is gone, since inactive ones are still found.
TEST(PickMe, VanishesWhenThePlayerArrivesAndOnlyThen) {
  TaskScene t;
  t.add(volume("point", kInside, json::array({{{"type", "PickMe"}}})));
  ASSERT_TRUE(t.load()) << t.w.error_text();
  t.put("son", kInside);
  t.w.step();
  EXPECT_NE(t.w.by_id("point"), nullptr) << "a family member walking through leaves it";
  t.put("mother", kInside);
  t.w.step();
  EXPECT_EQ(t.w.by_id("point"), nullptr);
}

}  // namespace
}  // namespace hollyfen
