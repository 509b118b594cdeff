/*
 * Pins down the order in which lifecycle hooks run as objects are created, activated, disabled,
 * moved and destroyed. Recorder components append "name.hook" strings to the fixture's log, and
 * the tests compare that log after stepping the world. Activation runs awake and on_enable at
 * once, start waits for a frame, and destruction waits for the end of one. Tests that don't care
 * about some hooks filter them out first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recorder.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;
using testing::World;

// Each test's hook log; it is declared before the world, so it outlives the world, whose
// teardown still records.
class Lifecycle : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  World w;
};

// Takes its own copy, so the log stays intact and calls can be nested. The dot is part of the
// match: removing "update" would leave "A.late_update" and "A.physics_update" in place.
std::vector<std::string> without(std::vector<std::string> v, const std::string& hook) {
  std::erase_if(v, [&](const std::string& s) { return s.ends_with("." + hook); });
  return v;
}

TEST_F(Lifecycle, FirstFrameRunsHooksInFrameOrder) {
  auto& a = w.make("A");
  testing::record(a, log);
  w.step(2);  // the first frame (1/60 s) is shorter than a fixed step (0.02 s)
  // After frame 1 only 0.0167 s has built up, under the 0.02 s step, so no physics runs. Frame 2
  // brings it to 0.0333 s, enough for one physics_update, which comes before that frame's update.
  EXPECT_THAT(log, ElementsAre("A.awake", "A.on_enable", "A.start", "A.update", "A.late_update",
                               "A.physics_update", "A.update", "A.late_update"));
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdateInCreationOrder) {
  testing::record(w.make("A"), log);
  testing::record(w.make("B"), log);
  w.step(2);
  EXPECT_THAT(without(without(without(log, "physics_update"), "late_update"), "on_enable"),
              ElementsAre("A.awake", "B.awake", "A.start", "B.start", "A.update", "B.update",
                          "A.update", "B.update"));
}

TEST_F(Lifecycle, InactiveObjectIsNotAwokenUntilActivated) {
  auto& parent = w.make("P");
  parent.set_active(false);
  auto& child = w.make("C", &parent);
  testing::record(child, log);
  w.step();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.active_in_hierarchy());
  parent.set_active(true);
  // Both hooks ran inside set_active, before any step; start follows in the next frame.
  EXPECT_THAT(log, ElementsAre("C.awake", "C.on_enable"));
  w.step();
  EXPECT_EQ(log[2], "C.start");
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNeitherEnabledNorStarted) {
  auto& a = w.make("A");
  // The object is made inactive before recording, so that awake is held back until the behaviour
  // has been disabled. Awake then depends on the object being active, on_enable and start also on
  // the behaviour's own flag.
  a.set_active(false);
  auto& r = testing::record(a, log);
  r.set_enabled(false);
  a.set_active(true);
  w.step();
  EXPECT_THAT(log, ElementsAre("A.awake"));
  r.set_enabled(true);
  w.step();
  EXPECT_THAT(without(log, "physics_update"),
              ElementsAre("A.awake", "A.on_enable", "A.start", "A.update", "A.late_update"));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndReactivatingEnablesWithoutNewStart) {
  auto& p = w.make("P");
  auto& c = w.make("C", &p);
  testing::record(p, log);
  testing::record(c, log);
  w.step();
  log.clear();
  p.set_active(false);
  EXPECT_THAT(log, ElementsAre("P.on_disable", "C.on_disable"));
  w.step();
  EXPECT_THAT(log, ElementsAre("P.on_disable", "C.on_disable"));  // no updates while inactive
  log.clear();
  p.set_active(true);
  w.step();
  // There is no second start: it ran in the first step and is not repeated on reactivation.
  EXPECT_THAT(without(without(log, "physics_update"), "late_update"),
              ElementsAre("P.on_enable", "C.on_enable", "P.update", "C.update"));
}

TEST_F(Lifecycle, ChildInactiveSelfStaysInactiveWhenParentActivates) {
  auto& p = w.make("P");
  auto& c = w.make("C", &p);
  // The child's own flag is kept apart from its parent's, so activating the parent can't override
  // it.
  c.set_active(false);
  p.set_active(false);
  p.set_active(true);
  EXPECT_TRUE(p.active_in_hierarchy());
  EXPECT_FALSE(c.active_in_hierarchy());
}

class Activator : public Behaviour {
 public:
  // Must be set before the first frame, as start() follows it without a check.
  SceneObject* target = nullptr;
  void start() override { target->set_active(true); }
};

TEST_F(Lifecycle, ObjectActivatedInStartStartsInTheSameFrame) {
  auto& b = w.make("B");
  b.set_active(false);
  testing::record(b, log);
  // B is older than A, so a single pass in creation order would miss it once A's start activates
  // it. Its start must still come before its first update in this frame.
  w.make("A").add_component<Activator>().target = &b;
  w.step();
  EXPECT_THAT(without(without(log, "physics_update"), "late_update"),
              ElementsAre("B.awake", "B.on_enable", "B.start", "B.update"));
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
  auto& p = w.make("P");
  auto& c = w.make("C", &p);
  testing::record(p, log);
  testing::record(c, log);
  w.step();
  // The reference doesn't keep the child alive; it only tells whether the child still exists.
  Ref<SceneObject> child_ref(c);
  log.clear();
  w.scene().destroy(p);
  EXPECT_TRUE(child_ref);  // still there until the end of the frame
  w.step();
  EXPECT_FALSE(child_ref);
  // Both objects still get their update in the frame after destroy was called. Teardown then goes
  // child first, with on_disable before on_destroy for each object.
  EXPECT_THAT(without(without(log, "physics_update"), "late_update"),
              ElementsAre("P.update", "C.update", "C.on_disable", "C.on_destroy", "P.on_disable",
                          "P.on_destroy"));
  EXPECT_EQ(w.scene().objects().size(), 0u);
}

TEST_F(Lifecycle, DestroyingInactiveNeverAwokenObjectRunsNoHooks) {
  auto& a = w.make("A");
  a.set_active(false);
  testing::record(a, log);
  w.scene().destroy(a);
  w.step();
  // Since awake never ran, there is no on_disable or on_destroy to match it.
  EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Adder : Behaviour {
    std::vector<std::string>* out;
    bool added = false;
    void update() override {
      // Adds just one recorder; without the flag every frame would add another.
      if (added) return;
      added = true;
      testing::record(object(), *out, "late");
    }
  };
  auto& a = w.make("A");
  a.add_component<Adder>().out = &log;
  w.step();
  EXPECT_THAT(without(log, "late_update"), ElementsAre("late.awake", "late.on_enable"));
  w.step();
  // Index 2 is the entry right after awake and on_enable, so start was the next hook to run on the
  // new component.
  EXPECT_EQ(log[2], "late.start");
}

TEST_F(Lifecycle, FindByTypeSearchesActiveObjectsAndKeptObjects) {
  auto& a = w.make("A");
  auto& r = a.add_component<Recorder>();
  EXPECT_EQ(w.runtime().find<Recorder>(), &r);
  a.set_active(false);
  EXPECT_EQ(w.runtime().find<Recorder>(), nullptr);
  EXPECT_EQ(w.runtime().find<Recorder>(true), &r);
  a.set_active(true);
  w.runtime().keep_across_loads(a);
  EXPECT_EQ(&a.scene(), &w.runtime().persistent_scene());
  // The object has left the main scene, so the runtime's find must search the persistent scene as
  // well.
  EXPECT_EQ(w.runtime().find<Recorder>(), &r);
  EXPECT_EQ(w.runtime().find<Behaviour>(), &r);  // a base class is found too
}

TEST(LifecycleRuntimes, ProgramStateIsPerRuntime) {
  struct Statics {
    bool Run = false;
  };
  World one;
  World two;
  one.runtime().run_state().get<Statics>().Run = true;
  EXPECT_TRUE(one.runtime().run_state().get<Statics>().Run);
  // The second runtime makes its own Statics with the default value, untouched by the write
  // through the first.
  EXPECT_FALSE(two.runtime().run_state().get<Statics>().Run);
}

}  // namespace
}  // namespace hollyfen
