/*
 * Checks which trigger events reach which object, in which order and in which step. Most tests
 * place colliders by their transforms, step the world once per frame and compare the text lines
 * that ContactLog behaviours append to a shared list. The table tests run short scripts against a
 * Zone, whose step also writes a "|" so that the expected list shows the step boundaries. The
 * later tests build their own worlds for exact edges, mixed sizes, hooks that interfere, moving
 * scenery, falling bodies, loaded scenes and 2D areas.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace hollyfen {
namespace {

using testing::add_box;
using testing::log_contacts;
using testing::World;

// A trigger volume "zone" (2 m box at the origin) and two probes, kinematic bodies with a
// small ball each, waiting outside at x = -5 and x = 5. Every frame is one fixed step.
struct Zone {
  World w{testing::one_step_per_frame()};
  // The logs keep the address of this list, so a Zone has to stay where it was constructed.
  std::vector<std::string> events;
  SceneObject* zone = nullptr;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;

  // Creation order matters here: with several contacts in one step, a is reported before b because
  // it was made first.
  Zone() {
    zone = &w.make("zone");
    add_box(*zone, glm::vec3(2.0f), true);
    log_contacts(*zone, events);
    a = &probe("a", -5.0f);
    b = &probe("b", 5.0f);
  }
  SceneObject& probe(const char* name, float x) {
    SceneObject& p = w.make(name);
    p.transform().set_position({x, 0.0f, 0.0f});
    // A kinematic body stays where the test puts it, with no gravity or push to move it between
    // steps.
    p.add_component<RigidBody>().isKinematic = true;
    p.add_component<SphereCollider>().radius = 0.25f;
    log_contacts(p, events);
    return p;
  }
  void step() {
    w.step();
    // The mark comes after the step, so the events before it belong to that step and two marks in
    // a row mean a step without events.
    events.push_back("|");
  }
  // Nothing is reported by the move itself; the overlap is looked at in the next step.
  static void put(SceneObject* o, float x) { o->transform().set_position({x, 0.0f, 0.0f}); }
};

// The script drives a settled Zone, and the expected list must match in full, marks included, so
// an extra event fails the case as surely as a missing one.
struct TriggerCase {
  const char* name;
  std::function<void(Zone&)> script;
  std::vector<std::string> expected;
};

class TriggerTable : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTable, ReportsContactsInOrder) {
  Zone z;
  z.step();  // settle: nothing touches
  // This also drops the mark of the settling step, so expected lists begin with the script's own
  // first step.
  z.events.clear();
  GetParam().script(z);
  EXPECT_EQ(z.events, GetParam().expected);
}

const TriggerCase kTriggerCases[] = {
    {"EnterThenStayWhileInside",
     [](Zone& z) {
       // The first step inside gives enter alone and stay starts with the second. For each event
       // the volume's side is told before the probe's.
       Zone::put(z.a, 0.0f);
       z.step();
       z.step();
     },
     {"zone.enter(a)", "a.enter(zone)", "|", "zone.stay(a)", "a.stay(zone)", "|"}},
    {"ExitWhenLeaving",
     [](Zone& z) {
       Zone::put(z.a, 0.0f);
       z.step();
       // A contact that ends by moving apart gives one exit to both sides, and the step after that
       // is silent.
       Zone::put(z.a, -5.0f);
       z.step();
       z.step();
     },
     {"zone.enter(a)", "a.enter(zone)", "|", "zone.exit(a)", "a.exit(zone)", "|", "|"}},
    {"DisablingTheProbeInsideEndsTheContactWithoutExit",
     [](Zone& z) {
       Zone::put(z.a, 0.0f);
       z.step();
       // Switching the collider off forgets the contact at once, so moving the probe away later
       // has no exit left to report.
       z.a->get_component<SphereCollider>()->set_enabled(false);
       z.step();
       Zone::put(z.a, -5.0f);
       z.step();
     },
     {"zone.enter(a)", "a.enter(zone)", "|", "|", "|"}},
    {"ReEnablingInsideGivesAFreshEnter",
     [](Zone& z) {
       Zone::put(z.a, 0.0f);
       z.step();
       z.a->get_component<SphereCollider>()->set_enabled(false);
       z.step();
       // The probe has not moved, yet the contact counts as new: it gives enter and not stay.
       z.a->get_component<SphereCollider>()->set_enabled(true);
       z.step();
     },
     {"zone.enter(a)", "a.enter(zone)", "|", "|", "zone.enter(a)", "a.enter(zone)", "|"}},
    {"DeactivatingTheProbeInsideEndsWithoutExitAndReactivatingEntersAgain",
     [](Zone& z) {
       Zone::put(z.a, 0.0f);
       z.step();
       // Switching the whole object off acts like switching off its collider, and its own log
       // hears nothing either.
       z.a->set_active(false);
       z.step();
       z.a->set_active(true);
       z.step();
     },
     {"zone.enter(a)", "a.enter(zone)", "|", "|", "zone.enter(a)", "a.enter(zone)", "|"}},
    {"DisablingTheVolumeItselfEndsWithoutExit",
     [](Zone& z) {
       Zone::put(z.a, 0.0f);
       z.step();
       // The rule is the same from the other side: neither the volume nor the probe gets an exit
       // when the volume goes.
       z.zone->get_component<BoxCollider>()->set_enabled(false);
       z.step();
       z.zone->get_component<BoxCollider>()->set_enabled(true);
       z.step();
     },
     {"zone.enter(a)", "a.enter(zone)", "|", "|", "zone.enter(a)", "a.enter(zone)", "|"}},
    {"DestroyingTheProbeInsideEndsWithoutExit",
     [](Zone& z) {
       Zone::put(z.a, 0.0f);
       z.step();
       // The script does not touch z.a again after this, since the object behind the pointer is
       // destroyed.
       z.w.scene().destroy(*z.a);
       z.step();
       z.step();
     },
     {"zone.enter(a)", "a.enter(zone)", "|", "|", "|"}},
    {"TwoCollidersAtOnceInCreationOrder",
     [](Zone& z) {
       // b is moved in first: the order still follows creation (a before b).
       Zone::put(z.b, 0.5f);
       Zone::put(z.a, -0.5f);
       z.step();
       // In this step a stays while b leaves. The events go pair by pair in creation order and are
       // not grouped by kind, so the stay of a comes before the exit of b.
       Zone::put(z.b, 5.0f);
       z.step();
     },
     {"zone.enter(a)", "a.enter(zone)", "zone.enter(b)", "b.enter(zone)", "|", "zone.stay(a)",
      "a.stay(zone)", "zone.exit(b)", "b.exit(zone)", "|"}},
    {"AVolumeMovedOntoAStillProbe",
     [](Zone& z) {
       // The probe does not move at all here; a moving volume is enough to start the contact.
       z.zone->transform().set_position({5.0f, 0.0f, 0.0f});  // onto b
       z.step();
       z.step();
     },
     {"zone.enter(b)", "b.enter(zone)", "|", "zone.stay(b)", "b.stay(zone)", "|"}},
    {"PassingThroughWithinOneStepIsNotSeen",
     [](Zone& z) {
       // Contacts come from the poses at each step and not from the path between them, so
       // something fast enough can jump a thin volume.
       Zone::put(z.a, 5.0f);  // from -5 to 5: never overlapping at a step
       z.step();
     },
     {"|"}},
};

// The case name becomes the end of the test name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Trigger, TriggerTable, ::testing::ValuesIn(kTriggerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The zone is its exact box: no margin rounds its edges and corners off. The probe's ball has
// a 0.25 m radius.
TEST(Trigger, VolumesReachTheirEdgesAndCornersExactly) {
  struct Spot {
    glm::vec3 at;
    bool inside;
  };
  const Spot spots[] = {
      {{1.17f, 1.17f, 0.0f}, true},   // 0.240 m from an edge
      {{1.18f, 1.18f, 0.0f}, false},  // 0.255 m
      {glm::vec3(1.14f), true},       // 0.242 m from a corner
      {glm::vec3(1.15f), false},      // 0.260 m
      {{1.24f, 0.9f, -0.9f}, true},   // over a face
  };
  Zone z;
  z.step();
  // The probe goes back outside after each spot; otherwise two inside spots in a row would give
  // stay for the second and the search for enter would miss it.
  for (const Spot& s : spots) {
    z.events.clear();
    z.a->transform().set_position(s.at);
    z.step();
    const bool entered =
        std::find(z.events.begin(), z.events.end(), "zone.enter(a)") != z.events.end();
    EXPECT_EQ(entered, s.inside) << "at " << s.at.x << ", " << s.at.y << ", " << s.at.z;
    Zone::put(z.a, -5.0f);
    z.step();
  }
}

// Volumes of very different sizes side by side, some switched off and on again: each is found
// where it is, the switched-off one not at all, and each again when switched back on.
TEST(Trigger, ManyVolumesOfMixedSizesAreEachFoundWhereTheyAre) {
  World w{testing::one_step_per_frame()};
  std::vector<std::string> events;
  struct Volume {
    const char* name;
    glm::vec3 at;
    glm::vec3 size;
  };
  // The order of this table is the order of creation, and so the order in which names come back
  // from a visit.
  const Volume volumes[] = {
      {"field", {0.0f, 0.0f, 0.0f}, {200.0f, 1.0f, 200.0f}},  // the whole play area
      {"door", {10.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.0f}},
      {"rug", {-20.0f, 0.0f, 5.0f}, {3.0f, 0.2f, 2.0f}},
      {"shelf", {30.0f, 0.0f, -30.0f}, {0.5f, 0.5f, 0.5f}},
      {"far", {500.0f, 0.0f, 500.0f}, {2.0f, 2.0f, 2.0f}},  // outside the field
  };
  std::vector<BoxCollider*> boxes;
  for (const Volume& v : volumes) {
    SceneObject& o = w.make(v.name);
    o.transform().set_position(v.at);
    boxes.push_back(&add_box(o, v.size, true));
  }
  SceneObject& probe = w.make("p");
  // At y = 50 the probe waits well above all of the volumes.
  probe.transform().set_position({0.0f, 50.0f, 0.0f});
  probe.add_component<RigidBody>().isKinematic = true;
  probe.add_component<SphereCollider>().radius = 0.2f;
  // Only the probe has a log, so each contact shows up once, from its side.
  log_contacts(probe, events);
  w.step();
  auto visit = [&](glm::vec3 at) {
    events.clear();
    probe.transform().set_position(at);
    w.step();
    std::vector<std::string> entered;
    for (const std::string& e : events) {
      // The prefix is 8 characters and the closing bracket 1. For "p.enter(door)", 13 characters
      // long, that leaves 4 from position 8: "door".
      if (e.starts_with("p.enter(")) entered.push_back(e.substr(8, e.size() - 9));
    }
    // Going back up ends the contacts, so the next visit to the same place gives enter again.
    probe.transform().set_position({0.0f, 50.0f, 0.0f});
    w.step();
    return entered;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(visit({10.0f, 0.0f, 0.0f}), (Names{"field", "door"}));
  // The rug reaches x = -21.5 and z = 6, so this spot is only 0.1 m inside its corner.
  EXPECT_EQ(visit({-21.4f, 0.0f, 5.9f}), (Names{"field", "rug"}));
  // The field ends at 100 m on each side, so the small far volume is alone here.
  EXPECT_EQ(visit({500.0f, 0.0f, 500.0f}), (Names{"far"}));
  EXPECT_EQ(visit({60.0f, 0.0f, 60.0f}), (Names{"field"}));
  // Index 1 follows the volume table above; a new row before the door would shift it.
  boxes[1]->set_enabled(false);  // the door
  EXPECT_EQ(visit({10.0f, 0.0f, 0.0f}), (Names{"field"}));
  // The shelf's top is at y = 0.25 and the ball reaches down to 0.1, so they overlap although the
  // ball's centre is above the shelf.
  EXPECT_EQ(visit({30.0f, 0.3f, -30.0f}), (Names{"field", "shelf"}));
  EXPECT_EQ(visit({500.0f, 0.0f, 500.0f}), (Names{"far"}));
  boxes[1]->set_enabled(true);
  EXPECT_EQ(visit({10.0f, 0.0f, 0.0f}), (Names{"field", "door"}));
  // A line that sees trigger volumes stops at the first of them.
  auto hit =
      w.runtime().service<Physics>().line_cast({10.0f, 5.0f, 0.0f}, {10.0f, -5.0f, 0.0f}, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->object().name(), "door");
  // The door is 2 m high and its top is at y = 1, above the field's top at 0.5, so a line coming
  // down meets the door first although the field was made first.
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
}

// A hook that switches the other side off stops the events still due to it in this step.
class SwitchOffOnEnter : public Behaviour {
 public:
  void on_trigger_enter(Collider& other) override { other.set_enabled(false); }
};

TEST(Trigger, HookDisablingTheOtherColliderStopsItsRemainingEvents) {
  Zone z;
  // The constructor has already given the zone its log, so that log hears the enter before this
  // behaviour switches the probe off.
  z.zone->add_component<SwitchOffOnEnter>();
  z.step();
  z.events.clear();
  Zone::put(z.a, 0.0f);
  z.step();
  // A second step shows that the contact is gone for good: neither a stay nor an exit follows.
  z.step();
  // The zone's own log came first (added first); a's log is never told.
  EXPECT_EQ(z.events, (std::vector<std::string>{"zone.enter(a)", "|", "|"}));
}

// Disabled behaviours of either object are not told; a fault in one hook does not stop others.
class Throws : public Behaviour {
 public:
  void on_trigger_enter(Collider&) override { throw Fault("boom"); }
};

TEST(Trigger, DisabledBehavioursAreSkippedAndFaultsAreContained) {
  Zone z;
  // The thrower sits after the zone's working log, and the probe's log is told later still, so an
  // enter from the probe shows that delivery went on past the fault.
  auto& thrower = z.zone->add_component<Throws>();
  (void)thrower;
  std::vector<std::string> quiet;
  auto& off = log_contacts(*z.zone, quiet);
  // The disabled log writes to a list of its own, so any event it received would show up there and
  // not mix with the others.
  off.set_enabled(false);
  z.step();
  z.events.clear();
  Zone::put(z.a, 0.0f);
  z.step();
  EXPECT_TRUE(quiet.empty());
  EXPECT_EQ(z.events, (std::vector<std::string>{"zone.enter(a)", "a.enter(zone)", "|"}));
  // The log entry names the hook that failed as well as the message it threw.
  EXPECT_TRUE(z.w.log().contains("on_trigger_enter"));
  EXPECT_TRUE(z.w.log().contains("boom"));
}

TEST(Trigger, StaticSceneryIsNotReportedButSceneryMovedByCodeIs) {
  World w{testing::one_step_per_frame()};
  std::vector<std::string> events;
  auto& zone = w.make("zone");
  add_box(zone, glm::vec3(4.0f), true);
  log_contacts(zone, events);
  auto& floor = w.make("floor");  // solid, never moves, overlaps the zone
  add_box(floor, {10.0f, 1.0f, 10.0f});
  auto& walker = w.make("walker");  // a plain collider moved by code (a walking character)
  walker.transform().set_position({-6.0f, 0.0f, 0.0f});
  add_box(walker, glm::vec3(0.5f));
  // The floor overlaps the zone during these steps and still gives nothing, because neither of the
  // two has moved.
  w.step(2);
  EXPECT_TRUE(events.empty());
  walker.transform().set_position({0.0f, 0.0f, 0.0f});
  w.step();
  // The walker has no rigid body, so its change of position alone makes it count. The floor stays
  // unreported even in the step that finds the walker.
  EXPECT_EQ(events, (std::vector<std::string>{"zone.enter(walker)"}));
}

TEST(Trigger, CharacterMoverWalkingInAndOutIsReported) {
  World w{testing::one_step_per_frame()};
  std::vector<std::string> events;
  auto& zone = w.make("zone");
  // The zone runs from y = 0 to 2, so a mover with its feet at y = 0 stands inside it.
  zone.transform().set_position({0.0f, 1.0f, 0.0f});
  add_box(zone, glm::vec3(2.0f), true);
  log_contacts(zone, events);
  auto& player = w.make("player");
  player.transform().set_position({-3.0f, 0.0f, 0.0f});
  auto& mover = player.add_component<CharacterMover>();
  for (int i = 0; i < 60; ++i) {
    // The walk goes from x = -3 to 3, clear of the zone's sides at -1 and 1 at both ends.
    mover.move({0.1f, 0.0f, 0.0f});  // 6 m in 60 frames, no floor: pure sideways
    w.step();
  }
  EXPECT_EQ(events.front(), "zone.enter(player)");
  EXPECT_EQ(events.back(), "zone.exit(player)");
  // A single enter shows that the contact did not break and start again on the way through.
  EXPECT_EQ(std::count(events.begin(), events.end(), "zone.enter(player)"), 1);
}

TEST(Trigger, RigidBodyFallingIntoAVolume) {
  World w{testing::one_step_per_frame()};
  std::vector<std::string> events;
  auto& zone = w.make("zone");
  add_box(zone, {4.0f, 1.0f, 4.0f}, true);
  log_contacts(zone, events);
  auto& ball = w.make("ball");
  ball.transform().set_position({0.0f, 3.0f, 0.0f});
  ball.add_component<RigidBody>();
  ball.add_component<SphereCollider>().radius = 0.2f;
  // The zone is a trigger and there is no floor, so the ball falls through. It overlaps over 1.4 m
  // of height and moves less than 0.2 m per step there, so no step can jump the contact.
  w.run_for(1.5);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "zone.enter(ball)");
  EXPECT_NE(std::find(events.begin(), events.end(), "zone.exit(ball)"), events.end());
}

TEST(Trigger, CollidersLoadedFromASceneFile) {
  World w{testing::one_step_per_frame()};
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "zone", "name": "zone", "transform": { "position": [0, 0, 0] },
      "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true } ] },
    { "id": "p", "name": "p", "transform": { "position": [0, 0.5, 0] },
      "components": [ { "type": "RigidBody", "isKinematic": true },
                      { "type": "SphereCollider", "radius": 0.3 } ] } ] })"))
      << w.error_text();
  std::vector<std::string> events;
  // The log is attached after loading but before the first step; any later and the enter would be
  // missed.
  log_contacts(*w.by_id("zone"), events);
  w.step(2);
  // A probe that is inside from the start is reported as entering in the first step.
  EXPECT_EQ(events, (std::vector<std::string>{"zone.enter(p)", "zone.stay(p)"}));
}

// --- 2D areas -----------------------------------------------------------------------------

TEST(Trigger2D, OverlapsInCanvasSpaceReportEnterStayExitAndDisableIsSilent) {
  World w{testing::one_step_per_frame()};
  std::vector<std::string> events;
  auto& range = w.make("range");
  range.transform().set_position({960.0f, 540.0f, 0.0f});
  auto& area = range.add_component<BoxCollider2D>();
  area.size = {400.0f, 200.0f};
  area.isTrigger = true;
  log_contacts(range, events);
  auto& btn = w.make("btn");
  btn.transform().set_position({100.0f, 100.0f, 0.0f});
  auto& btn_area = btn.add_component<BoxCollider2D>();
  btn_area.size = {100.0f, 50.0f};
  // The button's area is not a trigger, but its object hears about the contact as well, since one
  // trigger in the pair is enough.
  log_contacts(btn, events);

  w.step();
  EXPECT_TRUE(events.empty());
  btn.transform().set_position({1150.0f, 540.0f, 0.0f});  // right edge 1200 overlaps 1160
  // Two steps at the same place give the enter and then the stay.
  w.step(2);
  // The button now begins at x = 1250, past the range's right edge at 1160.
  btn.transform().set_position({1300.0f, 540.0f, 0.0f});
  w.step();
  EXPECT_EQ(events, (std::vector<std::string>{"range.enter2d(btn)", "btn.enter2d(range)",
                                              "range.stay2d(btn)", "btn.stay2d(range)",
                                              "range.exit2d(btn)", "btn.exit2d(range)"}));
  events.clear();
  btn.transform().set_position({960.0f, 540.0f, 0.0f});
  w.step();
  // As in 3D, switching the area off ends the contact silently, and switching it on again without
  // moving gives a new enter.
  btn_area.set_enabled(false);
  w.step();
  btn_area.set_enabled(true);
  w.step();
  EXPECT_EQ(events, (std::vector<std::string>{"range.enter2d(btn)", "btn.enter2d(range)",
                                              "range.enter2d(btn)", "btn.enter2d(range)"}));
}

TEST(Trigger2D, OffsetAndScaleMoveTheArea) {
  World w{testing::one_step_per_frame()};
  std::vector<std::string> events;
  auto& range = w.make("range");
  auto& area = range.add_component<BoxCollider2D>();
  area.size = {10.0f, 10.0f};
  area.offset = {100.0f, 0.0f};
  area.isTrigger = true;
  // The scale applies to the offset as well as the size, so the area runs from x = 190 to 210.
  range.transform().set_local_scale({2.0f, 2.0f, 1.0f});  // centre at x 200, 20 wide
  log_contacts(range, events);
  auto& btn = w.make("btn");
  btn.transform().set_position({209.0f, 0.0f, 0.0f});
  // This small area spans 208.5 to 209.5. If the size were left unscaled the range would end at
  // 205, and if the offset were it would be centred on 100; either way nothing would be reported.
  btn.add_component<BoxCollider2D>().size = {1.0f, 1.0f};
  w.step();
  EXPECT_EQ(events, (std::vector<std::string>{"range.enter2d(btn)"}));
}

}  // namespace
}  // namespace hollyfen
