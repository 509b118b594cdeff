// Carried things taken through the house by the player's own walking, in the shipped gameplay
// scene: once she has picked the item up, walking straight on from where the pick put her must
// take her through the doorway she has to pass, not into a wall or a jamb beside it.
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/physics/character_mover.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"
#include "support/shipped_content.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

struct Carry {
  const char* name;
  int level;
  const char* step;     // the pick step, switched on as if the steps before it were done
  const char* earlier;  // the level's first step, switched off with it
  glm::vec2 heading;    // the way out, in world x and z
  float past;           // how far along the heading she must get (world metres on that axis)
};

TEST(CarryRoutes, WalkingOnFromThePickGoesThroughTheDoorway) {
  const Carry cases[] = {
      {"the rubbish bag out of the garden door", 7, "l7_rubbish", "l7_dishes", {0.0f, 1.0f}, 12.6f},
  };
  for (const Carry& c : cases) {
    SCOPED_TRACE(c.name);
    World w{testing::real_content()};
    w.prefs().set_int("Level", c.level);
    ASSERT_TRUE(w.load(testing::gameplay_text())) << w.error_text();
    Ui& ui = w.runtime().service<Ui>();
    for (double t = 0; t < 4 && !w.by_id("okBtn")->active_in_hierarchy(); t += 0.1) w.run_for(0.1);
    ASSERT_TRUE(ui.click(*w.by_id("okBtn")));
    w.step();
    w.by_id(c.earlier)->set_active(false);
    w.by_id(c.step)->set_active(true);

    SceneObject& mum = *w.by_id("mother");
    const glm::vec3 ring = w.by_id(c.step)->transform().position();
    mum.transform().set_position({ring.x, mum.transform().position().y, ring.z});
    w.step(3);
    ASSERT_TRUE(ui.click(*w.by_id("pickBtn")));
    w.run_for(2.0);
    ASSERT_FALSE(w.by_id(c.step)) << "the pick step is done";

    // Two seconds of walking straight on, at a walking pace.
    CharacterMover& feet = *mum.get_component<CharacterMover>();
    const glm::vec3 stride = glm::vec3(c.heading.x, 0.0f, c.heading.y) * (3.0f / 60.0f);
    for (int frame = 0; frame < 120; ++frame) {
      feet.move(stride);
      w.step();
    }
    const glm::vec3 at = mum.transform().position();
    const float along = glm::dot(glm::vec2(at.x, at.z), c.heading);
    EXPECT_GT(along, c.past) << "she stopped at " << at.x << ", " << at.z;
  }
}

}  // namespace
}  // namespace hollyfen
