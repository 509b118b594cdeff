/*
 * Checks how interface controls keep their numbers in range and pass them on: image fill, slider
 * and scroll bar values, group opacity, and the state that some of them dump. Tests that need
 * objects build them in a World of their own, by hand or from scene JSON, then write a value and
 * read back the field, the anchors it drives or the events it fires. Events wired in a scene reach
 * a small probe behaviour that appends to one global vector, so a test that counts them clears it
 * after loading. Positions are in a 1920 x 1080 space with y up.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using ::testing::ElementsAre;
using testing::World;

// Shared by the tests in this file and not reset between them. A test clears it once its scene has
// loaded, so calls from an earlier test or from loading itself do not count.
std::vector<float> g_levels;

// Receives the "onValueChanged" calls. Scenes find it by the type name "UiLevelProbe" and the
// method by "@probe.Level", so renaming either means editing the JSON strings too.
class UiLevelProbe : public Behaviour {
 public:
  // Gives the HOLLYFEN_COMPONENT line below a field to name.
  int Unused = 0;
  void Level(float v) { g_levels.push_back(v); }
};
HOLLYFEN_COMPONENT(UiLevelProbe, Unused);
HOLLYFEN_OPERATIONS(UiLevelProbe, Level);

// fillAmount reads like a plain float but clamps on simple and compound writes alike: from 0.5, +=
// 0.7 makes 1.2 and stores 1, then -= 2.5 makes -1.5 and stores 0.
TEST(ImageFill, ClampsEveryWriteToZeroToOne) {
  World w;
  auto& image = w.make("Lid").add_component<Image>();
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f) << "a new image is full";
  image.fillAmount = 0.5f;
  EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
  image.fillAmount += 0.7f;
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
  image.fillAmount -= 2.5f;
  EXPECT_FLOAT_EQ(image.fillAmount, 0.0f);
  image.fillAmount = -0.0001f;
  EXPECT_FLOAT_EQ(image.fillAmount, 0.0f);
  image.fillAmount = 0.3f;
  // Not-a-number has no nearest value in the range, and infinity is refused as well rather than
  // clamped to 1. The 0.3 written before has to survive both throws.
  EXPECT_THROW(image.fillAmount = std::numeric_limits<float>::quiet_NaN(), Fault);
  EXPECT_THROW(image.fillAmount += std::numeric_limits<float>::infinity(), Fault);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.3f) << "a refused write keeps the value";

  // An eyelid closing at 0.6 per second of game time stops exactly at 1, so "below 1" ends.
  image.fillAmount = 0.0f;
  // Each pass adds 0.01, so about 100 passes fill the image; the limit of 110 below leaves room
  // for float rounding. The cap of 1000 keeps the test from hanging if the amount ever stuck short
  // of 1.
  int frames = 0;
  while (image.fillAmount < 1.0f && frames < 1000) {
    image.fillAmount += 0.6f / 60.0f;
    ++frames;
  }
  // Compared exactly, because an amount resting just under 1 would keep a "below 1" loop running.
  EXPECT_EQ(image.fillAmount, 1.0f);
  EXPECT_LT(frames, 110);
}

// Loading treats two kinds of bad value differently. A number out of range is accepted and clamped
// (1.5 to 1, -2 to 0, alpha 3 to 1), while a string in a number field or an unknown fill method
// makes the whole load fail.
TEST(ImageFill, SceneValuesAreClampedAndNonNumbersRefused) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "over", "components": [ { "type": "Image", "fillAmount": 1.5, "fillMethod": "vertical", "fillOrigin": 1 } ] },
    { "id": "under", "components": [ { "type": "Image", "fillAmount": -2 } ] },
    { "id": "group", "components": [ { "type": "CanvasGroup", "alpha": 3 } ] } ] })"))
      << w.error_text();
  EXPECT_FLOAT_EQ(w.component<Image>("over")->fillAmount, 1.0f);
  EXPECT_EQ(w.component<Image>("over")->fillMethod, FillMethod::vertical);
  EXPECT_FLOAT_EQ(w.component<Image>("under")->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(w.component<CanvasGroup>("group")->alpha, 1.0f);

  // Each failing scene gets a fresh World, so the error text read below belongs to that one load.
  World bad;
  EXPECT_FALSE(bad.load(
      R"({ "objects": [ { "components": [ { "type": "Image", "fillAmount": "full" } ] } ] })"));
  EXPECT_THAT(bad.error_text(), ::testing::HasSubstr("expected a number from 0 to 1"));
  World bad_method;
  EXPECT_FALSE(bad_method.load(
      R"({ "objects": [ { "components": [ { "type": "Image", "fillMethod": "diagonal" } ] } ] })"));
}

// Origin 0 keeps the left or bottom edge fixed, origin 1 the right or top edge. A quarter of 400
// is 100 wide, so horizontal origin 1 starts at 100 + 400 - 100 = 400. At amount 0 the vertical
// fill shrinks to a rect of no height on the top edge, y 300. The none and radial360 rows get the
// whole rect back although their amounts are 0.25 and 0.5.
TEST(ImageFill, FilledPartGrowsFromItsOrigin) {
  const Rect whole{100, 200, 400, 100};
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect expected;
  };
  const Case cases[] = {
      {FillMethod::none, 0, 0.25f, whole},
      {FillMethod::horizontal, 0, 0.25f, {100, 200, 100, 100}},
      {FillMethod::horizontal, 1, 0.25f, {400, 200, 100, 100}},
      {FillMethod::vertical, 0, 0.5f, {100, 200, 400, 50}},
      {FillMethod::vertical, 1, 0.5f, {100, 250, 400, 50}},
      {FillMethod::vertical, 1, 0.0f, {100, 300, 400, 0}},
      {FillMethod::radial360, 2, 0.5f, whole},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Image::filled_part(whole, c.method, c.origin, c.amount), c.expected)
        << static_cast<int>(c.method) << " origin " << c.origin;
  }
}

// The scene loads even with the bad origin; it is the lint rules that report it. Origin 2 is
// flagged for a horizontal fill while radial360 accepts 3, so the limit depends on the method.
TEST(ImageFill, LintFlagsAnOriginTheMethodDoesNotHave) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "a", "components": [ { "type": "Image", "fillMethod": "horizontal", "fillOrigin": 2 } ] },
    { "id": "b", "components": [ { "type": "Image", "fillMethod": "radial360", "fillOrigin": 3 } ] } ] })"))
      << w.error_text();
  const TypeInfo* info = TypeRegistry::global().find("Image");
  ASSERT_NE(info, nullptr);
  std::vector<LoadError> problems;
  for (const char* id : {"a", "b"}) {
    // Both reports append to the same vector. The last argument is the prefix of the reported
    // pointer, which is how "/a/fillOrigin" tells the flagged object from the other.
    LintReport r(problems, "scene.json", std::string("/") + id);
    for (const auto& rule : info->lint_rules) rule(*w.component<Image>(id), r);
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].pointer, "/a/fillOrigin");
}

struct SliderCase {
  float min, max;
  bool whole;
  float input;
  float expected;
};

// With whole numbers on, the value is rounded first and clamped last. The rows with bounds 0.5 and
// 2.5 pin that order: 0.2 rounds to 0 and is clamped to 0.5, whereas clamping first would give
// 0.5, which rounds up to 1. Likewise 2.6 rounds to 3 and ends at 2.5, so a bound that is not
// whole can still be the result.
TEST(SliderValue, ClampsAndRoundsToWholeNumbers) {
  const SliderCase cases[] = {
      {0, 1, false, 0.5f, 0.5f},
      {0, 1, false, -1, 0},
      {0, 1, false, 7, 1},
      {0, 10, true, 3.4f, 3},
      {0, 10, true, 3.5f, 4},
      {0, 10, true, 10.6f, 10},
      {-5, 5, true, -2.6f, -3},
      {0.5f, 2.5f, true, 2.4f, 2},
      {0.5f, 2.5f, true, 2.6f, 2.5f},
      {0.5f, 2.5f, true, 0.2f, 0.5f},
      {1, 0, false, 0.5f, 0.5f},
      {1, 0, false, 2, 1},  // bounds the wrong way round
      {2, 2, false, 5, 2},
  };
  // One slider serves all rows, so a result must depend on the row's bounds and input, not on the
  // value the previous row left.
  World w;
  auto& s = w.make("S").add_component<Slider>();
  for (const auto& c : cases) {
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.set_value(c.input);
    EXPECT_FLOAT_EQ(s.value, c.expected)
        << "[" << c.min << ", " << c.max << "] whole " << c.whole << " set " << c.input;
  }
  // The last row left both bounds at 2, so this direct write stores a value outside them:
  // set_value clamps, the field does not. The refused call below must leave it as it is.
  s.value = 0.25f;
  EXPECT_THROW(s.set_value(std::numeric_limits<float>::quiet_NaN()), Fault);
  EXPECT_FLOAT_EQ(s.value, 0.25f);
}

// A change runs both wired calls in their listed order: the first gets the new value, the second
// its fixed "arg" of 0.5. Setting 3 twice notifies once, 4 is stored silently, and 12 is clamped
// to 10, which differs from 4 and so notifies again.
TEST(SliderValue, NotifiesChangesWithTheValue) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "probe", "components": [ { "type": "UiLevelProbe" } ] },
    { "id": "s", "components": [ { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 14,
      "onValueChanged": [ { "call": "@probe.Level" }, { "call": "@probe.Level", "arg": 0.5 } ] } ] } ] })"))
      << w.error_text();
  Slider& s = *w.component<Slider>("s");
  EXPECT_FLOAT_EQ(s.value, 10.0f) << "a scene value out of range is brought inside at creation";
  g_levels.clear();
  s.set_value(3.0f);
  s.set_value(3.0f);
  s.set_value_without_notify(4.0f);
  s.set_value(12.0f);
  s.set_value(15.0f);  // clamps to 10 again: no change
  EXPECT_THAT(g_levels, ElementsAre(3.0f, 0.5f, 10.0f, 0.5f));
  EXPECT_FLOAT_EQ(s.normalized_value(), 1.0f);
  s.set_normalized_value(0.25f);
  EXPECT_FLOAT_EQ(s.value, 2.5f);
}

// The parts are placed by anchors, not pixels, so no canvas is needed. Along the axis the fill
// spans from the start to the value and the handle has both anchors on the value; across it both
// run from 0 to 1. top_to_bottom counts from the top, so 0.25 lands at 1 - 0.25 = 0.75.
TEST(SliderValue, FillAndHandleFollowTheValueAlongTheDirection) {
  World w;
  auto& s = w.make("S").add_component<Slider>();
  auto& fill = w.make("Fill").add_component<RectLayout>();
  auto& handle = w.make("Handle").add_component<RectLayout>();
  s.fillRect = &fill;
  s.handleRect = &handle;
  s.set_value(0.3f);
  EXPECT_EQ(fill.anchorMin, glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(fill.anchorMax, glm::vec2(0.3f, 1.0f));
  EXPECT_EQ(handle.anchorMin, glm::vec2(0.3f, 0.0f));
  EXPECT_EQ(handle.anchorMax, glm::vec2(0.3f, 1.0f));
  s.direction = SlideDirection::top_to_bottom;
  s.set_value(0.25f);
  EXPECT_EQ(fill.anchorMin, glm::vec2(0.0f, 0.75f));
  EXPECT_EQ(fill.anchorMax, glm::vec2(1.0f, 1.0f));
  EXPECT_EQ(handle.anchorMin, glm::vec2(0.0f, 0.75f));
}

// With no handle set, the pointer is mapped over the slider's own rect: x 860 is (860 - 760) / 400
// = 0.25 of the way, which gives 25, or 75 with the direction reversed. The coordinate across the
// axis is ignored, so the cases can leave it at 0, outside the rect.
TEST(SliderValue, PointerPositionMapsAlongTheDirection) {
  World w;
  SceneObject& c = w.make("C");
  c.add_component<Canvas>();
  SceneObject& o = w.make("S", &c);
  auto& r = o.add_component<RectLayout>();
  r.sizeDelta = {400.0f, 400.0f};  // x 760..1160, y 340..740
  auto& s = o.add_component<Slider>();
  s.minValue = 0.0f;
  s.maxValue = 100.0f;
  struct Case {
    SlideDirection d;
    glm::vec2 p;
    float expected;
  };
  const Case cases[] = {
      {SlideDirection::left_to_right, {860, 0}, 25},
      {SlideDirection::right_to_left, {860, 0}, 75},
      {SlideDirection::bottom_to_top, {0, 440}, 25},
      {SlideDirection::top_to_bottom, {0, 440}, 75},
      {SlideDirection::left_to_right, {0, 0}, 0},
      {SlideDirection::left_to_right, {5000, 0}, 100},
  };
  for (const auto& k : cases) {
    s.direction = k.d;
    EXPECT_FLOAT_EQ(s.value_at(k.p), k.expected) << static_cast<int>(k.d);
  }
}

// set_slider acts for the player: it moves a Slider or a ScrollBar, selects it and returns whether
// it did. A button is refused, and a slider that is not interactable keeps its value and leaves a
// log line with its path.
TEST(SliderValue, UiSetSliderOnlyMovesWhatThePlayerCouldMove) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "c", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "s", "components": [ { "type": "Slider", "value": 0.5 } ] },
      { "id": "bar", "components": [ { "type": "ScrollBar", "value": 0.2 } ] },
      { "id": "btn", "components": [ { "type": "Button" } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  EXPECT_TRUE(ui.set_slider(*w.by_id("s"), 0.8f));
  EXPECT_FLOAT_EQ(w.component<Slider>("s")->value, 0.8f);
  EXPECT_EQ(ui.current_selection().try_get(), w.by_id("s"));
  EXPECT_TRUE(ui.set_slider(*w.by_id("bar"), 0.9f));
  EXPECT_FLOAT_EQ(w.component<ScrollBar>("bar")->value, 0.9f);
  EXPECT_FALSE(ui.set_slider(*w.by_id("btn"), 0.1f));
  EXPECT_FALSE(ui.click(*w.by_id("s"))) << "a click presses buttons and toggles only";

  w.component<Slider>("s")->interactable = false;
  EXPECT_FALSE(ui.set_slider(*w.by_id("s"), 0.1f));
  EXPECT_FLOAT_EQ(w.component<Slider>("s")->value, 0.8f);
  EXPECT_TRUE(w.log().contains("ui: slide on /c/s ignored: it is not interactable"));
}

// The handle starts at value x (1 - size) and ends one size further: 0.5 x 0.8 = 0.4 to 0.6, later
// 0.25 x 0.8 = 0.2 to 0.4. right_to_left mirrors this, so value 0 puts the handle on the last
// fifth, 0.8 to 1.
TEST(UiScrollBar, ValueStaysInRangeNotifiesAndPlacesTheHandle) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "probe", "components": [ { "type": "UiLevelProbe" } ] },
    { "id": "handle", "components": [ { "type": "RectLayout" } ] },
    { "id": "bar", "components": [ { "type": "ScrollBar", "value": 0.5, "size": 0.2, "handleRect": "@handle",
      "onValueChanged": [ { "call": "@probe.Level" } ] } ] } ] })"))
      << w.error_text();
  ScrollBar& bar = *w.component<ScrollBar>("bar");
  RectLayout& handle = *w.component<RectLayout>("handle");
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.4f);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.6f);
  g_levels.clear();
  // 2 is clamped to 1, so the 1 that follows is no change, and the silent write of 0 adds nothing;
  // two entries remain.
  bar.set_value(2.0f);
  bar.set_value(1.0f);
  bar.set_value_without_notify(0.0f);
  bar.set_value(0.25f);
  EXPECT_THAT(g_levels, ElementsAre(1.0f, 0.25f));
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.2f);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.4f);
  bar.direction = SlideDirection::right_to_left;
  bar.set_value_without_notify(0.0f);
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.8f);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(handle.anchorMin.y, 0.0f);
  EXPECT_FLOAT_EQ(handle.anchorMax.y, 1.0f);
}

// The handle is 0.2 x 1000 = 200 long, so its centre travels from 560 to 1360 and the value is (x
// - 560) / 800, clamped.
TEST(UiScrollBar, PointerCentresTheHandle) {
  World w;
  SceneObject& c = w.make("C");
  c.add_component<Canvas>();
  SceneObject& o = w.make("Bar", &c);
  o.add_component<RectLayout>().sizeDelta = {1000.0f, 40.0f};  // x 460..1460
  auto& bar = o.add_component<ScrollBar>();
  bar.size = 0.2f;
  EXPECT_FLOAT_EQ(bar.value_at({460.0f + 100.0f, 0.0f}), 0.0f) << "handle at the start";
  EXPECT_FLOAT_EQ(bar.value_at({960.0f, 0.0f}), 0.5f);
  EXPECT_FLOAT_EQ(bar.value_at({1460.0f - 100.0f, 0.0f}), 1.0f);
  EXPECT_FLOAT_EQ(bar.value_at({2000.0f, 0.0f}), 1.0f);
  // A size of 1 leaves no travel, and the division above would be by zero. value_at answers with
  // the current value instead.
  bar.size = 1.0f;
  bar.value = 0.3f;
  EXPECT_FLOAT_EQ(bar.value_at({460.0f, 0.0f}), 0.3f) << "a full-length handle cannot move";
}

// effect_at combines the groups on the object and above it: alphas multiply, 0.5 x 0.5 = 0.25, and
// one group that says no is enough to clear a flag. The result is a copy made at the call, so the
// test asks again after each change.
TEST(CanvasGroup, OpacityMultipliesAndPressabilityAndsDownTheTree) {
  World w;
  SceneObject& c = w.make("C");
  c.add_component<Canvas>();
  SceneObject& outer = w.make("Outer", &c);
  auto& g1 = outer.add_component<CanvasGroup>();
  SceneObject& inner = w.make("Inner", &outer);
  auto& g2 = inner.add_component<CanvasGroup>();
  SceneObject& leaf = w.make("Leaf", &inner);
  g1.alpha = 0.5f;
  g2.alpha = 0.5f;
  CanvasGroup::Effect e = CanvasGroup::effect_at(leaf);
  EXPECT_FLOAT_EQ(e.alpha, 0.25f);
  EXPECT_TRUE(e.interactable);
  g2.interactable = false;
  g1.blocksRaycasts = false;
  e = CanvasGroup::effect_at(leaf);
  EXPECT_FALSE(e.interactable);
  EXPECT_FALSE(e.blocks_raycasts);
  EXPECT_TRUE(CanvasGroup::effect_at(outer).interactable) << "a group does not reach upwards";
  g2.set_enabled(false);
  EXPECT_TRUE(CanvasGroup::effect_at(leaf).interactable) << "a switched-off group does nothing";
  EXPECT_FLOAT_EQ(CanvasGroup::effect_at(leaf).alpha, 0.5f);
  EXPECT_FLOAT_EQ(Ui::drawn_alpha(leaf), 0.5f);
  // drawn_alpha takes the canvas into account as well as the groups.
  c.get_component<Canvas>()->set_enabled(false);
  EXPECT_FLOAT_EQ(Ui::drawn_alpha(leaf), 0.0f) << "nothing is drawn on a switched-off canvas";

  // A start cover fading out by 0.02 a step reaches 0 and stays there.
  g1.alpha = 1.0f;
  // Fifty steps of 0.02 make 1; the 51 allowed below covers a float remainder. The step that would
  // pass below 0 is clamped, so the exact comparison holds.
  int steps = 0;
  while (g1.alpha > 0.0f && steps < 100) {
    g1.alpha -= 0.02f;
    ++steps;
  }
  EXPECT_EQ(g1.alpha, 0.0f);
  EXPECT_LE(steps, 51);
}

// The button's rect is 200 x 100 around the canvas centre (960, 540), so it starts at 860, 490.
// The image's effective alpha is its own 0.5 times the group's 0.5.
TEST(TextAndImageDump, StateDumpsAddRectVisibilityAndPressability) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "c", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "g", "components": [ { "type": "CanvasGroup", "alpha": 0.5 } ], "children": [
        { "id": "btn", "components": [ { "type": "RectLayout", "sizeDelta": [200, 100] },
          { "type": "Image", "color": [1, 1, 1, 0.5] }, { "type": "Button", "interactable": false },
          { "type": "Text", "text": "Buy" } ] },
        { "id": "t", "components": [ { "type": "Toggle" } ] },
        { "id": "s", "components": [ { "type": "Slider", "value": 0.25 } ] } ] } ] } ] })"))
      << w.error_text();
  // dump_state adds to the object it is handed, so each call starts from an empty one. A dump is a
  // snapshot and is taken again after each change below.
  auto dump = [](const Component& c) {
    nlohmann::json out = nlohmann::json::object();
    c.dump_state(out);
    return out;
  };
  const auto image = dump(*w.component<Image>("btn"));
  EXPECT_EQ(image["rect"], nlohmann::json::array({860.0, 490.0, 200.0, 100.0}));
  EXPECT_EQ(image["visible"], true);
  EXPECT_FLOAT_EQ(image["effective_alpha"].get<float>(), 0.25f);
  const auto text = dump(*w.component<Text>("btn"));
  EXPECT_EQ(text["visible"], true);
  EXPECT_EQ(dump(*w.component<Button>("btn"))["pressable"], false);
  EXPECT_EQ(dump(*w.component<Toggle>("t"))["pressable"], true);
  EXPECT_FLOAT_EQ(dump(*w.component<Slider>("s"))["normalized_value"].get<float>(), 0.25f);
  EXPECT_FLOAT_EQ(dump(*w.component<CanvasGroup>("g"))["effective_alpha"].get<float>(), 0.5f);

  w.component<Text>("btn")->text.clear();
  EXPECT_EQ(dump(*w.component<Text>("btn"))["visible"], false) << "an empty text draws nothing";
  // The image itself is untouched; an inactive ancestor is enough to hide it.
  w.by_id("g")->set_active(false);
  EXPECT_EQ(dump(*w.component<Image>("btn"))["visible"], false);
}

}  // namespace
}  // namespace hollyfen
