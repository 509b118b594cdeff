/*
 * Checks how RectLayout turns anchors, pivot, position, size and transform into a rectangle in
 * canvas reference pixels. Each table case builds a small hierarchy through canvas() and
 * element(), and one parameterised test compares the resulting rect() with numbers worked out by
 * hand. The separate tests after the table change those inputs on a live hierarchy, directly or
 * through the Tweens service, and read the rect again, and the last one looks at the state dump.
 * Every test makes its own World, so nothing carries over from one to the next.
 */
#include "platform/ui/rect_layout.h"

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// The cases fill this by position, in the order anchors, pivot, position, size, scale, so
// reordering the fields would silently change them. Trailing values may be left out and keep these
// defaults: an empty list means a 100 x 100 element centred on its parent.
struct Layout {
  glm::vec2 anchor_min{0.5f};
  glm::vec2 anchor_max{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 scale{1.0f};
};

// Scale is the one value that goes to the transform instead of the RectLayout, with z kept at 1. A
// null parent puts the object outside any canvas.
SceneObject& element(World& w, const char* name, SceneObject* parent, const Layout& l) {
  SceneObject& o = w.make(name, parent);
  auto& r = o.add_component<RectLayout>();
  r.anchorMin = l.anchor_min;
  r.anchorMax = l.anchor_max;
  r.pivot = l.pivot;
  r.anchoredPosition = l.position;
  r.sizeDelta = l.size;
  o.transform().set_local_scale({l.scale.x, l.scale.y, 1.0f});
  return o;
}

// The root that gives elements their area: anchors are fractions of the reference resolution set
// here.
SceneObject& canvas(World& w, glm::vec2 reference = Canvas::kDefaultReference) {
  SceneObject& c = w.make("Canvas");
  c.add_component<Canvas>().referenceResolution = reference;
  return c;
}

struct RectCase {
  const char* name;
  // Builds the hierarchy and returns the element whose rect is checked.
  std::function<SceneObject&(World&)> build;
  // Lower-left corner, then width and height, with y growing upwards.
  Rect expected;
};

// googletest finds this by argument-dependent lookup and prints the case's name in its messages;
// the std::function inside has no readable form of its own.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectLayoutTable : public ::testing::TestWithParam<RectCase> {};

// The component pointer is used unchecked because each builder returns an object made by
// element(), which adds a RectLayout. The small tolerance absorbs float rounding from the anchor
// and scale products.
TEST_P(RectLayoutTable, RectInCanvasReferencePixels) {
  World w;
  SceneObject& o = GetParam().build(w);
  const Rect r = o.get_component<RectLayout>()->rect();
  const Rect e = GetParam().expected;
  EXPECT_NEAR(r.x, e.x, 1e-3f);
  EXPECT_NEAR(r.y, e.y, 1e-3f);
  EXPECT_NEAR(r.width, e.width, 1e-3f);
  EXPECT_NEAR(r.height, e.height, 1e-3f);
}

// The lambda at the end names each test after its case, so the names must be unique and hold just
// letters, digits and underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(
    Rect, RectLayoutTable,
    ::testing::Values(
        RectCase{"defaults_centred_100",
                 [](World& w) -> SceneObject& { return element(w, "E", &canvas(w), {}); },
                 {910, 490, 100, 100}},
        RectCase{"stretch_with_margins",
                 [](World& w) -> SceneObject& {
                   // With the anchors on opposite corners the size is added to the anchor box:
                   // 1920 - 20 = 1900 and 1080 - 40 = 1040. The centre pivot shares the loss
                   // between both sides, which leaves margins of 10 and 20.
                   return element(w, "E", &canvas(w),
                                  {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}});
                 },
                 {10, 20, 1900, 1040}},
        RectCase{
            "lower_left_corner",
            [](World& w) -> SceneObject& {
              // Both anchors meet in one point, so the size is taken as it is, and with the pivot
              // at (0, 0) the position is the rect's own corner.
              return element(w, "E", &canvas(w), {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}});
            },
            {10, 20, 200, 50}},
        RectCase{
            "upper_right_corner",
            [](World& w) -> SceneObject& {
              // The pivot lands on (1920 - 10, 1080 - 10) = (1910, 1070) and is the rect's upper
              // right corner, so x = 1910 - 100 and y = 1070 - 40.
              return element(w, "E", &canvas(w), {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}});
            },
            {1810, 1030, 100, 40}},
        RectCase{"horizontal_band_moved_up",
                 [](World& w) -> SceneObject& {
                   // Stretched in x and fixed in y: the width is 1920 + 0 and the height 0 + 80.
                   // The pivot is at y 540 + 100 = 640, half the height above the lower edge at
                   // 600.
                   return element(w, "E", &canvas(w),
                                  {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}, {0, 80}});
                 },
                 {0, 600, 1920, 80}},
        RectCase{
            "pivot_off_centre_with_stretch",
            [](World& w) -> SceneObject& {
              // Anchor box x 0..960; pivot 0.25 of it is at 240, moved 10 right.
              return element(w, "E", &canvas(w), {{0, 0}, {0.5f, 1}, {0.25f, 0}, {10, 0}, {0, 0}});
            },
            {10, 0, 960, 1080}},
        RectCase{"nested_in_parent",
                 [](World& w) -> SceneObject& {
                   // The parent's pivot is at (1060, 540), so its rect starts at (860, 440); the
                   // child's anchors count from there and not from the canvas.
                   SceneObject& p =
                       element(w, "P", &canvas(w),
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200}});
                   return element(w, "E", &p, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
                 },
                 {870, 450, 50, 50}},
        RectCase{"scaled_about_centre_pivot",
                 [](World& w) -> SceneObject& {
                   // Scaling by 2 keeps the pivot (960, 540) in place and pushes each edge from 50
                   // to 100 away from it.
                   return element(
                       w, "E", &canvas(w),
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 2}});
                 },
                 {860, 440, 200, 200}},
        RectCase{"scaled_about_corner_pivot",
                 [](World& w) -> SceneObject& {
                   // With the pivot on the lower-left corner that corner stays at (960, 540), and
                   // the two axes scale separately: 100 x 2 and 100 x 0.5.
                   return element(
                       w, "E", &canvas(w),
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {2, 0.5f}});
                 },
                 {960, 540, 200, 50}},
        RectCase{"scaled_to_nothing",
                 [](World& w) -> SceneObject& {
                   // A zero scale collapses the rect onto its pivot at (960 + 100, 540), so it
                   // still has a place although it has no size.
                   return element(
                       w, "E", &canvas(w),
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}, {0, 0}});
                 },
                 {1060, 540, 0, 0}},
        RectCase{
            "parent_scale_moves_and_shrinks_child",
            [](World& w) -> SceneObject& {
              // Parent x 760..1160, y 440..640 before its scale of 0.5 about (960, 540).
              SceneObject& p = element(
                  w, "P", &canvas(w),
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {0.5f, 0.5f}});
              // Unscaled, the child starts at the parent's corner (760, 440). Halving the distance
              // to (960, 540) gives 960 - 100 = 860 and 540 - 50 = 490, and the size halves too.
              return element(w, "E", &p, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
            },
            {860, 490, 50, 50}},
        RectCase{"mirrored_scale_keeps_a_proper_rect",
                 [](World& w) -> SceneObject& {
                   // The left edge is the pivot, at x 1160, so a scale of -1 flips 1160..1260 over
                   // to 1060..1160. The result must start at the smaller x with a positive width,
                   // not at 1160 with -100.
                   return element(
                       w, "E", &canvas(w),
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {200, 0}, {100, 100}, {-1, 1}});
                 },
                 {1060, 490, 100, 100}},
        RectCase{"plain_object_between_fills_its_parent",
                 [](World& w) -> SceneObject& {
                   // An object without a RectLayout counts as covering its parent's whole area, so
                   // the child's upper right anchor is (1920, 1080).
                   SceneObject& plain = w.make("Plain", &canvas(w));
                   return element(w, "E", &plain, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
                 },
                 {1820, 980, 100, 100}},
        RectCase{"plain_object_scale_still_applies",
                 [](World& w) -> SceneObject& {
                   SceneObject& plain = w.make("Plain", &canvas(w));
                   // The plain object scales about the centre of the area it fills: the child's
                   // corner (1820, 980) becomes 960 + 860 / 2 = 1390 and 540 + 440 / 2 = 760.
                   plain.transform().set_local_scale({0.5f, 0.5f, 1.0f});
                   return element(w, "E", &plain, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
                 },
                 {1390, 760, 50, 50}},
        RectCase{"local_position_moves_it_from_its_layout_place",
                 [](World& w) -> SceneObject& {
                   // The layout alone puts the corner at (1810, 10); the local position is added
                   // on top, 1810 - 1380 = 430 and 10 + 50 = 60. The z of 7 plays no part.
                   SceneObject& e =
                       element(w, "E", &canvas(w), {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}});
                   e.transform().set_local_position({-1380.0f, 50.0f, 7.0f});
                   return e;
                 },
                 {430, 60, 100, 100}},
        RectCase{"parent_local_position_carries_children",
                 [](World& w) -> SceneObject& {
                   // The child stretches over its parent exactly, so its rect shows the parent's
                   // shift: y goes from 490 to 790.
                   SceneObject& p = element(w, "P", &canvas(w), {});
                   p.transform().set_local_position({0.0f, 300.0f, 0.0f});
                   return element(w, "E", &p, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
                 },
                 {910, 790, 100, 100}},
        RectCase{"canvas_own_transform_is_not_used",
                 [](World& w) -> SceneObject& {
                   SceneObject& c = canvas(w);
                   // If the root canvas counted its own scale or position, the centred element
                   // would not stay at (910, 490).
                   c.transform().set_local_scale({3.0f, 3.0f, 3.0f});
                   c.transform().set_local_position({500.0f, 500.0f, 0.0f});
                   return element(w, "E", &c, {});
                 },
                 {910, 490, 100, 100}},
        RectCase{"other_reference_resolution",
                 [](World& w) -> SceneObject& {
                   // The expected size comes from the canvas, which tells this case apart from the
                   // fallback of 1920 x 1080.
                   return element(w, "E", &canvas(w, {800, 600}),
                                  {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
                 },
                 {0, 0, 800, 600}},
        RectCase{"nested_canvas_is_laid_out_like_an_element",
                 [](World& w) -> SceneObject& {
                   // The inner object spans 100..500 both ways. Its Canvas component must not
                   // start a new root area, so the child's anchor is (500, 500) and its corner
                   // (450, 450).
                   SceneObject& inner = element(w, "Inner", &canvas(w),
                                                {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
                   inner.add_component<Canvas>();
                   return element(w, "E", &inner, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
                 },
                 {450, 450, 50, 50}},
        RectCase{"outside_any_canvas_uses_the_default_area",
                 [](World& w) -> SceneObject& {
                   // Without a canvas above, the stretched element fills 1920 x 1080.
                   return element(w, "E", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
                 },
                 {0, 0, 1920, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame is stepped between a change and the reads after it, so rect() has to reflect the
// current values at once. The child stretches over the panel and therefore takes on whatever
// happens to its parent.
TEST(RectLayout, FollowsAnchoredPositionAndScaleAsTweensChangeThem) {
  World w;
  SceneObject& c = canvas(w);
  SceneObject& panel =
      element(w, "Panel", &c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  SceneObject& child = element(w, "Child", &panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto& image = child.add_component<Image>();
  auto& text = child.add_component<Text>();
  EXPECT_EQ(child.get_component<RectLayout>()->rect(), (Rect{760, 440, 400, 200}));

  // Flying in from the left: the panel starts far off screen.
  panel.get_component<RectLayout>()->anchoredPosition = {-1380.0f, 0.0f};
  // Only x moves: 760 - 1380 = -620. Rects may lie outside the canvas and are not clipped to it.
  EXPECT_EQ(child.get_component<RectLayout>()->rect(), (Rect{-620, 440, 400, 200}));
  panel.get_component<RectLayout>()->anchoredPosition = {0.0f, 0.0f};
  panel.transform().set_local_scale({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(image.rect().empty()) << "a scale animation starts from nothing";
  panel.transform().set_local_scale({1.0f, 1.0f, 1.0f});
  EXPECT_EQ(image.rect(), (Rect{760, 440, 400, 200})) << "images and texts use the same layout";
  EXPECT_EQ(text.rect(), image.rect());
  // With the scales back at 1 and no local position set, local_rect() and rect() agree.
  EXPECT_EQ(child.get_component<RectLayout>()->local_rect(), (Rect{760, 440, 400, 200}));
}

// These tweens drive the transform, not anchoredPosition, so the layout place stays untouched and
// a local position of zero always brings the element home.
TEST(RectLayout, TweensOfLocalPositionAndScaleFlyAndGrowElements) {
  World w;
  SceneObject& e = element(w, "E", &canvas(w), {});
  auto& tweens = w.runtime().service<Tweens>();
  // A fly-in from the left: start far outside, then move back to the layout place.
  tweens.move_local(e.transform(), {-1380.0f, 0.0f, 0.0f}, 0.0f);
  // A duration of zero applies at once, without a frame in between: 910 - 1380 = -470.
  EXPECT_EQ(e.get_component<RectLayout>()->rect(), (Rect{-470, 490, 100, 100}));
  tweens.move_local(e.transform(), {0.0f, 0.0f, 0.0f}, 1.0f);
  tweens.scale(e.transform(), {2.0f, 2.0f, 1.0f}, 1.0f);
  w.run_for(0.5);
  // Halfway through one second both tweens are at their midpoint: x is off by -690 and the scale
  // is 1.5, which makes the width 150. Scaling about the centre pivot leaves the centre to the
  // move alone.
  const Rect half = e.get_component<RectLayout>()->rect();
  EXPECT_NEAR(half.center().x, 960.0f - 690.0f, 1.0f);
  EXPECT_NEAR(half.width, 150.0f, 1.0f);
  // 1.1 seconds have now passed in total, beyond the end of both tweens, so the exact comparison
  // also shows that they stop on their targets.
  w.run_for(0.6);
  EXPECT_EQ(e.get_component<RectLayout>()->rect(), (Rect{860, 440, 200, 200}));
}

// The dump writes into the object it is handed, as x, y, width, height under "rect".
TEST(RectLayout, DumpAddsTheRect) {
  World w;
  SceneObject& e = element(w, "E", &canvas(w), {});
  nlohmann::json out = nlohmann::json::object();
  e.get_component<RectLayout>()->dump_state(out);
  EXPECT_EQ(out["rect"], nlohmann::json::array({910.0, 490.0, 100.0, 100.0}));
}

}  // namespace
}  // namespace hollyfen
