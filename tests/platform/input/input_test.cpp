/*
 * Checks when input written to the Input service becomes visible to readers. Presses, releases and
 * axis values wait until the next frame's sample, which runs after the registered sources and
 * before start, update and late_update. Tests write, step a World by a frame and read, so what
 * they read is what game code would see in that frame. Button and key edges queue up and come out
 * one per frame, while axes carry a value or a sum. Most tests turn on this order, and table cases
 * use a new World each so that nothing queued carries over.
 */
#include "platform/input/input.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// What one frame showed of a control.
struct Seen {
  bool held;
  // True in the one frame that shows the press, and up likewise for the release. A press shows as
  // held and down together, a release as up with held already false.
  bool down;
  bool up;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest uses this to print both sides when a comparison fails; the flags come out as 0 or 1.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

// A button and a key go through the same latch; each case runs on both.
struct Control {
  const char* name;
  std::function<void(Input&)> press;
  std::function<void(Input&)> release;
  std::function<Seen(const Input&)> read;
};

// The functions take the Input as a parameter and capture nothing, so one table serves the new
// World that each case creates.
std::vector<Control> controls() {
  return {
      {"button Jump", [](Input& i) { i.press_button("Jump"); },
       [](Input& i) { i.release_button("Jump"); },
       [](const Input& i) {
         return Seen{i.get_button("Jump"), i.get_button_down("Jump"), i.get_button_up("Jump")};
       }},
      {"key left_shift", [](Input& i) { i.press_key(Key::left_shift); },
       [](Input& i) { i.release_key(Key::left_shift); },
       [](const Input& i) {
         return Seen{i.get_key(Key::left_shift), i.get_key_down(Key::left_shift),
                     i.get_key_up(Key::left_shift)};
       }},
  };
}

struct Frame {
  const char* before;  // what the source does before the frame: 'P' press, 'R' release
  Seen seen;
};

// One entry in frames stands for one step: its presses and releases are applied first, then the
// frame runs and is compared.
struct LatchCase {
  const char* name;
  std::vector<Frame> frames;
};

// The values are in the order held, down, up.
constexpr Seen kIdle{false, false, false};
constexpr Seen kDown{true, true, false};
constexpr Seen kHeld{true, false, false};
constexpr Seen kUp{false, false, true};

TEST(InputLatch, EdgesAreReportedOncePerFrameAndNeverLost) {
  // One edge comes out per frame, in the order written. "PRPR" before a single frame queues four
  // edges, which show as down, up, down, up and then idle. Presses of something already held and
  // releases of something already up add no edge, so "PP" gives one down and then held.
  const LatchCase cases[] = {
      {"press and release between two frames", {{"PR", kDown}, {"", kUp}, {"", kIdle}}},
      {"hold across frames", {{"P", kDown}, {"", kHeld}, {"", kHeld}, {"R", kUp}, {"", kIdle}}},
      {"release and press again between frames",
       {{"P", kDown}, {"RP", kUp}, {"", kDown}, {"", kHeld}}},
      {"two taps between two frames",
       {{"PRPR", kDown}, {"", kUp}, {"", kDown}, {"", kUp}, {"", kIdle}}},
      {"pressing what is held does nothing", {{"PP", kDown}, {"P", kHeld}, {"", kHeld}}},
      {"releasing what is not held does nothing", {{"R", kIdle}, {"RR", kIdle}}},
      {"a tap while the previous release is still queued",
       {{"PR", kDown}, {"PR", kUp}, {"", kDown}, {"", kUp}}},
  };
  for (const Control& control : controls()) {
    for (const LatchCase& c : cases) {
      // A new World per case, so edges left in the queue by one case cannot show up in the next.
      World w;
      Input& input = w.runtime().service<Input>();
      for (size_t f = 0; f < c.frames.size(); ++f) {
        // Walks the letters up to the terminating null; an empty string applies nothing and the
        // frame just runs.
        for (const char* op = c.frames[f].before; *op; ++op) {
          (*op == 'P' ? control.press : control.release)(input);
        }
        w.step();
        EXPECT_EQ(control.read(input), c.frames[f].seen)
            << control.name << ", " << c.name << ", frame " << f + 1;
      }
    }
  }
}

TEST(InputLatch, AFloodOfEdgesIsBoundedAndEndsInTheLastStateSet) {
  World w;
  Input& input = w.runtime().service<Input>();
  // With the final press this makes 201 edges, all before the first frame.
  for (int i = 0; i < 100; ++i) {
    input.press_button("Fire1");
    input.release_button("Fire1");
  }
  input.press_button("Fire1");
  bool held = false;
  int edge_frames = 0;
  // 300 frames would drain even a queue that kept all 201 edges, so a missing bound shows up as
  // too high a count and not as a loop cut short.
  for (int f = 0; f < 300; ++f) {
    w.step();
    const bool down = input.get_button_down("Fire1");
    const bool up = input.get_button_up("Fire1");
    // The first frame without an edge means the queue is empty.
    if (!down && !up) break;
    ASSERT_NE(down, up) << "one edge per frame, frame " << f + 1;
    // A press may only follow a released state and a release a held one, so edges dropped to keep
    // the bound must not leave two of a kind in a row.
    ASSERT_EQ(down, !held) << "edges alternate, frame " << f + 1;
    held = input.get_button("Fire1");
    ++edge_frames;
  }
  EXPECT_LE(edge_frames, 17) << "the backlog is bounded";
  EXPECT_GT(edge_frames, 0);
  EXPECT_TRUE(input.get_button("Fire1")) << "the state the source set last is the one that stays";
}

// Writes a press in update() and reads it in late_update() of the same frame.
class SameFrameProbe : public Behaviour {
 public:
  std::vector<std::string> seen;
  void update() override {
    Input& input = runtime().service<Input>();
    // Presses in the second frame, before the read on the next line. That read and the one in
    // late_update still give 0, and the press shows in the third frame.
    if (time().frame_count() == 2) input.press_button("Sprint");
    seen.push_back("update " + std::to_string(input.get_button_down("Sprint")));
  }
  void late_update() override {
    seen.push_back("late " + std::to_string(runtime().service<Input>().get_button_down("Sprint")));
  }
};

TEST(Input, WhatIsWrittenDuringAFrameIsReadFromTheNextFrameOn) {
  World w;
  auto& probe = w.make("probe").add_component<SameFrameProbe>();
  w.step(3);
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"update 0", "late 0", "update 0", "late 0",
                                                  "update 1", "late 1"}));
}

