#pragma once
// The interface service: presses buttons and toggles the way a player would, hit-tests pointer
// positions, keeps the current selection, and lists what is on screen for the client (which
// draws it) and for the autoplay bot (which presses it). Reached as runtime.service<Ui>().
//
// Visible and pressable: an element can be pressed only when its object is active in the
// hierarchy, its control is enabled and interactable, it sits on a canvas and every canvas on
// the way is switched on, and every canvas group above it is interactable and not fully
// transparent (a group with alpha 0 hides its subtree: nothing in it is drawn, hit or pressed).
// Otherwise a click does nothing and a debug log line says why.
//
// Drawing order: canvases by sortingOrder, equal orders in creation order (kept objects
// first); inside a canvas, the hierarchy depth first, parents before children and earlier
// siblings before later ones, so whatever comes later is on top.
//
// Hit testing: the last-drawn raycast target under the point takes the hit, and the hit goes
// to the nearest control on that object or above it (a button's label passes the hit to the
// button). Raycast targets are images and texts with raycastTarget, and controls that carry no
// image or text of their own. A target that is not a control and has none above it (a panel,
// a full-screen fade image) blocks what lies below: the hit test then finds nothing. So do
// controls that cannot be pressed now. Groups with blocksRaycasts off let hits through.
//
// Window scaling is "fit": the reference area is scaled by the same factor in x and y until it
// touches the window's sides or its top and bottom, and centred; the rest of the window is
// left as bars. Layout therefore never depends on the window, and points in the bars hit
// nothing. Window pixels have their origin at the top left with y down; reference pixels have
// y up (rect.h).
//
// Pointers (the mouse, each finger on a touch screen) are told apart by an id, and each one
// is on its own: a phone is played with a thumb on the joystick and the other on the look pad
// or a button. pointer_down presses what it hits and that element keeps the pointer until it
// goes up: pointer_up over the same button clicks it; a slider or scroll bar follows it and a
// slider runs onRelease when it is let go; a Joystick or LookPad follows it (joystick.h,
// look_pad.h). An element held by one pointer is not taken by another. Joysticks and look pads
// take hits like controls (the topmost element under the pointer gets it, so buttons drawn
// over a look pad keep their presses) but are not listed among the pressables.
//
// Overlays (screen_overlay.h: the ads) lie over every canvas: a point on one hits nothing of
// the interface, in the window, in the bot's presses and in tests alike. Reference points are
// placed in a window of the device's screen size, where the overlays are laid out.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/runtime.h"
#include "platform/scene/color.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen_overlay.h"
#include "platform/ui/text.h"

namespace hollyfen {

class Button;
class Toggle;
class Slider;
class ScrollBar;
class Joystick;
class LookPad;

// One thing the client draws, in drawing order.
struct DrawItem {
  enum class Kind { image, text };
  Kind kind = Kind::image;
  Ref<SceneObject> object;
  glm::vec2 reference = Canvas::kDefaultReference;  // reference size of its canvas
  Rect rect;                                        // the element's rectangle
  Color color;  // final colour: own colour x button state tint, alpha x group opacity
  float group_alpha = 1.0f;
  // Images.
  std::string sprite;  // empty: a plain rectangle
  FillMethod fill_method = FillMethod::none;
  int fill_origin = 0;
  bool fill_clockwise = true;
  float fill_amount = 1.0f;
  Rect fill_rect;  // the part that shows for horizontal and vertical fills
  // Texts.
  std::string text;
  int font_size = 0;
  TextAlignment alignment = TextAlignment::upper_left;
  bool wrap = true;
};

// One element a player could press now.
struct PressableInfo {
  enum class Kind { button, toggle, slider, scroll_bar };
  Kind kind = Kind::button;
  Ref<SceneObject> object;
  glm::vec2 reference = Canvas::kDefaultReference;
  Rect rect;
  std::string label;  // the first non-empty Text on it or below it
  // A pointer at the centre of the on-screen part of its rect reaches it (nothing drawn over
  // it catches the hit, and some of it is on the canvas).
  bool reachable = false;
};

class Ui : public Service {
 public:
  explicit Ui(Runtime& runtime);

  // Presses the Button (or else the Toggle) on `target` if it is visible and pressable: it
  // becomes the current selection, then a button runs onClick and a toggle flips and runs
  // onValueChanged. Returns whether it was pressed.
  bool click(SceneObject& target);
  // Moves the Slider or ScrollBar on `target` as a player would (same conditions as click);
  // onValueChanged runs when the value changes.
  bool set_slider(SceneObject& target, float value);
  // Lets go of the Slider on `target`: its onRelease runs.
  bool release_slider(SceneObject& target);

  [[nodiscard]] Ref<SceneObject> current_selection() const { return selection_; }
  void set_current_selection(SceneObject* object) { selection_.reset(object); }

