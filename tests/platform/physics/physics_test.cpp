/*
 * Builds small 3D worlds, advances them by fixed 0.02 s steps and compares positions, velocities,
 * hits and log text with values worked out by hand. Character movement goes through Room, which
 * moves the player first and then steps the world. Line casts ask the Physics service directly, in
 * some tests without a step since the last change. Rigid body tests set fields, forces or velocity
 * and read the result after a known number of steps. The last group feeds in broken sizes and
 * non-finite numbers and expects a log entry and an unchanged or finite state.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"

namespace hollyfen {
namespace {

using testing::add_box;
using testing::World;

// The position is the centre of the box, so a floor 1 m thick at y = -0.5 has its top at y = 0.
// The size counts from the next step on, as add_box sets it after the collider has entered the
// world.
SceneObject& box_at(World& w, const char* name, glm::vec3 pos, glm::vec3 size) {
  auto& o = w.make(name);
  o.transform().set_position(pos);
  add_box(o, size);
  return o;
}

// --- character mover ----------------------------------------------------------------------

struct Room {
  // The world must stay the first member: the initialisers below run in declaration order and make
  // their objects in it.
  World w{testing::one_step_per_frame()};
  SceneObject& floor = box_at(w, "floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  SceneObject& player = w.make("player");
  CharacterMover& mover = player.add_component<CharacterMover>();

  // Walks with gravity the way a player controller does, for `frames` frames.
  void walk(glm::vec3 velocity, int frames) {
    // The fall speed starts at zero on each call, so a walk split into several calls does not
    // carry speed from one to the next.
    float fall = 0.0f;
    for (int i = 0; i < frames; ++i) {
      // Grounded is the answer left by the previous move. In the air the speed grows by 0.1962 m/s
      // per frame; on the ground it drops back to zero.
      fall = mover.is_grounded() ? 0.0f : fall + 9.81f * 0.02f;
      // The extra 0.5 m/s downwards presses the mover 0.01 m into the floor each frame. Without it
      // a standing mover would ask for no downward motion and have nothing to touch.
      mover.move((velocity - glm::vec3(0.0f, fall + 0.5f, 0.0f)) * 0.02f);
      w.step();
    }
  }
};

// With the growing fall speed and the extra push, 2 m are covered in about 30 frames, so 60 leave
// time to land and settle.
TEST(Mover, FallsOntoTheFloorAndStaysGrounded) {
  Room r;
  r.player.transform().set_position({0.0f, 2.0f, 0.0f});
  r.walk({0.0f, 0.0f, 0.0f}, 60);
  EXPECT_TRUE(r.mover.is_grounded());
  EXPECT_NEAR(r.player.transform().position().y, 0.0f, 0.05f);
  // One frame per call lets the grounded state be checked after every single move, not just at the
  // end.
  for (int i = 0; i < 10; ++i) {
    r.walk({0.0f, 0.0f, 0.0f}, 1);
    EXPECT_TRUE(r.mover.is_grounded()) << "frame " << i;  // no flicker while standing
  }
}

TEST(Mover, SlidesAlongAWallInsteadOfStopping) {
  Room r;
  box_at(r.w, "wall", {0.0f, 1.5f, 2.0f}, {20.0f, 3.0f, 0.2f});  // face at z = 1.9
  // These frames put the mover on the floor and give the wall the step it needs to take its size
  // before the walk begins.
  r.walk({0.0f, 0.0f, 0.0f}, 5);
  r.walk({3.0f, 0.0f, 3.0f}, 50);  // diagonally into the wall for 1 s
  const glm::vec3 p = r.player.transform().position();
  EXPECT_LT(p.z, 1.9f - 0.3f + 0.01f);  // held off by its radius
  EXPECT_GT(p.z, 1.9f - 0.3f - 0.1f);   // but right against it
  // Unhindered, 3 m/s for 1 s gives 3 m along x, so 2.5 m leaves room for a little loss but not
  // for a mover that sticks to the wall.
  EXPECT_GT(p.x, 2.5f);                 // kept going along it
  EXPECT_TRUE(r.mover.collision_flags() & collided_sides);
  EXPECT_TRUE(r.mover.is_grounded());
}

TEST(Mover, ClimbsALowStepButNotAHighOne) {
  struct Case {
    float height;
    bool climbs;
  };
  // The two heights lie on either side of what a mover with default settings can climb. Each case
  // gets a new Room, so no position or contact carries over.
  for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
    Room r;
    // Half the height as centre puts the underside on the floor and the top at c.height. In z the
    // step runs from 2 to 4.
    box_at(r.w, "step", {0.0f, c.height / 2.0f, 3.0f}, {4.0f, c.height, 2.0f});
    r.walk({0.0f, 0.0f, 0.0f}, 5);
    // 60 frames at 3 m/s cover 3.6 m, which ends on top of the step and short of its far edge at z
    // = 4.
    r.walk({0.0f, 0.0f, 3.0f}, 60);
    const glm::vec3 p = r.player.transform().position();
    if (c.climbs) {
      EXPECT_NEAR(p.y, c.height, 0.05f) << c.height;
      EXPECT_GT(p.z, 2.5f) << c.height;
    } else {
      EXPECT_NEAR(p.y, 0.0f, 0.05f) << c.height;
      // The front face is at z = 2 and the radius is 0.3, so a blocked mover stops near 1.7; the
      // limit of 1.71 allows 0.01 of slack.
      EXPECT_LT(p.z, 2.0f - 0.29f) << c.height;
    }
  }
}

TEST(Mover, JumpIntoACeilingReportsAbove) {
  Room r;
  box_at(r.w, "ceiling", {0.0f, 2.3f, 0.0f}, {4.0f, 0.2f, 4.0f});  // underside at 2.2
  r.walk({0.0f, 0.0f, 0.0f}, 5);
  // A direct move leaves out the gravity that walk adds and gives access to the flags of exactly
  // this move. It asks for 1 m where only 0.4 m is free above the head.
  const uint8_t flags = r.mover.move({0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(flags & collided_above);
  // The transform sits at the feet, so the top of the mover is 1.8 m above it.
  EXPECT_NEAR(r.player.transform().position().y + 1.8f, 2.2f, 0.05f);
}

TEST(Mover, TriggersDoNotBlockIt) {
  Room r;
  auto& zone = r.w.make("zone");
  zone.transform().set_position({0.0f, 1.0f, 2.0f});
  add_box(zone, {4.0f, 2.0f, 0.5f}, true);
  r.walk({0.0f, 0.0f, 0.0f}, 5);
  r.walk({0.0f, 0.0f, 3.0f}, 50);
  // The zone ends at z = 2.25 and the walk covers 3 m. A solid box would have held the mover at
  // about 1.45.
  EXPECT_GT(r.player.transform().position().z, 2.5f);
}

// --- line casts -----------------------------------------------------------------------------

TEST(LineCast, ReturnsTheFirstSolidColliderWithPointAndNormal) {
  // The far box is made before the middle one and the trigger lies nearest, so neither creation
  // order nor plain nearness gives the right answer by chance.
  World w{testing::one_step_per_frame()};
  auto& near_zone = w.make("zone");
  near_zone.transform().set_position({0.0f, 0.0f, 2.0f});
  add_box(near_zone, glm::vec3(1.0f), true);
  box_at(w, "far", {0.0f, 0.0f, 8.0f}, glm::vec3(1.0f));
  auto& mid = box_at(w, "mid", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  Physics& ph = w.runtime().service<Physics>();

  auto hit = ph.line_cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &mid);
  // The middle box is 1 m deep around z = 5, so its near face is at 4.5. The normal points back
  // towards the start of the line.
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

  // The last argument lets triggers count, and the zone, whose near face is at z = 1.5, now comes
  // first.
  auto with_triggers = ph.line_cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, true);
  ASSERT_TRUE(with_triggers);
  EXPECT_EQ(with_triggers->collider->object().name(), "zone");

  EXPECT_FALSE(ph.line_cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}));   // stops short
  EXPECT_FALSE(ph.line_cast({0.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 10.0f}));  // passes above
}

// The cupboard stands between the two tagged boxes without the tag, so the cast has to pass
// through it. The ignored object carries the tag itself, as something looking for others of its
// kind would.
TEST(LineCast, ATaggedCastLeavesOutEveryBodyWithoutTheTagAndTheIgnoredOne) {
  World w{testing::one_step_per_frame()};
  auto& self = box_at(w, "self", {0.0f, 0.0f, 1.0f}, glm::vec3(1.0f));
  box_at(w, "cupboard", {0.0f, 0.0f, 3.0f}, glm::vec3(1.0f));
  auto& wall = box_at(w, "wall", {0.0f, 0.0f, 6.0f}, glm::vec3(1.0f));
  self.set_tag("Wall");
  wall.set_tag("Wall");
  Physics& ph = w.runtime().service<Physics>();
  const glm::vec3 a{0.0f, 0.0f, 0.0f};
  const glm::vec3 b{0.0f, 0.0f, 10.0f};

  auto hit = ph.line_cast_tagged("Wall", a, b, &self);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &wall);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  // Without an object to ignore, the same line stops at the nearest tagged box.
  auto first = ph.line_cast_tagged("Wall", a, b);
  ASSERT_TRUE(first);
  EXPECT_EQ(&first->collider->object(), &self);
  EXPECT_FALSE(ph.line_cast_tagged("Door", a, b));
}

TEST(LineCast, SeesAColliderMovedThisFrameAndNamesThePartOfABody) {
  World w{testing::one_step_per_frame()};
  auto& car = w.make("car");
  car.add_component<RigidBody>().isKinematic = true;
  auto& body = add_box(car, glm::vec3(1.0f));
  auto& roof = add_box(car, glm::vec3(1.0f));
  // The roof is lifted by its centre, not by its own object: both boxes share one transform and
  // one body, and only the collider in the hit tells them apart.
  roof.center = {0.0f, 2.0f, 0.0f};
  w.step();
  // No step follows this move, so the casts must pick up the new transform themselves. With the
  // old pose the car would still be at the origin.
  car.transform().set_position({0.0f, 0.0f, 5.0f});
  Physics& ph = w.runtime().service<Physics>();
  auto low = ph.line_cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
  auto high = ph.line_cast({0.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 10.0f});
  ASSERT_TRUE(low);
  ASSERT_TRUE(high);
  EXPECT_EQ(low->collider, &body);
  EXPECT_EQ(high->collider, &roof);
  EXPECT_NEAR(low->point.z, 4.5f, 1e-3f);
}

// Scenery that has stood still through steps is checked cheaply each step; every way its pose,
// shape or kind can change must still reach the world.
TEST(LineCast, StillSceneryTakesEachChangeMadeAfterItSettled) {
  struct Case {
    const char* what;
    void (*change)(SceneObject& box, SceneObject& holder, SceneObject& other);
    float hit_z;  // the first solid along +Z from the origin (the wall at 14.5 when none)
  };
  const Case cases[] = {
      {"nothing changes", [](SceneObject&, SceneObject&, SceneObject&) {}, 4.5f},
      {"its parent moves",
       [](SceneObject&, SceneObject& holder, SceneObject&) {
         // The box keeps its local z of 5 under the holder: 2 + 5 = 7, less half its depth gives
         // 6.5.
         holder.transform().set_position({0.0f, 0.0f, 2.0f});
       },
       6.5f},
      {"it goes under another parent",
       [](SceneObject& box, SceneObject&, SceneObject& other) {
         // The local position is kept, not the world one, so the box lands at 3 + 5 = 8 and its
         // face at 7.5.
         box.transform().set_parent(&other.transform(), false);
       },
       7.5f},
      {"the new parent moves after the move",
       [](SceneObject& box, SceneObject&, SceneObject& other) {
         box.transform().set_parent(&other.transform(), false);
         // The box has to follow its new parent and no longer the holder: 1 + 5 - 0.5 = 5.5.
         other.transform().set_position({0.0f, 0.0f, 1.0f});
       },
       5.5f},
      {"its size grows",
       [](SceneObject& box, SceneObject&, SceneObject&) {
         // Half of the new depth is 1.5, so the face comes forward to 3.5 while the centre stays
         // at 5.
         box.get_component<BoxCollider>()->size = {1.0f, 1.0f, 3.0f};
       },
       3.5f},
      {"its object is scaled",
       [](SceneObject& box, SceneObject&, SceneObject&) {
         // The scale multiplies the collider size: a depth of 5 reaches 2.5 m either side of z =
         // 5.
         box.transform().set_local_scale({1.0f, 1.0f, 5.0f});
       },
       2.5f},
      {"it becomes a trigger",
       [](SceneObject& box, SceneObject&, SceneObject&) {
         // A cast leaves triggers out unless told otherwise, so the line goes on to the wall.
         box.get_component<BoxCollider>()->isTrigger = true;
       },
       14.5f},
      {"it is switched off",
       [](SceneObject& box, SceneObject&, SceneObject&) {
         box.get_component<BoxCollider>()->set_enabled(false);
       },
       14.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w{testing::one_step_per_frame()};
    box_at(w, "wall", {0.0f, 0.0f, 15.0f}, glm::vec3(1.0f));
    auto& holder = w.make("holder");
    auto& other = w.make("other");
    other.transform().set_position({0.0f, 0.0f, 3.0f});
    auto& box = w.make("box");
    box.transform().set_parent(&holder.transform(), false);
    box.transform().set_local_position({0.0f, 0.0f, 5.0f});
    add_box(box, glm::vec3(1.0f));
    // Several steps without a change let the box settle first; a change made at once would not
    // test the settled state.
    for (int i = 0; i < 3; ++i) w.step();
    c.change(box, holder, other);
    w.step();
    // The first pass looks right after the step that takes the change, the second one step later.
    for (int i = 0; i < 2; ++i) {  // the change holds in the steps after it, too
      auto hit = w.runtime().service<Physics>().line_cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f});
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit->point.z, c.hit_z, 1e-3f);
      w.step();
    }
  }
}

TEST(LineCast, StillSceneryOfOtherShapesTakesANewSizeToo) {
  World w{testing::one_step_per_frame()};
  auto& ball = w.make("ball");
  ball.transform().set_position({0.0f, 0.0f, 5.0f});
  auto& sphere = ball.add_component<SphereCollider>();
  sphere.radius = 0.5f;
  for (int i = 0; i < 3; ++i) w.step();
  Physics& ph = w.runtime().service<Physics>();
  auto before = ph.line_cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(before);
  EXPECT_NEAR(before->point.z, 4.5f, 1e-3f);
  // The radius is a plain field, so the step has to notice the difference: 5 - 2 = 3.
  sphere.radius = 2.0f;
  w.step();
  auto after = ph.line_cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->point.z, 3.0f, 1e-3f);
}

// --- rigid bodies ---------------------------------------------------------------------------

SceneObject& floating_body(World& w, float drag) {
  auto& o = w.make("body");
  auto& rb = o.add_component<RigidBody>();
  // Without gravity, velocity changes only through what a test does to the body.
  rb.useGravity = false;
  rb.drag = drag;
  // A mass other than 1 makes a missing division by mass show up as a doubled result.
  rb.mass = 2.0f;
  o.add_component<SphereCollider>();
  return o;
}

TEST(RigidBody, DragFollowsThePerStepFormula) {
  World w{testing::one_step_per_frame()};
  auto& o = floating_body(w, 5.0f);
  auto& rb = *o.get_component<RigidBody>();
  w.step();
  rb.set_velocity({10.0f, 0.0f, 0.0f});
  w.step();
  // Each step divides the velocity by 1 + drag * dt, here 1.1, which gives 9.0909. Exponential
  // decay would give 9.048 and a plain subtraction 9.0, both far outside the tolerance.
  EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
  w.step();
  EXPECT_NEAR(rb.velocity().x, 10.0f / std::pow(1.1f, 2.0f), 1e-4f);
}

TEST(RigidBody, ForceActsOverOneStepAndImpulseAtOnceInWorldAxes) {
  World w{testing::one_step_per_frame()};
  auto& o = floating_body(w, 0.0f);
  o.transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // turned: forces stay in world axes
  auto& rb = *o.get_component<RigidBody>();
  w.step();
  rb.add_force({100.0f, 0.0f, 0.0f});  // dv = 100 * 0.02 / 2
  w.step();
  // In local axes the turned body would have gained this speed along z instead of x.
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-4f);
  rb.add_force({0.0f, 0.0f, 4.0f}, ForceMode::impulse);  // dv = 4 / 2, now
  EXPECT_NEAR(rb.velocity().z, 2.0f, 1e-4f);
  w.step();
  // A force that stayed on for a second step would have brought x to 2.
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);  // the force was used up
}

TEST(RigidBody, FallsUnderGravityAndLandsOnTheFloor) {
  World w{testing::one_step_per_frame()};
  box_at(w, "floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  auto& ball = w.make("ball");
  ball.transform().set_position({0.0f, 5.0f, 0.0f});
  ball.add_component<RigidBody>();
  ball.add_component<SphereCollider>().radius = 0.5f;
  w.run_for(0.5);
  // 25 steps of semi-implicit Euler: y = 5 - g dt^2 (1 + ... + 25)
  EXPECT_NEAR(ball.transform().position().y, 5.0f - 9.81f * 0.0004f * 325.0f, 0.01f);
  w.run_for(2.0);
  // From 5 m to its resting height the ball needs just under 1 s, so it has had time to settle
  // with its centre one radius above the floor.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

TEST(RigidBody, KinematicStopsItAndFollowsItsTransformAndGoesOnFromRest) {
  World w{testing::one_step_per_frame()};
  auto& o = floating_body(w, 0.0f);
  auto& rb = *o.get_component<RigidBody>();
  w.step();
  rb.set_velocity({5.0f, 0.0f, 0.0f});
  w.step(5);
  rb.isKinematic = true;
  // The field is taken up by this step, so the position to hold is read only after it.
  w.step();
  const glm::vec3 held = o.transform().position();
  w.step(5);
  // The comparison is exact: a kinematic body may not drift even by a rounding error.
  EXPECT_EQ(o.transform().position(), held);
  o.transform().set_position({0.0f, 0.0f, 0.0f});
  rb.isKinematic = false;
  w.step(5);
  EXPECT_EQ(o.transform().position(), glm::vec3(0.0f));
  // The 5 m/s from before must not come back on release; five steps with it would have carried the
  // body to x = 0.5.
  EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
}

TEST(RigidBody, PuttingTheObjectSomewhereTeleportsTheBody) {
  World w{testing::one_step_per_frame()};
  auto& o = floating_body(w, 0.0f);
  auto& rb = *o.get_component<RigidBody>();
  w.step();
  rb.set_velocity({1.0f, 0.0f, 0.0f});
  o.transform().set_position({10.0f, 0.0f, 0.0f});
  w.step();
  // One step at 1 m/s adds 0.02 m to the new place. The teleport therefore keeps the velocity, and
  // the body's old pose does not overwrite the transform.
  EXPECT_NEAR(o.transform().position().x, 10.02f, 1e-4f);
}

TEST(RigidBody, FreezeRotationKeepsItUpright) {
  World w{testing::one_step_per_frame()};
  box_at(w, "ramp", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f})
      .transform()
      .set_euler_angles({20.0f, 0.0f, 0.0f});
  auto& block = w.make("block");
  block.transform().set_position({0.0f, 2.0f, 0.0f});
  block.add_component<RigidBody>().freezeRotation = true;
  add_box(block, glm::vec3(0.5f));
  w.run_for(2.0);
  const glm::quat q = block.transform().rotation();
  // For a unit quaternion w = 1 and w = -1 both mean no rotation, hence the absolute value. The
  // tolerance allows a tilt of about 1.6 degrees.
  EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-4f);
}

TEST(RigidBody, SameInputsGiveTheSameRun) {
  auto run = [] {
    World w{testing::one_step_per_frame()};
    box_at(w, "floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    box_at(w, "post", {3.0f, 0.5f, 6.0f}, {1.0f, 1.0f, 1.0f});
    std::vector<RigidBody*> balls;
    for (int i = 0; i < 4; ++i) {
      auto& b = w.make("ball");
      // Each ball sits higher and slightly to the side of the one before, so the run includes
      // uneven stacking as well as the kick.
      b.transform().set_position({0.3f * i, 0.5f + 1.1f * i, 0.0f});
      balls.push_back(&b.add_component<RigidBody>());
      b.add_component<SphereCollider>();
      balls.back()->drag = 0.3f;
    }
    w.step();
    for (auto* b : balls) b->add_force({250.0f, 50.0f, 800.0f});
    w.run_for(3.0);
    std::vector<float> out;
    for (auto* b : balls) {
      const glm::vec3 p = b->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  // Each call builds its own world, and the twelve coordinates are compared without tolerance, so
  // even a last-bit difference between the runs fails.
  EXPECT_EQ(run(), run());
}

// --- bad scene data -----------------------------------------------------------------------

TEST(PhysicsBadInput, BadSizesAreLoggedWithTheObjectAndLeftOut) {
  World w{testing::one_step_per_frame()};
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "flat", "name": "FlatBox",
      "components": [ { "type": "BoxCollider", "size": [0, 1, 1] } ] },
    { "id": "neg", "name": "NegativeBall",
      "components": [ { "type": "SphereCollider", "radius": -1 } ] },
    { "id": "ok", "name": "Fine", "transform": { "position": [0, 0, 5] },
      "components": [ { "type": "BoxCollider" } ] } ] })"))
      << w.error_text();
  w.step(3);
  // Three steps have passed, so a count of one also shows that the complaint is not repeated every
  // step.
  EXPECT_EQ(w.log().count("FlatBox"), 1u);
  EXPECT_TRUE(w.log().contains("size must be positive"));
  EXPECT_EQ(w.log().count("NegativeBall"), 1u);
  EXPECT_FALSE(w.component<BoxCollider>("flat")->in_world());
  EXPECT_TRUE(w.component<BoxCollider>("ok")->in_world());
  Physics& ph = w.runtime().service<Physics>();
  // Both refused shapes sit at the origin, where this line passes; the good box only begins at z =
  // 4.5.
  EXPECT_FALSE(ph.line_cast({0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 2.0f}));
  EXPECT_TRUE(ph.line_cast({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 8.0f}));

  // A size beyond float range never reaches the collider: the file is refused at its pointer.
  World refused;
  // The number fits a double but not a float, whose largest value is about 3.4e38.
  EXPECT_FALSE(refused.load(R"({ "objects": [ { "id": "huge", "name": "HugeCapsule",
      "components": [ { "type": "CapsuleCollider", "radius": 1e39 } ] } ] })"));
  EXPECT_THAT(refused.error_text(), ::testing::HasSubstr("/objects/0/components/0/radius"));
}

TEST(PhysicsBadInput, NonFiniteForcesMassAndMovesAreRefusedAndNothingGoesNaN) {
  World w{testing::one_step_per_frame()};
  auto& o = floating_body(w, 0.0f);
  o.set_name("Ball");
  auto& rb = *o.get_component<RigidBody>();
  w.step();
  const float inf = std::numeric_limits<float>::infinity();
  rb.add_force({std::nanf(""), 0.0f, 0.0f});
  rb.add_force({0.0f, inf, 0.0f}, ForceMode::impulse);
  rb.set_velocity({inf, 0.0f, 0.0f});
  // Mass and drag are plain fields, so a bad value can only be noticed when a step reads them.
  rb.mass = -3.0f;
  rb.drag = std::nanf("");
  w.step(3);
  EXPECT_GE(w.log().count("/Ball"), 4u);
  EXPECT_TRUE(w.log().contains("mass -3"));
  const glm::vec3 p = o.transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));

  auto& player = w.make("Walker");
  auto& mover = player.add_component<CharacterMover>();
  mover.move({0.0f, std::nanf(""), 0.0f});
  EXPECT_TRUE(w.log().contains("CharacterMover on /Walker"));
  // The move is dropped as a whole, so the position is still exactly zero.
  EXPECT_EQ(player.transform().position(), glm::vec3(0.0f));
  EXPECT_FALSE(w.runtime().service<Physics>().line_cast({0.0f, 0.0f, 0.0f}, {inf, 0.0f, 0.0f}));
}

// Unlike a collider that is bad from the start, this one already has a good shape, and that shape
// stays in use: its near face remains at 5 - 1 = 4.
TEST(PhysicsBadInput, ASizeBrokenAtRunTimeKeepsThePreviousShape) {
  World w{testing::one_step_per_frame()};
  auto& wall = box_at(w, "Wall", {0.0f, 0.0f, 5.0f}, glm::vec3(2.0f));
  w.step();
  wall.get_component<BoxCollider>()->size = {2.0f, std::nanf(""), 2.0f};
  w.step(2);
  EXPECT_EQ(w.log().count("BoxCollider on /Wall"), 1u);
  auto hit = w.runtime().service<Physics>().line_cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace hollyfen
