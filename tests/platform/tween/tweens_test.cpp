/*
 * Drives the Tweens service through a test world one frame at a time and checks where transforms
 * stand and in which frame callbacks run. Durations and delays are given in seconds, so at 60 fps
 * a test turns them into frame counts: 0.5 s is 30 steps. Tests usually stop one frame short of an
 * event and then take one more step, which catches a tween that is early as well as one that is
 * late. Callbacks append to a shared list through note(), so a single comparison covers their
 * order, their frames and how often they ran. The last test checks how scene files name easings.
 */
#include "platform/tween/tweens.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// An element at the origin, at 60 fps; the clock is 0 until the first frame.
class TweenTest : public ::testing::Test {
 protected:
  // Has to stay the first member: the ones below are initialised from it in declaration order.
  World w;
  Tweens& tweens = w.runtime().service<Tweens>();
  SceneObject& element = w.make("Element");
  Transform& t = element.transform();
  std::vector<std::string> calls;

  // The text is copied into the callback, but the frame number is read when the callback runs, so
  // the entry shows when it fired.
  std::function<void()> note(std::string what) {
    return [this, what] {
      calls.push_back(what + " at frame " + std::to_string(w.time().frame_count()));
    };
  }
  float x() const { return t.local_position().x; }
};

TEST_F(TweenTest, LandsExactlyOnItsTargetInTheFrameItsDurationEnds) {
  const glm::vec3 to{10.3f, -4.1f, 2.7f};
  tweens.move_local(t, to, 1.0f, {.on_complete = note("complete")});
  // 59 frames are just short of the 1 s duration. Since 1/60 has no exact binary form, 60 frames
  // need not add up to exactly 1 s, yet the tween must end in frame 60 and not 61.
  w.step(59);
  EXPECT_NE(t.local_position(), to);
  EXPECT_TRUE(tweens.is_tweening(t));
  w.step();
  EXPECT_EQ(t.local_position(), to) << "exactly, not nearly";
  EXPECT_FALSE(tweens.is_tweening(t));
  // The extra frames would expose a completion that runs again after the end.
  w.step(30);
  EXPECT_EQ(calls, std::vector<std::string>{"complete at frame 60"}) << "once";
  EXPECT_EQ(tweens.count(), 0u);
}

// Starts a scale in update() of a given frame.
class ScaleInUpdate : public Behaviour {
 public:
  uint64_t at_frame = 3;
  std::vector<uint64_t> completed;
  void update() override {
    // Acting in one frame alone keeps the scale from being started again in each update, which
    // would replace it and put off its end.
    if (time().frame_count() != at_frame) return;
    runtime().service<Tweens>().scale(
        transform(), glm::vec3(2.0f), 0.5f,
        {.owner = this, .on_complete = [this] { completed.push_back(time().frame_count()); }});
  }
};

TEST_F(TweenTest, ATweenStartedDuringAFrameCountsFromThatFramesClock) {
  auto& c = element.add_component<ScaleInUpdate>();
  w.step(3);
  EXPECT_EQ(t.local_scale(), glm::vec3(1.0f)) << "no progress in the frame it began";
  // Begun in frame 3 and lasting 30 frames, the scale is half way at frame 18: 1 + (2 - 1) * 0.5 =
  // 1.5. It is still short at frame 32 and lands in frame 33.
  w.step(15);
  EXPECT_NEAR(t.local_scale().x, 1.5f, 1e-5f);
  w.step(14);
  EXPECT_NE(t.local_scale(), glm::vec3(2.0f));
  w.step();
  EXPECT_EQ(t.local_scale(), glm::vec3(2.0f));
  EXPECT_EQ(c.completed, std::vector<uint64_t>{33});
}

