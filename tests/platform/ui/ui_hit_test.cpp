/*
 * Checks how a point on the screen finds a control, and what a player sees and can press there. A
 * window pixel (y down) is scaled and centred into reference pixels (y up), and the topmost
 * element at that point decides: a control takes the hit, while a blocking image ends it with
 * none. The tests ask Ui for hits, visible pressables and the draw list, then drive presses, moves
 * and releases. Several share kHitScene, so moving one of its elements means updating the hit
 * table and the coordinates in later tests.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using ::testing::ElementsAre;
using testing::World;

// Reference pixels, y up, on 1920 x 1080 canvases:
//   under   a full-screen button on a canvas drawn below the main one (sortingOrder -1)
//   left    x 460..660,   y 490..590
//   a       x 810..1110,  y 440..640
//   b       x 910..1210,  y 440..640   (a later sibling: over a)
//   upper   x 860..1060,  y 970..1070  (anchored to the top edge)
//   shaded  x 360..560,   y 140..240, with an image "shade" drawn over its right half
//   glassed x 1360..1560, y 140..240, with a non-raycast image "glass" over it
//   ghosted x 1360..1560, y 790..890, with an image over it inside a group that lets hits through
//   labelled x 160..360,  y 790..890, its child label covers it
//   top     x 1110..1210, y 500..600, on a canvas with sortingOrder 5 (over b)
const char* kHitScene = R"({ "objects": [
  { "id": "main", "name": "Main", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "left", "name": "Left", "components": [
      { "type": "RectLayout", "anchoredPosition": [-400, 0], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "a", "name": "A", "components": [
      { "type": "RectLayout", "sizeDelta": [300, 200] }, { "type": "Image" }, { "type": "Button" } ] },
    { "id": "b", "name": "B", "components": [
      { "type": "RectLayout", "anchoredPosition": [100, 0], "sizeDelta": [300, 200] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "upper", "name": "Upper", "components": [
      { "type": "RectLayout", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -10], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "shaded", "name": "Shaded", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [360, 140], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "shade", "name": "Shade", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [460, 140], "sizeDelta": [100, 100] },
      { "type": "Image", "color": [0, 0, 0, 0] } ] },
    { "id": "glassed", "name": "Glassed", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [1360, 140], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "glass", "name": "Glass", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [1360, 140], "sizeDelta": [200, 100] },
      { "type": "Image", "raycastTarget": false } ] },
    { "id": "ghosted", "name": "Ghosted", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [1360, 790], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ] },
    { "id": "ghostGroup", "name": "GhostGroup", "components": [
      { "type": "CanvasGroup", "blocksRaycasts": false } ], "children": [
      { "id": "ghost", "name": "Ghost", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [1360, 790], "sizeDelta": [200, 100] },
        { "type": "Image" } ] } ] },
    { "id": "labelled", "name": "Labelled", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [160, 790], "sizeDelta": [200, 100] },
      { "type": "Image" }, { "type": "Button" } ], "children": [
      { "id": "label", "name": "Label", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Text", "text": "Play" } ] } ] } ] },
  { "id": "back", "name": "Back", "components": [ { "type": "Canvas", "sortingOrder": -1 } ], "children": [
    { "id": "under", "name": "Under", "components": [
      { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image" }, { "type": "Button" } ] } ] },
  { "id": "front", "name": "Front", "components": [ { "type": "Canvas", "sortingOrder": 5 } ], "children": [
    { "id": "top", "name": "Top", "components": [
      { "type": "RectLayout", "anchoredPosition": [200, 10], "sizeDelta": [100, 100] },
      { "type": "Button" } ] } ] } ] })";

// One click in a window of a given size and the id it should reach. The name becomes part of a
// test name, so it has to be unique and made of letters, digits and underscores.
struct HitCase {
  const char* name;
  int w, h;
  glm::vec2 window;      // window pixels, y down
  const char* expected;  // id, or "" for nothing
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of HitCase. Without it a row would be shown as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class UiHitTable : public ::testing::TestWithParam<HitCase> {};

// Covers the whole way from window pixel to object, scaling included. The scene is loaded anew for
// each row, so rows cannot affect one another.
TEST_P(UiHitTable, LastDrawnPressableUnderThePointWins) {
  const HitCase& c = GetParam();
  World w;
  ASSERT_TRUE(w.load(kHitScene)) << w.error_text();
  SceneObject* hit = w.runtime().service<Ui>().hit_test_window(c.window, c.w, c.h);
  // No hit comes back as a null pointer; it is turned into the empty string the table uses for
  // "nothing".
  const std::string got = hit ? hit->id() : std::string();
  EXPECT_EQ(got, c.expected) << "window " << c.w << "x" << c.h << " at " << c.window.x << ","
                             << c.window.y;
}

// Worked through for big_window_left: the scale is the smaller of 4000 / 1920 and 2160 / 1080, so
// 2, and the canvas is 3840 wide between bars of 80. x is (1200 - 80) / 2 = 560 and y is 1080 -
// 1080 / 2 = 540, inside "left". image_on_top_blocks lands at (500, 180) on the shade and expects
// nothing, not even "under" on the canvas behind, because a blocking image ends the search across
// canvases. The shade blocks although its own colour is fully transparent.
const HitCase kHitCases[] = {
    // Same size as the reference: only y flips.
    HitCase{"left", 1920, 1080, {560, 540}, "left"},
    HitCase{"overlap_later_sibling_on_top", 1920, 1080, {960, 540}, "b"},
    HitCase{"overlap_only_a", 1920, 1080, {850, 540}, "a"},
    HitCase{"higher_sorting_order_on_top", 1920, 1080, {1150, 540}, "top"},
    HitCase{"lower_canvas_below_everything", 1920, 1080, {100, 100}, "under"},
    HitCase{"top_edge_is_y_up", 1920, 1080, {960, 50}, "upper"},
    HitCase{"bottom_of_window_is_not_top", 1920, 1080, {960, 1030}, "under"},
    HitCase{"image_on_top_blocks", 1920, 1080, {500, 900}, ""},
    HitCase{"beside_the_blocking_image", 1920, 1080, {400, 900}, "shaded"},
    HitCase{"non_raycast_image_lets_through", 1920, 1080, {1460, 900}, "glassed"},
    HitCase{"group_without_blocking_lets_through", 1920, 1080, {1460, 240}, "ghosted"},
    HitCase{"label_passes_hit_to_its_button", 1920, 1080, {260, 240}, "labelled"},
    // Left and bottom edges are inside, right and top edges outside.
    HitCase{"left_edge_inside", 1920, 1080, {460, 540}, "left"},
    HitCase{"right_edge_outside", 1920, 1080, {660, 540}, "under"},
    // Half size: every coordinate halves.
    HitCase{"half_window", 960, 540, {280, 270}, "left"},
    HitCase{"half_window_overlap", 960, 540, {480, 270}, "b"},
    // Wider window: bars left and right (scale 1, bars of 960 px).
    HitCase{"wide_window_centre", 3840, 1080, {1920, 540}, "b"},
    HitCase{"wide_window_bar", 3840, 1080, {100, 540}, ""},
    HitCase{"wide_window_left", 3840, 1080, {960 + 560, 540}, "left"},
    // Taller window: bars above and below (scale 1, bars of 540 px).
    HitCase{"tall_window_centre", 1920, 2160, {960, 1080}, "b"},
    HitCase{"tall_window_bar", 1920, 2160, {960, 100}, ""},
    HitCase{"tall_window_upper", 1920, 2160, {960, 540 + 50}, "upper"},
    // A phone in landscape, 2340 x 1080: scale 1, bars of 210 px.
    HitCase{"phone_left", 2340, 1080, {210 + 560, 540}, "left"},
    // Scale 2 with bars: 4000 x 2160 -> scale 2, bars of 80 px.
    HitCase{"big_window_left", 4000, 2160, {80 + 1120, 1080}, "left"},
    HitCase{"no_window_area", 0, 0, {0, 0}, ""}};

// The lambda puts the row's name in place of the default running number, so a failure says which
// case broke.
INSTANTIATE_TEST_SUITE_P(Ui, UiHitTable, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The batch call has to agree with the single-point answers in the table, the 0 x 0 window
// included, where the point must come back as null.
TEST(UiHitTest, ManyPointsAtOnceAnswerAsOneAtATime) {
  World w;
  ASSERT_TRUE(w.load(kHitScene)) << w.error_text();
  const Ui& ui = w.runtime().service<Ui>();
  // Every point of the table that shares a window size, in one call.
  for (const HitCase& size : kHitCases) {
    // Points and cases grow in step, so index i of the result belongs to row i. A size shared by
    // several rows is asked again for each of them; on an unchanged scene the answers must repeat.
    std::vector<glm::vec2> points;
    std::vector<const HitCase*> cases;
    for (const HitCase& c : kHitCases) {
      if (c.w == size.w && c.h == size.h) {
        points.push_back(c.window);
        cases.push_back(&c);
      }
    }
    const auto hits = ui.hit_test_below_overlays(points, size.w, size.h);
    // An assert rather than an expect, since the loop below uses positions in hits to index cases.
    ASSERT_EQ(hits.size(), points.size());
    for (size_t i = 0; i < hits.size(); ++i) {
      EXPECT_EQ(hits[i] ? hits[i]->id() : std::string(), cases[i]->expected) << cases[i]->name;
    }
  }
  // No points is a valid request and gives an empty result.
  EXPECT_TRUE(ui.hit_test_below_overlays(std::vector<glm::vec2>{}, 1920, 1080).empty());
}

// The window point has y down, the reference point y up. The reference point may lie off the
// canvas, such as x -960 for a pixel inside a side bar.
struct ScaleCase {
  int w, h;
  glm::vec2 window;
  glm::vec2 reference;
};

// For 1280 x 1024 the smaller ratio wins, 1280 / 1920 = 2/3 against 1024 / 1080, so the canvas
// takes 1280 x 720 and (1024 - 720) / 2 = 152 px remain above and below. Window point (640, 512)
// then gives x = 640 / (2/3) = 960 and y = 1080 - (512 - 152) / (2/3) = 540.
TEST(UiScaling, WindowToReferenceFitsAndCentres) {
  const ScaleCase cases[] = {
      {1920, 1080, {0, 0}, {0, 1080}},        // top-left corner of the window
      {1920, 1080, {1920, 1080}, {1920, 0}},  // bottom-right
      {960, 540, {480, 270}, {960, 540}},
      {3840, 1080, {960, 0}, {0, 1080}},    // the canvas starts after a 960 px bar
      {3840, 1080, {0, 540}, {-960, 540}},  // inside the bar: off the canvas
      {1920, 2160, {0, 540}, {0, 1080}},
      {1280, 1024, {0, 152}, {0, 1080}},  // scale 2/3, bars of 152 px above and below
      {1280, 1024, {640, 512}, {960, 540}},
  };
  for (const auto& c : cases) {
    const glm::vec2 r = Ui::to_reference(c.window, c.w, c.h);
    EXPECT_NEAR(r.x, c.reference.x, 1e-3f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.y, c.reference.y, 1e-3f) << c.w << "x" << c.h;
    // The way back must restore the pixel for points in a bar too, which works because
    // to_reference does not clamp to the canvas.
    const glm::vec2 back = Ui::to_window(r, c.w, c.h);
    EXPECT_NEAR(back.x, c.window.x, 1e-3f);
    EXPECT_NEAR(back.y, c.window.y, 1e-3f);
  }
  EXPECT_FLOAT_EQ(Ui::window_scale(1280, 1024), 1280.0f / 1920.0f);
  // A window with a zero or negative side has no usable scale. The answer is not-a-number, which
  // cannot be mistaken for a real position as (0, 0), a canvas corner, could be.
  EXPECT_TRUE(std::isnan(Ui::to_reference({10, 10}, 0, 100).x));
  EXPECT_TRUE(std::isnan(Ui::to_reference({10, 10}, 100, -1).y));
  // Another reference resolution.
  const glm::vec2 r = Ui::to_reference({400, 300}, 800, 600, {1600, 1200});
  // 800 x 600 against 1600 x 1200 is scale 0.5 with no bars: x = 400 / 0.5 = 800, y = 1200 - 300 /
  // 0.5 = 600.
  EXPECT_NEAR(r.x, 800.0f, 1e-3f);
  EXPECT_NEAR(r.y, 600.0f, 1e-3f);
}

// hit_test takes its point on the common 1920 x 1080 reference and converts it for a canvas that
// has another one, so callers need not know the resolution of each canvas.
TEST(UiHitTest, CanvasWithItsOwnReferenceResolutionSeesThePointScaled) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "small", "components": [ { "type": "Canvas", "referenceResolution": [960, 540] } ], "children": [
      { "id": "corner", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "sizeDelta": [100, 100] }, { "type": "Button" } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  // 150 px on a 1920-wide reference is 75 px on a 960-wide one: inside the corner button.
  EXPECT_EQ(ui.hit_test({150, 150}), w.by_id("corner"));
  // 250 halves to 125, past the button's width of 100, and no other element is there to take the
  // hit.
  EXPECT_EQ(ui.hit_test({250, 150}), nullptr);
  // The same spot reached from the window: at scale 0.5, pixel (75, 465) becomes (150, 1080 - 930)
  // = (150, 150) on the common reference.
  EXPECT_EQ(ui.hit_test_window({75, 540 - 75}, 960, 540), w.by_id("corner"));
}

// The steps build on one another and peel layers off a single point: first b, then a, then the
// whole main canvas, until the button on the back canvas is reached.
TEST(UiHitTest, HiddenOrSwitchedOffThingsNeitherBlockNorTakeHits) {
  World w;
  ASSERT_TRUE(w.load(kHitScene)) << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  const glm::vec2 over_b{960, 540};
  ASSERT_EQ(ui.hit_test(over_b), w.by_id("b"));

  w.by_id("b")->set_active(false);
  EXPECT_EQ(ui.hit_test(over_b), w.by_id("a"));
  w.component<Button>("a")->interactable = false;
  EXPECT_EQ(ui.hit_test(over_b), nullptr) << "a button that cannot be pressed still covers";
  // With a merely not interactable, the point found nothing. Switching off its canvas removes a as
  // a cover as well, so the hit falls through to "under".
  w.component<Canvas>("main")->set_enabled(false);
  EXPECT_EQ(ui.hit_test(over_b), w.by_id("under"));
  // Needed for the last check, because "shaded" and "shade" both sit on the main canvas.
  w.component<Canvas>("main")->set_enabled(true);

  w.component<Image>("shade")->set_enabled(false);
  EXPECT_EQ(ui.hit_test({500, 180}), w.by_id("shaded")) << "a switched-off image does not block";
}

// "fade" is the later sibling, so it lies over the button. The group sits on the same object as
// the image and applies to it too: at alpha 0 the image no longer blocks. This differs from the
// shade in kHitScene, where the image's own colour has alpha 0 and it still blocks.
TEST(UiHitTest, FullyTransparentGroupHidesItsSubtreeFromThePointer) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "c", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "btn", "components": [ { "type": "RectLayout" }, { "type": "Image" }, { "type": "Button" } ] },
      { "id": "fade", "components": [
        { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "color": [0, 0, 0, 1] }, { "type": "CanvasGroup", "alpha": 0 } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  EXPECT_EQ(ui.hit_test({960, 540}), w.by_id("btn"));
  w.component<CanvasGroup>("fade")->alpha = 0.5f;
  EXPECT_EQ(ui.hit_test({960, 540}), nullptr) << "a visible fade image over the screen blocks";
}

// The list follows the drawing order, canvases by sortingOrder -1, 0 and 5. A covered control
// stays in the list with reachable false, while "glassed", which is not interactable, is left out
// altogether. The centre of "shaded" is at x 360 + 100 = 460, exactly on the left edge of the
// shade; that edge counts as inside, so it is covered.
TEST(UiVisiblePressables, ListsWhatAPlayerCouldPressWithLabelsAndCover) {
  World w;
  ASSERT_TRUE(w.load(kHitScene)) << w.error_text();
  w.component<Button>("glassed")->interactable = false;
  Ui& ui = w.runtime().service<Ui>();
  std::vector<std::string> ids;
  for (const auto& p : ui.visible_pressables()) {
    ids.push_back(p.object->id() + (p.reachable ? "" : " (covered)") +
                  (p.label.empty() ? "" : " [" + p.label + "]"));
  }
  // Drawing order; a's centre lies under b, under's centre under b, shaded's under the shade.
  EXPECT_THAT(ids, ElementsAre("under (covered)", "left", "a (covered)", "b", "upper",
                               "shaded (covered)", "ghosted", "labelled [Play]", "top"));
  // Index 1 is "left", after "under" from the back canvas. Its centre is at x 960 - 400 = 560 and
  // y 540, so the rect starts at 560 - 100 = 460 and 540 - 50 = 490.
  const auto all = ui.visible_pressables();
  EXPECT_EQ(all[1].rect, (Rect{460, 490, 200, 100}));
  EXPECT_EQ(all[1].kind, PressableInfo::Kind::button);
}

// The element's own text comes first, then its children depth first, so "Go" inside "row" wins
// over "Later" although it sits one level deeper. A text is passed over while it is empty, its
// component is disabled or its object is inactive.
TEST(UiVisiblePressables, TheLabelIsTheFirstTextShownOnTheElementOrBelowIt) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "c", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "btn", "components": [ { "type": "RectLayout" }, { "type": "Button" },
                                     { "type": "Text", "text": "" } ], "children": [
        { "id": "hidden", "active": false, "components": [ { "type": "Text", "text": "Hidden" } ] },
        { "id": "off", "components": [ { "type": "Text", "text": "Off", "enabled": false } ] },
        { "id": "row", "children": [
          { "id": "go", "components": [ { "type": "Text", "text": "Go" } ] } ] },
        { "id": "later", "components": [ { "type": "Text", "text": "Later" } ] } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  // Guards the [0] in the checks below. They call visible_pressables again after each change,
  // because a list already returned does not follow the scene.
  ASSERT_EQ(ui.visible_pressables().size(), 1u);
  EXPECT_EQ(ui.visible_pressables()[0].label, "Go") << "depth first, past empty, off and hidden";
  w.by_id("hidden")->set_active(true);
  EXPECT_EQ(ui.visible_pressables()[0].label, "Hidden");
  w.component<Text>("btn")->text = "Own";
  EXPECT_EQ(ui.visible_pressables()[0].label, "Own");
}

// Being listed does not require being on the canvas; reachable tells the two apart. The centre of
// "away" is at x 960 - 1380 = -420, while that of "edge" is at 960 - 960 = 0, right on the canvas
// border.
TEST(UiVisiblePressables, OffCanvasElementIsListedButNotReachable) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "c", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "away", "components": [ { "type": "RectLayout", "anchoredPosition": [-1380, 0] },
        { "type": "Button" } ] },
      { "id": "edge", "components": [ { "type": "RectLayout", "anchoredPosition": [-960, 0] },
        { "type": "Toggle" } ] } ] } ] })"))
      << w.error_text();
  const auto list = w.runtime().service<Ui>().visible_pressables();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0].reachable) << "flying in from the left, still off screen";
  EXPECT_TRUE(list[1].reachable) << "half on screen: its on-screen half can be pressed";
  EXPECT_EQ(list[1].kind, PressableInfo::Kind::toggle);
}

// The hud comes first in the JSON but is drawn last, since its sortingOrder is 2 against the
// menu's 0. The indexes used below follow the order of ids that is checked first, so adding a
// drawn element to the scene shifts them.
TEST(UiDrawList, CanvasAndHierarchyOrderWithGroupOpacityAndButtonTints) {
  World w;
  // The assets are set before the scene loads, because its images name the sprites "panel" and
  // "tick".
  w.set_assets(
      {{"sprites", {{"panel", nlohmann::json::object()}, {"tick", nlohmann::json::object()}}}});
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "hud", "components": [ { "type": "Canvas", "sortingOrder": 2 } ], "children": [
      { "id": "hudImage", "components": [ { "type": "Image", "color": [1, 0, 0, 1], "raycastTarget": false } ] } ] },
    { "id": "menu", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "panel", "components": [ { "type": "Image", "sprite": "panel" },
                                       { "type": "CanvasGroup", "alpha": 0.5 } ], "children": [
        { "id": "ok", "components": [ { "type": "RectLayout", "anchoredPosition": [-300, 200] },
                                      { "type": "Image", "color": [1, 1, 1, 0.8] },
                                      { "type": "Button" } ], "children": [
          { "id": "okText", "components": [ { "type": "Text", "text": "OK", "fontSize": 40,
            "alignment": "middle_center" } ] } ] },
        { "id": "off", "components": [ { "type": "RectLayout", "anchoredPosition": [0, 200] }, { "type": "Image" },
                                       { "type": "Button", "interactable": false } ] },
        { "id": "sound", "components": [ { "type": "RectLayout", "anchoredPosition": [300, 200] }, { "type": "Image" },
                                         { "type": "Toggle", "isOn": false, "graphic": "@tick" } ], "children": [
          { "id": "tick", "components": [ { "type": "Image", "sprite": "tick" } ] } ] },
        { "id": "bar", "components": [ { "type": "RectLayout", "anchoredPosition": [0, -200], "sizeDelta": [400, 20] },
          { "type": "Image", "fillMethod": "horizontal", "fillAmount": 0.25 } ] },
        { "id": "empty", "components": [ { "type": "RectLayout", "anchoredPosition": [0, -400] },
                                         { "type": "Image", "fillMethod": "vertical", "fillAmount": 0 } ] },
        { "id": "clear", "components": [ { "type": "RectLayout", "anchoredPosition": [0, -400] },
                                         { "type": "Image", "color": [1, 1, 1, 0] } ] },
        { "id": "blank", "components": [ { "type": "RectLayout", "anchoredPosition": [0, -400] },
                                         { "type": "Text" } ] } ] },
      { "id": "hiddenGroup", "components": [ { "type": "CanvasGroup", "alpha": 0 } ], "children": [
        { "id": "hiddenImage", "components": [ { "type": "Image" } ] } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  // Builds the draw list afresh on each call, so it can be used again after the press and the
  // toggle change.
  auto ids = [&] {
    std::vector<std::string> out;
    for (const auto& d : ui.draw_list()) out.push_back(d.object->id());
    return out;
  };
  EXPECT_THAT(ids(), ElementsAre("panel", "ok", "okText", "off", "sound", "bar", "hudImage"))
      << "the menu canvas (order 0) first; the tick of a toggle that is off, an empty fill, a "
         "transparent image, an empty text and a transparent group draw nothing";

  // A snapshot from before the press. Colours in it are final: the image's own colour, the
  // button's tint and the group's opacity are already multiplied together.
  const auto list = ui.draw_list();
  EXPECT_EQ(list[0].sprite, "panel");
  EXPECT_FLOAT_EQ(list[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list[1].color.a, 0.4f) << "own alpha 0.8 x group 0.5";
  EXPECT_FLOAT_EQ(list[1].color.r, 1.0f) << "normal tint";
  EXPECT_EQ(list[2].kind, DrawItem::Kind::text);
  EXPECT_EQ(list[2].text, "OK");
  EXPECT_EQ(list[2].font_size, 40);
  EXPECT_EQ(list[2].alignment, TextAlignment::middle_center);
  EXPECT_EQ(list[2].rect, list[1].rect) << "a text without layout fills its parent";
  EXPECT_FLOAT_EQ(list[3].color.r, 0.78f) << "disabled tint";
  EXPECT_FLOAT_EQ(list[3].color.a, 0.25f) << "disabled alpha 0.5 x group 0.5";
  EXPECT_EQ(list[5].fill_method, FillMethod::horizontal);
  // The bar's centre is (960, 540 - 200), so its 400 x 20 rect starts at 760, 330. A quarter of
  // 400 leaves 100 of the width.
  EXPECT_EQ(list[5].fill_rect, (Rect{760, 330, 100, 20}));
  // The hud image has no RectLayout and sits directly under its canvas, so it takes the full
  // canvas area.
  EXPECT_EQ(list[6].rect, (Rect{0, 0, 1920, 1080}));

  // Holding the OK button down shows its pressed tint; switching the toggle on shows the tick.
  ASSERT_TRUE(ui.pointer_down({660, 740})) << "the label passes the press to OK";
  w.component<Toggle>("sound")->set_is_on(true);
  EXPECT_THAT(ids(),
              ElementsAre("panel", "ok", "okText", "off", "sound", "tick", "bar", "hudImage"));
  // OK is still at index 1, as the tick was added after "sound", further down the list.
  EXPECT_FLOAT_EQ(ui.draw_list()[1].color.g, 0.78f);
}

// The press remembers what it hit and the release decides: a click needs the same object under the
// pointer both times. (560, 540) and (600, 520) are both inside "left", so moving a little in
// between does no harm.
TEST(UiPointer, PressAndReleaseOverTheSameButtonClicks) {
  World w;
  ASSERT_TRUE(w.load(kHitScene)) << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  int left = 0;
  w.component<Button>("left")->onClick.add_listener([&] { ++left; });

  EXPECT_TRUE(ui.pointer_down({560, 540}));
  EXPECT_EQ(ui.held(), w.by_id("left"));
  EXPECT_EQ(left, 0) << "nothing happens until the pointer is let go";
  EXPECT_TRUE(ui.pointer_up({600, 520}));
  EXPECT_EQ(left, 1);
  EXPECT_EQ(ui.current_selection().try_get(), w.by_id("left"));

  EXPECT_TRUE(ui.pointer_down({560, 540}));
  // (960, 540) lies on b, so neither button is clicked, and the counter checked next stays at 1.
  EXPECT_FALSE(ui.pointer_up({960, 540})) << "let go over another button: no click";
  EXPECT_EQ(left, 1);

  // (500, 180) is on the shade. Although it blocks, it is no control, so the press counts as one
  // on nothing.
  EXPECT_FALSE(ui.pointer_down({500, 180})) << "pressing the shade reaches nothing";
  EXPECT_FALSE(ui.current_selection()) << "pressing on nothing drops the selection";
}

// With a handle set, the pointer is mapped over the handle's parent, not over the slider's rect.
// "area" is 400 - 40 = 360 wide and starts at 780, so x 870 gives 90 / 360 = 0.25; over the
// slider's own rect it would be 110 / 400 = 0.275.
TEST(UiPointer, DraggingASliderFollowsThePointerAndReleaseRunsOnRelease) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "c", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "slider", "components": [ { "type": "RectLayout", "sizeDelta": [400, 40] },
        { "type": "Slider", "value": 0.5, "handleRect": "@handle" } ], "children": [
        { "id": "area", "components": [ { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "sizeDelta": [-40, 0] } ], "children": [
          { "id": "handle", "components": [ { "type": "RectLayout", "sizeDelta": [40, 0] },
                                            { "type": "Image" } ] } ] } ] } ] } ] })"))
      << w.error_text();
  Ui& ui = w.runtime().service<Ui>();
  Slider& s = *w.component<Slider>("slider");
  std::vector<float> changes;
  int releases = 0;
  // The listener gets no argument and reads the slider, so the field must already hold the new
  // value when the event runs.
  s.onValueChanged.add_listener([&] { changes.push_back(s.value); });
  s.onRelease.add_listener([&] { ++releases; });

  // The handle moves across "area": x 780..1140.
  ASSERT_TRUE(ui.pointer_down({960, 540})) << "the handle (a child image) passes the hit on";
  // The press maps to (960 - 780) / 360 = 0.5, which is the value already, so no change is
  // reported and the list checked at the end has two entries.
  EXPECT_FLOAT_EQ(s.value, 0.5f);
  ui.pointer_move({870, 540});
  EXPECT_FLOAT_EQ(s.value, 0.25f);
  // The pointer has left the slider's rect, yet the slider follows it, because it stays held until
  // the release.
  ui.pointer_move({2000, 540});
  EXPECT_FLOAT_EQ(s.value, 1.0f) << "beyond the end: clamped";
  EXPECT_EQ(releases, 0);
  // False means no click took place; a slider has none. onRelease runs all the same, even with the
  // pointer let go far outside, and the value stays where the drag left it.
  EXPECT_FALSE(ui.pointer_up({2000, 540}));
  EXPECT_EQ(releases, 1);
  EXPECT_THAT(changes, ElementsAre(0.25f, 1.0f));
  EXPECT_EQ(w.component<RectLayout>("handle")->anchorMin.x, 1.0f);
}

}  // namespace
}  // namespace hollyfen
