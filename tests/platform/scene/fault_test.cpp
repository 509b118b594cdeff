/*
 * Checks how the runtime contains faults thrown by component code: a hook, routine or event
 * listener that throws is logged with its type, operation and object path, and the others go on.
 * Each test builds its own World, steps it and reads the captured log and counters. The last tests
 * cover where faults come from: list indexing, empty references and transform values.
 */
#include <gtest/gtest.h>

#include "platform/data/event.h"
#include "platform/data/reflect.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

class Faulty : public Behaviour {
 public:
  Ref<SceneObject> Missing;
  List<int> Items;
  int updates = 0;
  int steps = 0;

  void update() override {
    ++updates;
    // Missing is never assigned, so the arrow throws MissingReference; updates was raised first
    // and so still counts the call.
    Missing->set_active(true);  // faults every frame
  }
  Routine Steps() {
    ++steps;
    co_await next_frame();
    // Items is empty, so the routine ends here with steps at 2.
    ++steps;
    (void)Items[3];  // faults here: the routine ends
    ++steps;
  }
};

class Healthy : public Behaviour {
 public:
  int updates = 0;
  void update() override { ++updates; }
};

TEST(Fault, HookFaultIsLoggedOncePerCallNamingTypeOperationAndPathAndOthersGoOn) {
  World w;
  auto& parent = w.make("Root");
  auto& f = w.make("Bad", &parent).add_component<Faulty>();
  auto& h = w.make("Good").add_component<Healthy>();
  w.step(3);
  EXPECT_EQ(f.updates, 3);
  EXPECT_EQ(h.updates, 3);
  EXPECT_EQ(w.log().count("fault in"), 3u);
  EXPECT_TRUE(w.log().contains("update at /Root/Bad: MissingReference"));
}

TEST(Fault, RoutineFaultEndsOnlyThatRoutine) {
  World w;
  auto& o = w.make("R");
  auto& f = o.add_component<Faulty>();
  // Disabling the behaviour leaves its routine running: steps still reaches 2.
  f.set_enabled(false);  // keep update() quiet
  f.start_routine(f.Steps());
  w.step(5);
  EXPECT_EQ(f.steps, 2);
  EXPECT_EQ(w.log().count("IndexOutOfRange"), 1u);
  EXPECT_TRUE(w.log().contains("Steps at /R"));
  EXPECT_EQ(w.runtime().scheduler().routine_count(), 0u);
}

TEST(Fault, ListenerFaultIsLoggedOnceAndLaterListenersRun) {
  World w;
  auto& o = w.make("Btn");
  auto& owner = o.add_component<Healthy>();
  Event e;
  int ran = 0;
  // The throwing listener is added first, so ran reaching 1 shows that invoke went on past it.
  e.add_listener(owner, [] { throw MissingReference("SceneObject"); });
  e.add_listener(owner, [&] { ++ran; });
  e.invoke(w.runtime(), &owner);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(w.log().count("fault in Healthy.listener at /Btn"), 1u);
}

TEST(Fault, ListenerOfDestroyedComponentNeverRuns) {
  World w;
  auto& keeper = w.make("Keeper").add_component<Healthy>();
  auto& gone = w.make("Gone");
  auto& doomed = gone.add_component<Healthy>();
  Event e;
  int ran = 0;
  e.add_listener(doomed, [&] { ++ran; });
  w.scene().destroy(gone);
  // Destruction is deferred, so the step must come before invoke for the component to be gone.
  w.step();
  e.invoke(w.runtime(), &keeper);
  EXPECT_EQ(ran, 0);
}

TEST(Fault, ListIndexingIsCheckedAndRefOfDestroyedObjectIsEmpty) {
  List<int> l{1, 2};
  EXPECT_EQ(l[1], 2);
  EXPECT_THROW((void)l[2], IndexOutOfRange);
  EXPECT_THROW((void)l[-1], IndexOutOfRange);
  World w;
  auto& o = w.make("X");
  Ref<SceneObject> r(o);
  Ref<Transform> t(o.transform());
  EXPECT_TRUE(r);
  w.scene().destroy(o);
  w.step();
  EXPECT_FALSE(r);
  EXPECT_FALSE(t);
  EXPECT_THROW((void)r->name(), MissingReference);
  auto& reused = w.make("Y");  // the slot may be reused: the old handle stays empty
  (void)reused;
  EXPECT_FALSE(r);
}

TEST(Fault, NonFiniteTransformValuesAreRefused) {
  World w;
  auto& o = w.make("X");
  o.transform().set_position({1, 2, 3});
  // The refusal comes before anything is stored, so the old position survives whole.
  EXPECT_THROW(o.transform().set_position({NAN, 0, 0}), Fault);
  EXPECT_EQ(o.transform().position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace hollyfen