// Reads the button in start(), the first thing after the sample in a frame.
class StartProbe : public Behaviour {
 public:
  bool pressed_at_start = false;
  void start() override { pressed_at_start = runtime().service<Input>().get_button_down("Jump"); }
};

TEST(Input, IsSampledBeforeStartRuns) {
  World w;
  // Written before the first step, which is also the step that runs start. If start ran ahead of
  // the sample, it would read false.
  w.runtime().service<Input>().press_button("Jump");
  auto& probe = w.make("probe").add_component<StartProbe>();
  w.step();
  EXPECT_TRUE(probe.pressed_at_start);
}

TEST(InputAxis, SticksAreClampedAndKeptLookAxesLastOneFrame) {
  struct Case {
    const char* axis;
    float written;
    float read;
  };
  // Stick values are limited to -1..1, so 2 reads as 1 and -3 as -1, while look movement passes
  // unchanged. Values that are not finite read as 0, even on a look axis where no limit would
  // catch them.
  const Case cases[] = {
      {"Horizontal", 0.4f, 0.4f}, {"Horizontal", 2.0f, 1.0f},  {"Vertical", -3.0f, -1.0f},
      {"Vertical", -1.0f, -1.0f}, {"Mouse X", 5.5f, 5.5f},     {"Mouse Y", -40.0f, -40.0f},
      {"Horizontal", NAN, 0.0f},  {"Mouse X", INFINITY, 0.0f},
  };
  for (const Case& c : cases) {
    World w;
    Input& input = w.runtime().service<Input>();
    input.set_axis(c.axis, c.written);
    EXPECT_EQ(input.get_axis(c.axis), 0.0f) << c.axis << ": read only after the next sample";
    w.step();
    EXPECT_EQ(input.get_axis(c.axis), c.read) << c.axis << " written " << c.written;
    // A second frame with nothing written: a stick keeps its position, while look movement counts
    // for one frame only.
    w.step();
    const bool stick = std::string(c.axis) == "Horizontal" || std::string(c.axis) == "Vertical";
    EXPECT_EQ(input.get_axis(c.axis), stick ? c.read : 0.0f)
        << c.axis << " one frame later: sticks stay, look movement is back to 0";
  }
}

TEST(InputAxis, AddAxisSumsMovementUntilTheSampleAndStillClampsSticks) {
  World w;
  Input& input = w.runtime().service<Input>();
  // The sum is what gets limited, not the parts: 0.7 + 0.7 = 1.4 reads as 1 on the stick, while 2
  // + 3 reads as 5 on the look axis.
  input.add_axis("Mouse X", 2.0f);
  input.add_axis("Mouse X", 3.0f);
  input.add_axis("Horizontal", 0.7f);
  input.add_axis("Horizontal", 0.7f);
  w.step();
  EXPECT_EQ(input.get_axis("Mouse X"), 5.0f);
  EXPECT_EQ(input.get_axis("Horizontal"), 1.0f);
  input.add_axis("Mouse X", 1.0f);
  w.step();
  EXPECT_EQ(input.get_axis("Mouse X"), 1.0f) << "the sum starts again after each sample";
}