TEST_F(TweenTest, EasingShapesTheWayMidway) {
  const Ease cases[] = {Ease::linear, Ease::in_quad, Ease::out_cubic, Ease::out_back,
                        Ease::in_out_elastic};
  for (Ease e : cases) {
    // The tween of the previous round has ended by now, so nothing overwrites this reset and each
    // easing starts from zero.
    t.set_local_position(glm::vec3(0.0f));
    tweens.move_local(t, {10.0f, 0.0f, -20.0f}, 1.0f, {.ease = e});
    w.step(15);
    EXPECT_NEAR(x(), 10.0f * ease(e, 0.25f), 1e-4f) << ease_name(e);
    EXPECT_NEAR(t.local_position().z, -20.0f * ease(e, 0.25f), 1e-4f) << ease_name(e);
    w.step(15);
    // The value may pass the target on the way: out_back at 0.5 is about 1.0877, so x is near
    // 10.877 here and must not be clamped to 10.
    EXPECT_NEAR(x(), 10.0f * ease(e, 0.5f), 1e-4f) << ease_name(e);
    w.step(30);
    EXPECT_EQ(x(), 10.0f) << ease_name(e);
  }
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
  tweens.move_local(t, {10.0f, 0.0f, 0.0f}, 1.0f,
                    {.delay = 0.5f, .on_start = note("start"), .on_complete = note("complete")});
  w.step(10);
  t.set_local_position({4.0f, 0.0f, 0.0f});  // moved by something else while it waits
  // This brings the clock to frame 29, one short of the 30 frames of delay.
  w.step(19);
  EXPECT_EQ(x(), 4.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(tweens.is_tweening(t)) << "waiting counts";
  w.step();
  EXPECT_EQ(calls, std::vector<std::string>{"start at frame 30"});
  // The start value was taken as 4 in frame 30, so half way is 4 + (10 - 4) * 0.5 = 7. A start
  // taken at the call would give 5.
  w.step(30);
  EXPECT_NEAR(x(), 7.0f, 1e-5f) << "half way from where it was when the delay ended";
  w.step(30);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start at frame 30", "complete at frame 90"}));
}

TEST_F(TweenTest, WithoutADelayItStartsInsideTheCall) {
  // No step follows, so the entry for frame 0 can only come from inside the call itself.
  tweens.scale(t, glm::vec3(3.0f), 1.0f, {.on_start = note("start")});
  EXPECT_EQ(calls, std::vector<std::string>{"start at frame 0"});
}

TEST_F(TweenTest, ADurationOfZeroAppliesAtOnceOrAtTheEndOfTheDelay) {
  tweens.move_local(t, {-1380.0f, 5.0f, 0.0f}, 0.0f,
                    {.on_start = note("start"), .on_complete = note("complete")});
  EXPECT_EQ(t.local_position(), glm::vec3(-1380.0f, 5.0f, 0.0f)) << "before the call returns";
  EXPECT_EQ(calls, (std::vector<std::string>{"start at frame 0", "complete at frame 0"}));
  EXPECT_FALSE(tweens.is_tweening(t));

  // Clearing the list lets the next comparison see the delayed tween alone.
  calls.clear();
  tweens.scale(t, glm::vec3(0.0f), 0.0f, {.delay = 0.25f, .on_complete = note("scaled")});
  w.step(14);
  EXPECT_EQ(t.local_scale(), glm::vec3(1.0f));
  w.step();
  EXPECT_EQ(t.local_scale(), glm::vec3(0.0f));
  EXPECT_EQ(calls, std::vector<std::string>{"scaled at frame 15"});
}

TEST_F(TweenTest, AFlyInJumpsToItsStartThenFliesHomeAfterItsDelay) {
  const glm::vec3 home{120.0f, 40.0f, 0.0f};
  t.set_local_position(home);
  // Ends inside the call, so the position is already the far one when the next move is made.
  tweens.move_local(t, {-1380.0f, home.y, home.z}, 0.0f);
  // Takes its start value when the delay ends, at -1380, and so flies the whole way. The target is
  // the saved copy, because the transform no longer holds home.
  tweens.move_local(t, home, 1.0f, {.delay = 0.5f, .ease = Ease::out_quad});
  EXPECT_EQ(x(), -1380.0f) << "the jump is not undone by the flight that replaces it";
  w.step(30);
  EXPECT_EQ(x(), -1380.0f);
  w.step(60);
  EXPECT_EQ(t.local_position(), home);
}

TEST_F(TweenTest, ATimeScaleOfZeroFreezesThemAndTheDelay) {
  tweens.move_local(t, {10.0f, 0.0f, 0.0f}, 1.0f);
  auto& other = w.make("Other").transform();
  tweens.scale(other, glm::vec3(2.0f), 1.0f, {.delay = 0.5f, .on_start = note("start")});
  w.step(15);
  w.time().set_scale(0.0f);
  // These frames still raise the frame count but add no time. The clock stays at 0.25 s, a quarter
  // of the move, while the count goes from 15 to 215.
  w.step(200);
  EXPECT_NEAR(x(), 2.5f, 1e-5f);
  EXPECT_TRUE(calls.empty()) << "the delay does not run out while time stands still";
  w.time().set_scale(1.0f);
  // The move had 45 frames left, so it is one short after 44. The other tween had 15 frames of
  // delay left, which puts its start at 215 + 15 = 230.
  w.step(44);
  EXPECT_NE(x(), 10.0f);
  w.step();
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(calls, std::vector<std::string>{"start at frame 230"});
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
  tweens.move_local(t, {10.0f, 0.0f, 0.0f}, 1.0f, {.on_complete = note("complete")});
  // Waits while the move runs, so destroying the target is tested for a tween in progress and for
  // one not yet started.
  tweens.scale(t, glm::vec3(5.0f), 1.0f, {.delay = 2.0f, .on_start = note("start")});
  w.step(10);
  w.scene().destroy(element);
  // Longer than the 180 frames that the scale needs with its delay, so a surviving callback would
  // have shown by now.
  w.step(200);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(tweens.count(), 0u);
  EXPECT_FALSE(w.log().contains("fault")) << ::testing::PrintToString(w.log().texts());
}

class TweenTestOwner : public Behaviour {
 public:
  int completed = 0;
};
HOLLYFEN_COMPONENT(TweenTestOwner, completed);

TEST_F(TweenTest, ADestroyedTweenTestOwnerEndsItsTweensAndItsCallbacksNeverRun) {
  auto& owner = w.make("Owner").add_component<TweenTestOwner>();
  // The callback holds a reference to the owner, so running it after the owner is gone would touch
  // a dead component. The target is a different object and lives on, which shows that the owner
  // alone can end the tween.
  tweens.move_local(t, {10.0f, 0.0f, 0.0f}, 1.0f,
                    {.owner = &owner, .on_complete = [&owner] { ++owner.completed; }});
  w.step(30);
  w.scene().destroy(owner.object());
  w.step();  // the owner is destroyed at the end of this frame
  const float at = x();
  w.step(60);
  EXPECT_EQ(x(), at) << "the tween ended with its owner";
  EXPECT_LT(at, 10.0f);
  EXPECT_EQ(calls.size(), 0u);
  EXPECT_EQ(tweens.count(), 0u);
  EXPECT_FALSE(w.log().contains("fault"));
}

TEST_F(TweenTest, ADisabledTweenTestOwnerKeepsItsTweens) {
  auto& owner = element.add_component<TweenTestOwner>();
  tweens.move_local(t, {10.0f, 0.0f, 0.0f}, 0.5f,
                    {.owner = &owner, .on_complete = [&owner] { ++owner.completed; }});
  // Switches off the target and the owner together, as both sit on this element; the move and its
  // callback still have to finish.
  element.set_active(false);
  w.step(30);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(owner.completed, 1);
}

// Has no behaviour of its own; it serves as the owner whose type name appears in the fault
// messages.
class TweenTestThrower : public Behaviour {};
HOLLYFEN_COMPONENT(TweenTestThrower);

TEST_F(TweenTest, AFaultingCallbackIsLoggedOnceAndEndsOnlyItself) {
  auto& owner = element.add_component<TweenTestThrower>();
  // The delay moves on_start out of this call and into a later frame, so both faults are raised
  // while the service is updating its tweens.
  tweens.move_local(t, {10.0f, 0.0f, 0.0f}, 0.5f,
                    {.delay = 0.1f,
                     .owner = &owner,
                     .on_start = [] { throw MissingReference("Image"); },
                     .on_complete = [] { throw IndexOutOfRange(4, 2); }});
  // A tween without faults runs alongside, to show that it still completes on time in frame 30.
  auto& other = w.make("Other").transform();
  tweens.scale(other, glm::vec3(2.0f), 0.5f, {.on_complete = note("other done")});
  w.step(120);
  EXPECT_EQ(x(), 10.0f) << "a fault in on_start does not stop the move";
  EXPECT_EQ(w.log().count("fault in TweenTestThrower.tween at /Element: MissingReference"), 1u)
      << ::testing::PrintToString(w.log().texts());
  EXPECT_EQ(w.log().count("fault in TweenTestThrower.tween at /Element: IndexOutOfRange"), 1u);
  EXPECT_EQ(calls, std::vector<std::string>{"other done at frame 30"});
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheOldOneFromWhereItIs) {
  tweens.move_local(t, {10.0f, 0.0f, 0.0f}, 1.0f, {.on_complete = note("first")});
  tweens.scale(t, glm::vec3(3.0f), 1.0f, {.on_complete = note("scale")});
  w.step(30);
  ASSERT_NEAR(x(), 5.0f, 1e-5f);
  tweens.move_local(t, {-10.0f, 0.0f, 0.0f}, 1.0f, {.on_complete = note("second")});
  w.step(30);
  // The new move covers -15 in 60 frames, so 30 frames give 5 - 7.5 = -2.5.
  EXPECT_NEAR(x(), -2.5f, 1e-5f) << "from 5 towards -10, half way";
  EXPECT_EQ(t.local_scale(), glm::vec3(3.0f)) << "a move leaves the scale running";
  w.step(30);
  EXPECT_EQ(x(), -10.0f);
  // "first" must be missing: a replaced tween does not report completion.
  EXPECT_EQ(calls, (std::vector<std::string>{"scale at frame 60", "second at frame 90"}));
}

TEST_F(TweenTest, CancelEndsWithoutCallbacks) {
  const TweenHandle move =
      tweens.move_local(t, {10.0f, 0.0f, 0.0f}, 1.0f, {.on_complete = note("move")});
  auto& other = w.make("Other").transform();
  tweens.scale(other, glm::vec3(2.0f), 1.0f, {.on_complete = note("other")});
  tweens.scale(t, glm::vec3(2.0f), 1.0f, {.on_complete = note("scale")});
  w.step(30);
  EXPECT_TRUE(tweens.is_running(move));
  EXPECT_TRUE(tweens.cancel(move));
  EXPECT_FALSE(tweens.cancel(move)) << "already over";
  // A default handle stands for no tween, so cancelling it returns false.
  EXPECT_FALSE(tweens.cancel(TweenHandle{}));
  EXPECT_TRUE(tweens.is_tweening(t)) << "its scale still runs";
  // Goes by target and not by handle, so the scale on the other transform keeps running and
  // reports in frame 60.
  tweens.cancel_all(t);
  EXPECT_FALSE(tweens.is_tweening(t));
  EXPECT_TRUE(tweens.is_tweening(other));
  const float at = x();
  w.step(60);
  EXPECT_EQ(x(), at);
  EXPECT_EQ(calls, std::vector<std::string>{"other at frame 60"});
}

TEST_F(TweenTest, CallbacksMayStartAndReplaceTweens) {
  // A chain: the completion of one starts the next.
  tweens.move_local(
      t, {1.0f, 0.0f, 0.0f}, 0.5f, {.on_complete = [this] {
        // Runs in frame 30, while the finished move is being handled, and starts a tween of the
        // same kind on the same target. It counts from that frame's clock and ends in frame 60.
        tweens.move_local(t, {2.0f, 0.0f, 0.0f}, 0.5f, {.on_complete = note("chain")});
      }});
  // A start that replaces its own tween at once.
  auto& other = w.make("Other").transform();
  tweens.scale(other, glm::vec3(5.0f), 1.0f,
               {.on_start =
                    [&] {
                      // With no delay, on_start runs inside the outer scale() call, so the outer
                      // tween is replaced before that call has returned. Its own completion,
                      // "replaced", must then never run.
                      tweens.scale(other, glm::vec3(0.5f), 0.5f,
                                   {.on_complete = note("replacement")});
                    },
                .on_complete = note("replaced")});
  w.step(60);
  EXPECT_EQ(x(), 2.0f);
  EXPECT_EQ(other.local_scale(), glm::vec3(0.5f));
  EXPECT_EQ(calls, (std::vector<std::string>{"replacement at frame 30", "chain at frame 60"}));
}

TEST_F(TweenTest, ValuesThatAreNotNumbersAreRefusedAndNegativeTimesCountAsZero) {
  auto& owner = element.add_component<TweenTestOwner>();
  EXPECT_FALSE(tweens.move_local(t, {NAN, 0.0f, 0.0f}, 1.0f, {.owner = &owner}));
  EXPECT_FALSE(tweens.scale(t, glm::vec3(2.0f), INFINITY));
  EXPECT_FALSE(tweens.scale(t, glm::vec3(2.0f), 1.0f, {.delay = NAN}));
  // With an owner the message names the component and its path; the two refusals without an owner
  // are logged simply as a fault in tween.
  EXPECT_EQ(w.log().count("fault in TweenTestOwner.tween at /Element: a move of /Element"), 1u)
      << ::testing::PrintToString(w.log().texts());
  EXPECT_EQ(w.log().count("fault in tween: a scale of /Element"), 2u);
  EXPECT_EQ(tweens.count(), 0u);

  // Both times count as zero, so the move is applied before the call returns. The returned handle
  // still tests true although the tween is already over, which sets it apart from a refusal.
  EXPECT_TRUE(tweens.move_local(t, {3.0f, 0.0f, 0.0f}, -1.0f, {.delay = -2.0f}));
  EXPECT_EQ(x(), 3.0f);
}

// A component with an easing field, as the interface animations have.
class TweenTestEaseField : public Behaviour {
 public:
  Ease tweenType = Ease::linear;
};
// Registering the field is what lets a scene file set it by name.
HOLLYFEN_COMPONENT(TweenTestEaseField, tweenType);

TEST(TweenEase, SceneFilesNameEasingsBySnakeCaseName) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "a", "name": "A",
      "components": [ { "type": "TweenTestEaseField", "tweenType": "out_back" } ] } ] })"))
      << w.error_text();
  EXPECT_EQ(w.component<TweenTestEaseField>("a")->tweenType, Ease::out_back);
  // Scene files are stricter than parse_ease(), which accepts "outBack": here the snake case name
  // is required.
  EXPECT_FALSE(w.load(R"({ "objects": [ { "id": "a", "name": "A",
      "components": [ { "type": "TweenTestEaseField", "tweenType": "outBack" } ] } ] })"));
  // The scene text does not contain this name, so finding it shows that the message offers the
  // valid choices.
  EXPECT_NE(w.error_text().find("in_out_bounce"), std::string::npos)
      << "the message lists the names: " << w.error_text();
}

}  // namespace
}  // namespace hollyfen