  // The control a pointer at `point` (reference pixels of a 1920 x 1080 canvas) would reach,
  // or nullptr. Canvases of another reference resolution see the point scaled to theirs.
  [[nodiscard]] SceneObject* hit_test(glm::vec2 point) const;
  // The same for a pointer at window pixels `window_px` of a `w` x `h` window.
  [[nodiscard]] SceneObject* hit_test_window(glm::vec2 window_px, int w, int h) const;
  // The interface's own answer there, as if no overlay lay over it.
  [[nodiscard]] SceneObject* hit_test_below_overlays(glm::vec2 window_px, int w, int h) const;
  // The same for many points of one state of the interface, at the cost of one walk of it.
  [[nodiscard]] std::vector<SceneObject*> hit_test_below_overlays(
      const std::vector<glm::vec2>& window_px, int w, int h) const;

  // Window pixels to reference pixels and back ("fit" scaling; see above). A window with no
  // area maps every point to NaN, which hits nothing.
  [[nodiscard]] static glm::vec2 to_reference(glm::vec2 window_px, int w, int h,
                                              glm::vec2 reference = Canvas::kDefaultReference);
  [[nodiscard]] static glm::vec2 to_window(glm::vec2 reference_px, int w, int h,
                                           glm::vec2 reference = Canvas::kDefaultReference);
  // Window pixels per reference pixel.
  [[nodiscard]] static float window_scale(int w, int h,
                                          glm::vec2 reference = Canvas::kDefaultReference);

  // A pointer, in reference pixels; `pointer` tells pointers apart (the client gives the mouse
  // 0 and each finger its own). pointer_down returns whether it reached a control; pointer_up
  // whether it clicked one. A down for a pointer that is already down lets go of what it held
  // first (without a click); moves and ups of a pointer that is not down do nothing.
  bool pointer_down(glm::vec2 point, int pointer = 0);
  void pointer_move(glm::vec2 point, int pointer = 0);
  bool pointer_up(glm::vec2 point, int pointer = 0);
  // The button or toggle `pointer` holds down now (drawn with its pressed colour).
  [[nodiscard]] SceneObject* held(int pointer = 0) const;

  // What lies over the interface (the ads service sets it); empty by default.
  void set_overlay_source(ScreenOverlaySource source) { overlays_ = std::move(source); }
  [[nodiscard]] std::vector<ScreenOverlay> overlays(int w, int h) const;
  // The topmost overlay at window pixel `window_px` of a `w` x `h` window, if any.
  [[nodiscard]] std::optional<ScreenOverlay> overlay_at(glm::vec2 window_px, int w, int h) const;
  // The same among overlays already laid out.
  [[nodiscard]] static std::optional<ScreenOverlay> topmost_overlay(
      const std::vector<ScreenOverlay>& overlays, glm::vec2 window_px);

  [[nodiscard]] std::vector<PressableInfo> visible_pressables() const;
  [[nodiscard]] std::vector<DrawItem> draw_list() const;

  // --- Rules, shared with the components' own queries --------------------------------------
  // Active, on a canvas, every canvas on the way switched on, group opacity above 0.
  [[nodiscard]] static bool shown(const SceneObject& o);
  // The group opacity `o` is drawn with (0 when it is not shown).
  [[nodiscard]] static float drawn_alpha(const SceneObject& o);
  // nullptr when the control on `o` (button, toggle, slider or scroll bar, in that order of
  // preference) can be pressed now; otherwise why not, for the debug log.
  [[nodiscard]] static const char* why_not_pressable(const SceneObject& o);
  [[nodiscard]] static const char* why_not_pressable(const Behaviour& control);

 private:
  struct Node;
  template <class F>
  void walk(F&& visit) const;
  // What takes pointer hits, in drawing order.
  struct RaycastTarget {
    const SceneObject* object;
    const Canvas* canvas;  // the root canvas it is drawn on
    Rect rect;             // in that canvas's reference pixels
  };
  [[nodiscard]] std::vector<RaycastTarget> raycast_targets() const;
  [[nodiscard]] static SceneObject* hit_in(const std::vector<RaycastTarget>& targets,
                                           glm::vec2 window_px, int w, int h);
  [[nodiscard]] std::vector<const Canvas*> canvases() const;
  [[nodiscard]] static Behaviour* control_of(const SceneObject& o);

  // What one pointer holds (at most one of them).
  struct Capture {
    Ref<SceneObject> held;      // a button or toggle under the pointer
    Ref<SceneObject> dragging;  // a slider or scroll bar following the pointer
    Ref<Joystick> stick;
    Ref<LookPad> pad;
  };
  // The point in reference pixels of the canvas `o` is drawn on.
  [[nodiscard]] static glm::vec2 on_canvas_of(const SceneObject& o, glm::vec2 point);
  void let_go(int pointer, Capture& c);

  Runtime* runtime_;
  Ref<SceneObject> selection_;
  std::map<int, Capture> pointers_;  // pointers that are down
  ScreenOverlaySource overlays_;
};

}  // namespace hollyfen