TEST(Input, UnknownNamesReadAsNothingAndAreLoggedOnceEach) {
  World w;
  Input& input = w.runtime().service<Input>();
  // Three rounds of writes and reads on the same wrong names, yet one log line per name is
  // expected, so a typing error in code that runs per frame does not flood the log.
  for (int i = 0; i < 3; ++i) {
    input.set_axis("Horizonal", 1.0f);
    input.press_button("jump");  // names are case-sensitive
    w.step();
    EXPECT_EQ(input.get_axis("Horizonal"), 0.0f);
    EXPECT_FALSE(input.get_button("jump"));
    EXPECT_FALSE(input.get_button_down("jump"));
  }
  EXPECT_EQ(w.log().count("no axis named \"Horizonal\""), 1u);
  EXPECT_EQ(w.log().count("no button named \"jump\""), 1u);
  // A near miss is not matched to the real name.
  EXPECT_EQ(input.get_axis("Horizontal"), 0.0f) << "the real axis was not written";
  EXPECT_FALSE(input.get_button("Jump"));
}

TEST(Input, ReleaseAllLetsGoOfEverythingWithReleaseEdges) {
  World w;
  Input& input = w.runtime().service<Input>();
  input.press_button("Sprint");
  input.press_key(Key::w);
  input.set_axis("Vertical", 1.0f);
  // Lets the presses take effect first, so that the next frame has held controls to release.
  w.step();
  input.release_all();
  w.step();
  EXPECT_FALSE(input.get_button("Sprint"));
  EXPECT_TRUE(input.get_button_up("Sprint"));
  EXPECT_TRUE(input.get_key_up(Key::w));
  // A stick would otherwise keep its 1, so release_all has to reset axes as well as buttons and
  // keys.
  EXPECT_EQ(input.get_axis("Vertical"), 0.0f);
}

TEST(Input, SourcesRunBeforeTheSampleAndCanBeRemoved) {
  World w;
  Input& input = w.runtime().service<Input>();
  int polls = 0;
  const int id = input.add_source([&] {
    ++polls;
    input.set_axis("Mouse Y", 3.0f);
  });
  w.step();
  EXPECT_EQ(input.get_axis("Mouse Y"), 3.0f) << "read in the frame the source wrote it";
  input.remove_source(id);
  // The first step without the source already clears the look axis, and the poll count shows that
  // the removed source was not called again.
  w.step(2);
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(input.get_axis("Mouse Y"), 0.0f);
}

TEST(Input, ASourceMayRemoveItselfAndAFaultingSourceIsLogged) {
  World w;
  Input& input = w.runtime().service<Input>();
  int once = 0;
  // Declared ahead of the source and captured by reference, because the id is known only once
  // add_source has returned. The source first runs in a later step, when id is set.
  int id = 0;
  id = input.add_source([&] {
    ++once;
    // Removes the source while sources are being run, so the service must cope with its list
    // changing during that pass.
    input.remove_source(id);
  });
  input.add_source([] { throw Fault("device gone"); });
  input.add_source([&] { input.press_key(Key::n); });
  w.step(3);
  EXPECT_EQ(once, 1);
  // One line for each of the three frames: a source that faults is logged and stays registered.
  EXPECT_EQ(w.log().count("fault in input source: device gone"), 3u);
  // This source was added after the faulting one. It presses again in each frame, which changes
  // nothing while the key is held.
  EXPECT_TRUE(input.get_key(Key::n)) << "a faulting source does not stop the others";
}

TEST(InputKey, NamesRoundTripAndUnknownNamesAreRefused) {
  // Relies on the Key values running from 0 to kKeyCount - 1 without gaps. Two keys sharing a name
  // would fail here, since parsing can return just one of them.
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    ASSERT_FALSE(key_name(k).empty());
    EXPECT_EQ(parse_key(key_name(k)), k) << key_name(k);
  }
  EXPECT_EQ(parse_key("escape"), Key::escape);
  EXPECT_EQ(parse_key("left_shift"), Key::left_shift);
  // Names are matched with their case, and an unknown or empty name gives no key instead of a
  // default one.
  EXPECT_EQ(parse_key("Escape"), std::nullopt);
  EXPECT_EQ(parse_key(""), std::nullopt);
}

}  // namespace
}  // namespace hollyfen
