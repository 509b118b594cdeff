/*
 * Checks when routines and delayed calls resume, and what cancels them. Stepper's routines record
 * the frame number at each stage, so a test can start one, step the world and compare exact
 * frames. Timed waits follow scaled game time, while next_frame and end_of_frame count frames.
 * Deactivating or destroying the object ends its routines, but a delayed call outlives
 * deactivation and ends only with its component or by cancelling.
 */
#include "platform/time/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/world.h"

namespace hollyfen {
namespace {

using ::testing::ElementsAre;
using testing::World;

// Records the frame number at each step of a routine.
class Stepper : public Behaviour {
 public:
  std::vector<uint64_t> frames;
  double seconds = 1.0;

  Routine Waits() {
    frames.push_back(time().frame_count());
    co_await wait(seconds);
    frames.push_back(time().frame_count());
  }
  Routine NextFrames() {
    frames.push_back(time().frame_count());
    co_await next_frame();
    frames.push_back(time().frame_count());
    co_await next_frame();
    frames.push_back(time().frame_count());
  }
  Routine Child() {
    co_await wait(0.5);
    frames.push_back(time().frame_count());
  }
  Routine Parent() {
    co_await Child();
    // The added 1000 tells the parent's entries from the child's in the shared list.
    frames.push_back(time().frame_count() + 1000);
  }
  Routine EndOfFrameTwice() {
    co_await end_of_frame();
    frames.push_back(time().frame_count());
    co_await end_of_frame();
    frames.push_back(time().frame_count());
  }
};

struct WaitCase {
  double seconds;
  // The wait is counted from frame 1, so at 60 frames a second 0.5 s is 30 frames and ends in
  // frame 31.
  uint64_t resume_frame;  // started in frame 1's update
};

class RoutineWaitTiming : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitTiming, ResumesInFirstFrameWhoseClockReachedTheEnd) {
  World w;
  auto& s = w.make("S").add_component<Stepper>();
  s.seconds = GetParam().seconds;
  w.step();  // frame 1: start
  s.start_routine(s.Waits());
  // Enough frames for the longest case, which resumes in frame 121.
  w.step(200);
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_EQ(s.frames[0], 1u);
  EXPECT_EQ(s.frames[1], GetParam().resume_frame);
}

// A wait of zero or of less than a frame still gives up the current frame and resumes in frame 2.
// A wait of exactly one frame also ends in frame 2, so rounding must not push it to frame 3.
INSTANTIATE_TEST_SUITE_P(At60Fps, RoutineWaitTiming,
                         ::testing::Values(WaitCase{1.0, 61}, WaitCase{0.0, 2}, WaitCase{0.0005, 2},
                                           WaitCase{0.5, 31}, WaitCase{2.0, 121},
                                           WaitCase{1.0 / 60.0, 2}));

TEST(Routine, RunsSynchronouslyToFirstWait) {
  World w;
  auto& s = w.make("S").add_component<Stepper>();
  s.start_routine(s.Waits());
  // No step has been taken: start_routine itself ran the body up to its first wait.
  EXPECT_EQ(s.frames.size(), 1u);
}

TEST(Routine, NextFrameResumesEachFrameEvenAtTimeScaleZero) {
  World w;
  auto& s = w.make("S").add_component<Stepper>();
  w.step();
  w.time().set_scale(0.0f);
  s.start_routine(s.NextFrames());
  w.step(3);
  EXPECT_THAT(s.frames, ElementsAre(1u, 2u, 3u));
}

TEST(Routine, TimeScaleZeroFreezesWaitsAndHalfScaleDoublesThem) {
  World w;
  auto& s = w.make("S").add_component<Stepper>();
  w.step();
  s.start_routine(s.Waits());  // 1 s of game time from frame 1
  w.step(30);                  // 0.5 s passed
  w.time().set_scale(0.0f);
  w.step(100);
  EXPECT_EQ(s.frames.size(), 1u);
  w.time().set_scale(0.5f);
  // At half scale each frame adds 1/120 s, so the remaining 0.5 s takes 60 frames; 59 of them give
  // only about 0.49 s.
  w.step(59);  // 0.49 s of game time: not yet
  EXPECT_EQ(s.frames.size(), 1u);
  w.step(1);  // the 60th half-speed frame completes the second
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_EQ(s.frames[1], 1u + 30u + 100u + 60u);
}

TEST(Routine, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  World w;
  auto& s = w.make("S").add_component<Stepper>();
  w.step();
  s.start_routine(s.Parent());
  w.step(40);
  // The child's 0.5 s wait ends in frame 31, and the parent goes on in that same frame, with no
  // extra frame between them.
  EXPECT_THAT(s.frames, ElementsAre(31u, 1031u));
}

TEST(Routine, EndOfFrameResumesTheSameFrameThenEachFollowingOne) {
  World w;
  auto& s = w.make("S").add_component<Stepper>();
  w.step();
  s.start_routine(s.EndOfFrameTwice());
  w.step();  // frame 2: the first end-of-frame wait resumes here
  EXPECT_THAT(s.frames, ElementsAre(2u));
  // The second wait began at the end of frame 2 and must not be met by that same end of frame, so
  // it resumes in frame 3.
  w.step();
  EXPECT_THAT(s.frames, ElementsAre(2u, 3u));
}

TEST(Routine, DeactivationAndDestructionCancelRoutines) {
  for (bool destroy : {false, true}) {
    World w;
    auto& o = w.make("S");
    auto& s = o.add_component<Stepper>();
    w.step();
    s.start_routine(s.Waits());
    w.step(10);
    if (destroy) {
      w.scene().destroy(o);
    } else {
      o.set_active(false);
    }
    w.step(100);
    // Only the deactivated stepper is read here; after destruction s refers to a component that is
    // gone.
    if (!destroy) {
      EXPECT_EQ(s.frames.size(), 1u);
      o.set_active(true);
      w.step(100);
      EXPECT_EQ(s.frames.size(), 1u) << "a cancelled routine never comes back";
    }
    EXPECT_EQ(w.runtime().scheduler().routine_count(), 0u);
  }
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  World w;
  auto& o = w.make("S");
  auto& s = o.add_component<Stepper>();
  o.set_active(false);
  s.start_routine(s.Waits());
  // Not even the part before the first wait ran: calling Waits() only creates the routine, and the
  // refused start never enters it.
  EXPECT_TRUE(s.frames.empty());
  EXPECT_TRUE(w.log().contains("object is inactive"));
}

class SelfDeactivator : public Behaviour {
 public:
  int after = 0;
  Routine Run() {
    object().set_active(false);
    after = 1;  // the rest of this step still runs; the routine ends at its next wait
    co_await wait(0.1);
    after = 2;
  }
};

TEST(Routine, RoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
  World w;
  auto& s = w.make("S").add_component<SelfDeactivator>();
  s.start_routine(s.Run());
  // Twenty frames go well past the 0.1 s wait, about 6 frames, so a routine still alive would have
  // set after to 2.
  w.step(20);
  EXPECT_EQ(s.after, 1);
  EXPECT_EQ(w.runtime().scheduler().routine_count(), 0u);
}

TEST(DelayedCall, RunsAfterItsDelaySurvivesDeactivationAndDiesWithItsComponent) {
  World w;
  auto& o = w.make("S");
  auto& s = o.add_component<Stepper>();
  int calls = 0;
  s.invoke("CaughtOff", 0.5f, [&] { ++calls; });
  EXPECT_TRUE(s.is_invoking("CaughtOff"));
  o.set_active(false);
  // The 0.5 s delay is 30 frames: after 29 the call is still pending, and the next step runs it
  // although the object is inactive.
  w.step(29);
  EXPECT_EQ(calls, 0);
  w.step(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.is_invoking("CaughtOff"));

  s.invoke("Again", 0.1f, [&] { ++calls; });
  // Adding 100 instead of 1 would show in the total which of the two calls had wrongly run.
  s.invoke("Cancelled", 0.1f, [&] { calls += 100; });
  s.cancel_invoke("Cancelled");
  w.scene().destroy(o);
  w.step(20);
  EXPECT_EQ(calls, 1) << "destroyed at the end of the first frame: neither call runs";
}

}  // namespace
}  // namespace hollyfen
