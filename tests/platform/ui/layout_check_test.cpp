// Overlays (the ads) in the hit-tested interface, and the check that finds pressable elements
// a player could not press.
#include "platform/ui/layout_check.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// Reference pixels, y up, 1920 x 1080:
//   top      x 910..1010, y 1000..1060 (under a top strip overlay of 100 window px at 1080)
//   free     x 100..300,  y 100..200
//   half     x 600..800,  y 100..200, with "lid" (an image) over its right half
//   hidden   x 1000..1200, y 100..200, with "sheet" (an image) over all of it
//   outside  x 1850..2050, y 500..600 (its right part beyond the canvas)
const char* kScene = R"({ "objects": [
  { "id": "main", "name": "Main", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "top", "name": "Top", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [910, 1000], "sizeDelta": [100, 60] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "free", "name": "Free", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [100, 100], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "half", "name": "Half", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [600, 100], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "lid", "name": "Lid", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [700, 100], "sizeDelta": [100, 100] },
      { "type": "Image" } ] },
    { "id": "hidden", "name": "Hidden", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [1000, 100], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "sheet", "name": "Sheet", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [990, 90], "sizeDelta": [220, 120] },
      { "type": "Image" } ] },
    { "id": "outside", "name": "Outside", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [1850, 500], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] } ] } ] })";

struct Overlaid {
  World w;
  Ui& ui = w.runtime().service<Ui>();
  explicit Overlaid(bool strip = true) {
    EXPECT_TRUE(w.load(kScene)) << w.error_text();
    if (strip) {
      // A strip over the top of the window: 100 window pixels of every 1080, full width.
      ui.set_overlay_source([](int width, int height) {
        const float h = 100.0f * static_cast<float>(height) / 1080.0f;
        return std::vector<ScreenOverlay>{{"strip", 0.0f, 0.0f, static_cast<float>(width), h}};
      });
    }
  }
  std::vector<std::string> problems(int width, int height) {
    std::vector<std::string> out;
    for (const LayoutProblem& p : layout_problems(ui, width, height))
      out.push_back(p.element + " " + p.what);
    return out;
  }
};

TEST(UiOverlay, APointOnAnOverlayHitsNothingAndAPressThereDoesNotReachTheButton) {
  Overlaid o;
  const glm::vec2 top_centre{960.0f, 1030.0f};
  EXPECT_EQ(o.ui.hit_test(top_centre), nullptr);
  EXPECT_EQ(o.ui.hit_test_below_overlays(Ui::to_window(top_centre, 1920, 1080), 1920, 1080),
            o.w.by_id("top"));
  EXPECT_FALSE(o.ui.pointer_down(top_centre));
  EXPECT_FALSE(o.ui.pointer_up(top_centre));
  const auto at = o.ui.overlay_at({960.0f, 20.0f}, 1920, 1080);
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(at->name, "strip");
  EXPECT_EQ(o.ui.hit_test({200.0f, 150.0f}), o.w.by_id("free")) << "outside the overlay";
}

TEST(UiOverlay, ReachableFollowsTheOverlayAtTheDevicesScreenSize) {
  Overlaid o;
  auto reachable = [&](const std::string& id) {
    for (const PressableInfo& p : o.ui.visible_pressables()) {
      if (p.object.try_get() == o.w.by_id(id)) return p.reachable;
    }
    ADD_FAILURE() << id << " not listed";
    return false;
  };
  EXPECT_FALSE(reachable("top"));
  EXPECT_TRUE(reachable("free"));
  // On a 4:3 screen the canvas sits between bars: the strip now lies over the bar above it.
  o.w.runtime().device().set_screen_size(1440, 1080);
  EXPECT_TRUE(reachable("top"));
}

TEST(LayoutCheck, ReportsWhatAPlayerCouldNotPressAndLeavesWhatIsHiddenWhole) {
  Overlaid o;
  const std::vector<std::string> wide = o.problems(1920, 1080);
  EXPECT_EQ(wide,
            (std::vector<std::string>{"top is covered by the strip",
                                      "half is partly covered by an element that takes no presses",
                                      "outside lies off screen"}));
  // At 4:3 the strip covers only the bar above the canvas.
  const std::vector<std::string> narrow = o.problems(1440, 1080);
  EXPECT_EQ(narrow,
            (std::vector<std::string>{"half is partly covered by an element that takes no presses",
                                      "outside lies off screen"}));
}

TEST(LayoutCheck, NamesTheButtonThatLiesOverAnotherAndSkipsEverythingUnderAFullScreenAd) {
  Overlaid o(false);
  // Turn the lid into a button: the check names it.
  o.w.by_id("lid")->add_component<Button>();
  const auto p = o.problems(1920, 1080);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], "half is partly covered by lid");
  o.ui.set_overlay_source([](int width, int height) {
    return std::vector<ScreenOverlay>{
        {"full-screen ad", 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}};
  });
  EXPECT_TRUE(o.problems(1920, 1080).empty()) << "it goes away by itself";
}

// Texts over buttons (reference pixels, y up): each button is 200 x 100 at y 100..200.
//   written   x 100..300: a text of its own (takes taps) whose letters run over all of it
//   labelled  x 500..700: a text that takes no taps, written over its lower half
//   short     x 900..1100: a tall text box over it, but its one short word sits far above it
//   panelled  x 1300..1500: under an opaque panel, with the panel's title over it
const char* kTexts = R"({ "objects": [
  { "id": "main", "name": "Main", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "written", "name": "Written", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [100, 100], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "words", "name": "Words", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [80, 60], "sizeDelta": [240, 180] },
      { "type": "Text", "text": "Thank you for playing with the family all the way", "fontSize": 40 } ] },
    { "id": "labelled", "name": "Labelled", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [500, 100], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "caption", "name": "Caption", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [480, 100], "sizeDelta": [240, 50] },
      { "type": "Text", "text": "Caption", "fontSize": 40, "raycastTarget": false } ] },
    { "id": "short", "name": "Short", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [900, 100], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "note", "name": "Note", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [880, 80], "sizeDelta": [240, 600] },
      { "type": "Text", "text": "Hi", "fontSize": 40, "alignment": "upper_center",
        "raycastTarget": false } ] },
    { "id": "panelled", "name": "Panelled", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [1300, 100], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "panel", "name": "Panel", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [1250, 50], "sizeDelta": [300, 300] },
      { "type": "Image" } ], "children": [
      { "id": "title", "name": "Title", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Text", "text": "A panel title long enough to cover", "fontSize": 40 } ] } ] } ] } ] })";

TEST(LayoutCheck, ReportsButtonsWithLettersOverThemButNotUnderAPanelOrBesideTheWords) {
  World w;
  ASSERT_TRUE(w.load(kTexts)) << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
    std::vector<std::string> got;
    for (const LayoutProblem& p : layout_problems(ui, width, height))
      got.push_back(p.element + " " + p.what);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "written is covered by the text of words, which takes its taps",
                       "labelled is drawn over by the text of caption"}))
        << width << "x" << height;
  }
}

}  // namespace
}  // namespace hollyfen
