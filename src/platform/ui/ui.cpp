/*
 * Works out which interface elements are on screen and what a pointer hits, and delivers presses
 * and drags to the controls. walk visits shown elements in drawing order, carrying layout and
 * group effects down the tree; the hit, pressable and draw lists are built from it. pointer_down
 * hit-tests and stores a Capture under the pointer's id, pointer_move feeds the captured stick,
 * pad or slider, and pointer_up removes the capture and may click. Clicks and slides pass
 * why_not_pressable before they touch a control. Points are converted between window pixels and
 * each canvas's reference pixels on the way.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/look_pad.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace hollyfen {

// One visited element with what it inherits: frame and effect already include those of its
// ancestors up to the canvas, so a visitor need not climb the tree.
struct Ui::Node {
  const SceneObject* object;
  const Canvas* canvas;  // the root canvas it is drawn on
  LayoutFrame frame;
  CanvasGroup::Effect effect;
};

namespace {

// For joysticks and look pads no flag is consulted, being one is enough; a behaviour of any other
// type gives false.
bool control_interactable(const Behaviour& c) {
  if (auto* b = component_cast<Button>(&c)) return b->interactable;
  if (auto* t = component_cast<Toggle>(&c)) return t->interactable;
  if (auto* s = component_cast<Slider>(&c)) return s->interactable;
  if (auto* s = component_cast<ScrollBar>(&c)) return s->interactable;
  return component_cast<Joystick>(&c) || component_cast<LookPad>(&c);
}

// The first enabled text with something written on the object or below it (active objects,
// depth first), found without gathering every text of the subtree: the look of each frame asks
// it of every pressable element.
const Text* first_label(const SceneObject& o) {
  if (!o.active_in_hierarchy()) return nullptr;
  for (const auto& c : o.components()) {
    const auto* t = component_cast<Text>(c.get());
    if (t && !c->destroy_pending() && t->enabled() && !t->text.empty()) return t;
  }
  for (const Transform* child : o.transform().children()) {
    if (const Text* t = first_label(child->object())) return t;
  }
  return nullptr;
}

// The first control on `o`, preferring buttons, then toggles, sliders and scroll bars.
Behaviour* first_control(const SceneObject& o, bool enabled_only) {
  Behaviour* found[] = {o.get_component<Button>(), o.get_component<Toggle>(),
                        o.get_component<Slider>(), o.get_component<ScrollBar>()};
  for (Behaviour* c : found) {
    if (c && (!enabled_only || c->enabled())) return c;
  }
  return nullptr;
}

// What a pointer landing on `o` would take: an enabled control, else an enabled joystick or
// look pad.
Behaviour* pointer_target(const SceneObject& o) {
  if (Behaviour* c = first_control(o, true)) return c;
  Behaviour* pads[] = {o.get_component<Joystick>(), o.get_component<LookPad>()};
  for (Behaviour* p : pads) {
    if (p && p->enabled()) return p;
  }
  return nullptr;
}

// Some Canvas on `o` is switched off.
bool canvas_off(const SceneObject& o) {
  // One disabled Canvas is enough, and an object without a Canvas gives false, so ordinary
  // elements pass this test.
  bool off = false;
  o.each_component<Canvas>([&off](const Canvas* c) { off = off || !c->enabled(); });
  return off;
}

// Check marks of toggles that are off: not drawn and not hit.
std::unordered_set<const Image*> hidden_check_marks(Runtime& rt) {
  // Collected up front because the link runs from toggle to image: an image alone cannot tell that
  // it is a check mark.
  std::unordered_set<const Image*> hidden;
  for (Scene* s : {&rt.persistent_scene(), &rt.scene()}) {
    for (const Toggle* t : s->find_all<Toggle>(true)) {
      if (!t->isOn) {
        if (const Image* i = t->graphic.try_get()) hidden.insert(i);
      }
    }
  }
  return hidden;
}

bool is_raycast_target(const SceneObject& o, const std::unordered_set<const Image*>& hidden) {
  // Disabled graphics and those with raycastTarget off count here too. So a button whose own image
  // has raycastTarget off takes no hit on its own rectangle unless another graphic on it is a
  // target; a child's graphic can still catch the pointer for it.
  bool has_graphic = false;
  bool target = false;
  o.each_component<Image>([&](const Image* i) {
    has_graphic = true;
    target = target || (i->enabled() && i->raycastTarget && !hidden.count(i));
  });
  o.each_component<Text>([&](const Text* t) {
    has_graphic = true;
    target = target || (t->enabled() && t->raycastTarget);
  });
  if (target) return true;
  // A control drawn only by its children (or by nothing: an invisible hotspot) still takes
  // hits on its own rectangle.
  return !has_graphic && pointer_target(o) != nullptr;
}

// Whatever is not a button, toggle or slider is reported as a scroll bar, so pass only what
// first_control returned.
PressableInfo::Kind kind_of(const Behaviour& c) {
  if (component_cast<Button>(&c)) return PressableInfo::Kind::button;
  if (component_cast<Toggle>(&c)) return PressableInfo::Kind::toggle;
  if (component_cast<Slider>(&c)) return PressableInfo::Kind::slider;
  return PressableInfo::Kind::scroll_bar;
}

// Tints channel by channel, alpha included: an image alpha of 0.8 under a state colour with alpha
// 0.5 becomes 0.4.
Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Only the address is kept, so the runtime must outlive this object.
Ui::Ui(Runtime& runtime) : runtime_(&runtime) {}

// --- Rules ----------------------------------------------------------------------------------

bool Ui::shown(const SceneObject& o) {
  if (!o.active_in_hierarchy() || !Canvas::root_of(o)) return false;
  // One switched-off canvas hides everything below it, so nested canvases on the way up count as
  // well as the root.
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (canvas_off(t->object())) return false;
  }
  return CanvasGroup::effect_at(o).alpha > 0.0f;
}

float Ui::drawn_alpha(const SceneObject& o) {
  // This is only the group's share; callers multiply in the alpha of the graphic's own colour, as
  // Text::dump_state does.
  return shown(o) ? CanvasGroup::effect_at(o).alpha : 0.0f;
}

// May return a disabled control, unlike pointer_target, so that why_not_pressable can report it as
// switched off rather than missing.
Behaviour* Ui::control_of(const SceneObject& o) { return first_control(o, false); }

const char* Ui::why_not_pressable(const SceneObject& o) {
  const Behaviour* c = control_of(o);
  if (!c) return "it has no button, toggle, slider or scroll bar";
  return why_not_pressable(*c);
}

// Returns null when the control can be pressed, otherwise the first reason found in this order,
// worded for the log. Whether something else lies on top is not asked here; the hit test settles
// that. hit_in also passes joysticks and look pads, so the checks must hold for them too.
const char* Ui::why_not_pressable(const Behaviour& control) {
  const SceneObject& o = control.object();
  if (o.destroy_pending() || control.destroy_pending()) return "it is being destroyed";
  if (!o.active_in_hierarchy()) return "its object is not active in the hierarchy";
  if (!control.enabled()) return "its control is switched off";
  if (!control_interactable(control)) return "it is not interactable";
  if (!Canvas::root_of(o)) return "it is not on a canvas";
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (canvas_off(t->object())) return "its canvas is switched off";
  }
  const CanvasGroup::Effect e = CanvasGroup::effect_at(o);
  if (!e.interactable) return "a canvas group above it is not interactable";
  if (e.alpha <= 0.0f) return "a canvas group above it is fully transparent";
  return nullptr;
}

// --- Pressing -------------------------------------------------------------------------------

bool Ui::click(SceneObject& target) {
  // With both on one object the button wins and the toggle keeps its state.
  Button* button = target.get_component<Button>();
  Toggle* toggle = button ? nullptr : target.get_component<Toggle>();
  const Behaviour* control = button ? static_cast<Behaviour*>(button) : toggle;
  if (!control) {
    runtime_->log().debug("ui: click on " + target.path() + " ignored: it has no button or toggle");
    return false;
  }
  if (const char* why = why_not_pressable(*control)) {
    runtime_->log().debug("ui: click on " + target.path() + " ignored: " + why);
    return false;
  }
  // The selection is set first: a listener asks which button was just pressed.
  selection_.reset(&target);
  // Listeners run inside these calls and may change the scene, so nothing after them reads the
  // target.
  if (button) {
    button->onClick.invoke(*runtime_, button);
  } else {
    toggle->set_is_on(!toggle->isOn);
  }
  return true;
}

// Returns true once the control has taken the value, even if clamping left it unchanged; false
// tells pointer_move to end the drag. A non-finite value for a slider throws a Fault from
// clamp_value.
bool Ui::set_slider(SceneObject& target, float value) {
  Slider* slider = target.get_component<Slider>();
  ScrollBar* bar = slider ? nullptr : target.get_component<ScrollBar>();
  const Behaviour* control = slider ? static_cast<Behaviour*>(slider) : bar;
  if (!control) {
    runtime_->log().debug("ui: slide on " + target.path() +
                          " ignored: it has no slider or scroll bar");
    return false;
  }
  if (const char* why = why_not_pressable(*control)) {
    runtime_->log().debug("ui: slide on " + target.path() + " ignored: " + why);
    return false;
  }
  selection_.reset(&target);
  if (slider) {
    slider->set_value(value);
  } else {
    bar->set_value(value);
  }
  return true;
}

bool Ui::release_slider(SceneObject& target) {
  Slider* slider = target.get_component<Slider>();
  // Needs only an active object, not a pressable control. Scroll bars have no release event, so
  // they give false.
  if (!slider || !target.active_in_hierarchy()) return false;
  slider->onRelease.invoke(*runtime_, slider);
  return true;
}

// --- Walking the interface ------------------------------------------------------------------

std::vector<const Canvas*> Ui::canvases() const {
  std::vector<const Canvas*> out;
  for (Scene* s : {&runtime_->persistent_scene(), &runtime_->scene()}) {
    for (const Canvas* c : s->find_all<Canvas>()) {
      // Nested canvases are left out because walk reaches them as descendants of their root;
      // listing them would visit their elements twice.
      if (c->enabled() && c->is_root()) out.push_back(c);
    }
  }
  // A stable sort keeps canvases of equal sortingOrder in the order they were found, persistent
  // scene first. The later one is drawn on top and takes hits first.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

// Goes depth first, parent before children and siblings in order, which is the drawing order: a
// later visit lies on top. A skipped child takes its whole subtree with it. The visitor must not
// change the hierarchy, since the lists of children are being iterated.
template <class F>
void Ui::walk(F&& visit) const {
  // A lambda cannot name itself, so it receives itself as self in order to recurse.
  auto descend = [&visit](const Node& n, auto& self) -> void {
    visit(n);
    for (const Transform* t : n.object->transform().children()) {
      const SceneObject& child = t->object();
      if (!child.active_in_hierarchy()) continue;
      if (canvas_off(child)) continue;
      // Building on the parent's frame lays out the whole tree in one pass, where frame_of would
      // climb to the root again for each element.
      Node c{&child, n.canvas, RectLayout::child_frame(n.frame, child),
             CanvasGroup::combine(n.effect, child)};
      if (c.effect.alpha <= 0.0f) continue;
      self(c, self);
    }
  };
  for (const Canvas* canvas : canvases()) {
    Node root{&canvas->object(), canvas, RectLayout::frame_of(canvas->object()),
              CanvasGroup::effect_at(canvas->object())};
    if (root.effect.alpha <= 0.0f) continue;
    descend(root, descend);
  }
}

std::vector<Ui::RaycastTarget> Ui::raycast_targets() const {
  const auto hidden = hidden_check_marks(*runtime_);
  std::vector<RaycastTarget> out;
  walk([&](const Node& n) {
    // A group with blocks_raycasts off drops its elements from the list, so a point falls through
    // to what was drawn before them.
    if (!n.effect.blocks_raycasts || !is_raycast_target(*n.object, hidden)) return;
    out.push_back({n.object, n.canvas, n.frame.canvas_rect()});
  });
  return out;
}

// Returns the object whose control takes the hit, which may be an ancestor of the graphic that was
// struck: a label inside a button gives the button. The first enabled control met on the way up
// decides. If it cannot be pressed the answer is null, so a non-interactable button still shields
// what lies beneath it.
SceneObject* Ui::hit_in(const std::vector<RaycastTarget>& targets, glm::vec2 window_px, int w,
                        int h) {
  // The last drawn target under the point takes the hit.
  const RaycastTarget* top = nullptr;
  for (auto it = targets.rbegin(); it != targets.rend() && !top; ++it) {
    // Converted per target because canvases may differ in reference size. A point in the bars
    // beside a canvas is outside its rectangle and hits nothing on it, even where an element
    // sticks out that far.
    const glm::vec2 p = to_reference(window_px, w, h, it->canvas->reference_size());
    if (it->canvas->rect().contains(p) && it->rect.contains(p)) top = &*it;
  }
  if (!top) return nullptr;
  const SceneObject* canvas_object = &top->canvas->object();
  for (const Transform* t = &top->object->transform(); t; t = t->parent()) {
    SceneObject& o = t->object();
    if (const Behaviour* c = pointer_target(o)) return why_not_pressable(*c) ? nullptr : &o;
    // Tested after the control check, so a control on the canvas object itself still counts while
    // anything above it is never asked.
    if (&o == canvas_object) break;
  }
  return nullptr;
}

SceneObject* Ui::hit_test(glm::vec2 point) const {
  // Each canvas sees the point as the device's screen shows it, the overlays included.
  const int w = runtime_->device().screen_width();
  const int h = runtime_->device().screen_height();
  return hit_test_window(to_window(point, w, h), w, h);
}

SceneObject* Ui::hit_test_window(glm::vec2 window_px, int w, int h) const {
  // An overlay ends the search at once and spares the walk through the tree.
  if (overlay_at(window_px, w, h)) return nullptr;
  return hit_test_below_overlays(window_px, w, h);
}

SceneObject* Ui::hit_test_below_overlays(glm::vec2 window_px, int w, int h) const {
  return hit_in(raycast_targets(), window_px, w, h);
}

std::vector<SceneObject*> Ui::hit_test_below_overlays(const std::vector<glm::vec2>& window_px,
                                                      int w, int h) const {
  std::vector<SceneObject*> out;
  out.reserve(window_px.size());
  if (window_px.empty()) return out;
  // One walk serves all the points. Results keep the order of the points, with null where nothing
  // was hit, so callers can match them by index.
  const auto targets = raycast_targets();
  for (const glm::vec2& p : window_px) out.push_back(hit_in(targets, p, w, h));
  return out;
}

std::vector<ScreenOverlay> Ui::overlays(int w, int h) const {
  // Without a source, or with an empty window, there are no overlays and hit tests go straight to
  // the interface.
  if (!overlays_ || w <= 0 || h <= 0) return {};
  return overlays_(w, h);
}

std::optional<ScreenOverlay> Ui::overlay_at(glm::vec2 window_px, int w, int h) const {
  return topmost_overlay(overlays(w, h), window_px);
}

std::optional<ScreenOverlay> Ui::topmost_overlay(const std::vector<ScreenOverlay>& overlays,
                                                 glm::vec2 window_px) {
  // Searched from the back because the last overlay in the list is the topmost.
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    if (it->contains(window_px.x, window_px.y)) return *it;
  }
  return std::nullopt;
}

// --- Window scaling -------------------------------------------------------------------------

float Ui::window_scale(int w, int h, glm::vec2 reference) {
  // Written as !(x > 0) so that NaN is refused too. The result 0 means no usable scale, and both
  // conversions below test for it.
  if (w <= 0 || h <= 0 || !(reference.x > 0.0f) || !(reference.y > 0.0f)) return 0.0f;
  // The smaller ratio fits the whole canvas: a 1920 x 1080 reference in a 960 x 1080 window gives
  // min(0.5, 1) = 0.5, leaving 540 pixels of height for the two bars.
  return std::min(static_cast<float>(w) / reference.x, static_cast<float>(h) / reference.y);
}

glm::vec2 Ui::to_reference(glm::vec2 window_px, int w, int h, glm::vec2 reference) {
  const float s = window_scale(w, h, reference);
  // NaN fails every comparison in a contains test, so an unusable window hits nothing rather than
  // whatever lies at a corner.
  if (s <= 0.0f) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
  const glm::vec2 bars =
      (glm::vec2(static_cast<float>(w), static_cast<float>(h)) - reference * s) * 0.5f;
  // In a 960 x 1080 window with a 1920 x 1080 reference the bars are (0, 270). Window point (480,
  // 270) gives p = (960, 0) and, with y flipped, (960, 1080), the middle of the top edge.
  const glm::vec2 p = (window_px - bars) / s;
  return {p.x, reference.y - p.y};
}

glm::vec2 Ui::to_window(glm::vec2 reference_px, int w, int h, glm::vec2 reference) {
  const float s = window_scale(w, h, reference);
  if (s <= 0.0f) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
  const glm::vec2 bars =
      (glm::vec2(static_cast<float>(w), static_cast<float>(h)) - reference * s) * 0.5f;
  // Undoes to_reference apart from rounding. The flip comes before the scaling because it is
  // measured in reference pixels.
  return {reference_px.x * s + bars.x, (reference.y - reference_px.y) * s + bars.y};
}

// --- The pointer ----------------------------------------------------------------------------

glm::vec2 Ui::on_canvas_of(const SceneObject& o, glm::vec2 point) {
  const Canvas* canvas = Canvas::root_of(o);
  const glm::vec2 d = Canvas::kDefaultReference;
  if (!canvas || canvas->reference_size() == d) return point;
  // The trip goes through an imagined window of exactly the default size, where the first
  // conversion has scale 1 and no bars and only flips y; the second then fits the canvas's own
  // reference into that window.
  const int w = static_cast<int>(d.x);
  const int h = static_cast<int>(d.y);
  return to_reference(to_window(point, w, h, d), w, h, canvas->reference_size());
}

SceneObject* Ui::held(int pointer) const {
  // Null both for an unknown pointer and for one that holds no button or toggle, such as one
  // dragging a slider.
  auto it = pointers_.find(pointer);
  return it == pointers_.end() ? nullptr : it->second.held.try_get();
}

// Ends what the pointer was driving and never clicks. Resetting c afterwards means a repeated call
// finds nothing to release.
void Ui::let_go(int pointer, Capture& c) {
  if (Joystick* j = c.stick.try_get()) j->release(pointer);
  if (LookPad* p = c.pad.try_get()) p->release(pointer);
  if (SceneObject* dragged = c.dragging.try_get()) release_slider(*dragged);
  c = Capture{};
}

bool Ui::pointer_down(glm::vec2 point, int pointer) {
  if (auto it = pointers_.find(pointer); it != pointers_.end()) {
    let_go(pointer, it->second);  // its up never came (a lost touch): no click
    pointers_.erase(it);
  }
  SceneObject* target = hit_test(point);
  if (!target) {
    selection_.reset();  // pressing on nothing drops the selection
    return false;
  }
  for (const auto& [other, capture] : pointers_) {
    // Another finger has it: a second finger on a button must not click it twice.
    if (capture.held.try_get() == target || capture.dragging.try_get() == target) return false;
  }
  Capture c;
  // The kind of control decides what the capture does: held waits for pointer_up to click,
  // dragging sets values from now on, and stick and pad receive each later move.
  if (target->get_component<Button>() || target->get_component<Toggle>()) {
    c.held.reset(target);
  } else if (target->get_component<Slider>() || target->get_component<ScrollBar>()) {
    c.dragging.reset(target);
  } else if (Joystick* j = target->get_component<Joystick>(); j && j->enabled()) {
    // Held by another finger already: this one does nothing.
    if (!j->press(pointer, on_canvas_of(*target, point))) return false;
    c.stick.reset(j);
  } else if (LookPad* p = target->get_component<LookPad>()) {
    if (!p->press(pointer, on_canvas_of(*target, point))) return false;
    c.pad.reset(p);
  } else {
    return false;
  }
  // Read now, because c is moved from on the next line.
  const bool drags = static_cast<bool>(c.dragging);
  pointers_[pointer] = std::move(c);
  // Must follow the store, since pointer_move looks the pointer up in the map. It makes a slider
  // jump to the pressed spot without waiting for a movement.
  if (drags) pointer_move(point, pointer);
  return true;
}

void Ui::pointer_move(glm::vec2 point, int pointer) {
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) return;
  Capture& c = it->second;
  if (Joystick* j = c.stick.try_get()) {
    // A stick that was deactivated meanwhile has let go; the pointer then holds nothing.
    if (!j->drag(pointer, on_canvas_of(j->object(), point))) c.stick.reset();
    return;
  }
  if (LookPad* p = c.pad.try_get()) {
    if (!p->drag(pointer, on_canvas_of(p->object(), point))) c.pad.reset();
    return;
  }
  // A pointer holding a button has nothing to drag and returns here, so sliding off the button
  // does not end the press; pointer_up decides.
  SceneObject* target = c.dragging.try_get();
  if (!target) return;
  float value = 0.0f;
  if (const Slider* s = target->get_component<Slider>()) {
    value = s->value_at(point);
  } else if (const ScrollBar* b = target->get_component<ScrollBar>()) {
    value = b->value_at(point);
  } else {
    return;
  }
  // A control that can no longer be pressed ends the drag, and later moves of this pointer find
  // nothing to set.
  if (!set_slider(*target, value)) c.dragging.reset();
}

bool Ui::pointer_up(glm::vec2 point, int pointer) {
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) return false;
  // Taken out of the map before any event runs, so a listener that asks held already finds this
  // pointer free.
  Capture c = std::move(it->second);
  pointers_.erase(it);
  // Read before let_go, which empties c.
  SceneObject* pressed = c.held.try_get();
  let_go(pointer, c);
  // A press counts when the pointer is let go over the button it went down on.
  return pressed && hit_test(point) == pressed && click(*pressed);
}

// --- What is on screen ----------------------------------------------------------------------

std::vector<PressableInfo> Ui::visible_pressables() const {
  std::vector<PressableInfo> out;
  // What takes hits is gathered in the same walk: reachability needs the whole tree (what lies
  // on top), so every element's point is hit-tested against that one list afterwards.
  const auto hidden = hidden_check_marks(*runtime_);
  std::vector<RaycastTarget> targets;
  walk([&](const Node& n) {
    if (n.effect.blocks_raycasts && is_raycast_target(*n.object, hidden)) {
      targets.push_back({n.object, n.canvas, n.frame.canvas_rect()});
    }
    const Behaviour* c = first_control(*n.object, true);
    // Elements that a tap could not act on are left out, while those merely covered stay in the
    // list and get reachable set to false below.
    if (!c || !n.effect.blocks_raycasts || why_not_pressable(*c)) return;
    PressableInfo p;
    p.kind = kind_of(*c);
    // The walk hands out const objects, while the Ref in the result takes a mutable one; nothing
    // is changed here.
    p.object.reset(const_cast<SceneObject*>(n.object));
    p.reference = n.canvas->reference_size();
    p.rect = n.frame.canvas_rect();
    if (const Text* t = first_label(*n.object)) p.label = t->text;
    out.push_back(std::move(p));
  });
  const int w = runtime_->device().screen_width();
  const int h = runtime_->device().screen_height();
  std::vector<glm::vec2> points;
  std::vector<PressableInfo*> probed;
  for (PressableInfo& p : out) {
    // Only the part on the canvas is probed: a button spanning x -100..100 is tested at x = 50,
    // the centre of its shown half, and not at 0 on the very edge.
    const Rect on_canvas = p.rect.intersect({0.0f, 0.0f, p.reference.x, p.reference.y});
    if (on_canvas.empty()) continue;
    points.push_back(to_window(on_canvas.center(), w, h, p.reference));
    // out has stopped growing, so pointers into it stay valid, and probed[i] belongs to points[i].
    probed.push_back(&p);
  }
  if (points.empty()) return out;
  const auto ads = overlays(w, h);
  for (size_t i = 0; i < probed.size(); ++i) {
    // The hit must give this very object: another control on top, or a child with its own control
    // at that point, makes it unreachable.
    probed[i]->reachable = !topmost_overlay(ads, points[i]) &&
                           hit_in(targets, points[i], w, h) == probed[i]->object.try_get();
  }
  return out;
}

std::vector<DrawItem> Ui::draw_list() const {
  const auto hidden = hidden_check_marks(*runtime_);
  // Images that show a button's state.
  std::unordered_map<const Image*, const Button*> tinted;
  for (Scene* s : {&runtime_->persistent_scene(), &runtime_->scene()}) {
    for (const Button* b : s->find_all<Button>(true)) {
      // If two buttons share one image, the one found later decides its colour.
      if (const Image* i = b->graphic()) tinted[i] = b;
    }
  }
  std::unordered_set<const SceneObject*> held;
  // pointer_move leaves held alone, so the pressed look lasts until the pointer goes up, even
  // after it has slid off the button.
  for (const auto& [id, c] : pointers_) {
    if (const SceneObject* o = c.held.try_get()) held.insert(o);
  }
  std::vector<DrawItem> out;
  walk([&](const Node& n) {
    const Rect rect = n.frame.canvas_rect();
    for (const Image* i : n.object->get_components<Image>()) {
      if (!i->enabled() || hidden.count(i)) continue;
      Color color = i->color;
      if (auto it = tinted.find(i); it != tinted.end()) {
        const Button& b = *it->second;
        // The group is asked at the button and not at the image, which may be another object under
        // other groups. A button that cannot be pressed shows its disabled colour even while a
        // pointer holds it.
        const bool can_press = b.interactable && CanvasGroup::effect_at(b.object()).interactable;
        color = color * (!can_press                ? b.disabledColor
                         : held.count(&b.object()) ? b.pressedColor
                                                   : b.normalColor);
      }
      // The group's alpha is folded into the colour here. group_alpha only repeats it, so
      // multiplying the two again would count it twice.
      color.a *= n.effect.alpha;
      if (color.a <= 0.0f) continue;
      // A partly filled image at amount 0 has nothing to draw; with FillMethod::none the amount is
      // ignored.
      if (i->fillMethod != FillMethod::none && i->fillAmount <= 0.0f) continue;
      DrawItem d;
      d.kind = DrawItem::Kind::image;
      d.object.reset(const_cast<SceneObject*>(n.object));
      d.reference = n.canvas->reference_size();
      d.rect = rect;
      d.color = color;
      d.group_alpha = n.effect.alpha;
      d.sprite = i->sprite.name;
      d.fill_method = i->fillMethod;
      d.fill_origin = i->fillOrigin;
      d.fill_clockwise = i->fillClockwise;
      d.fill_amount = i->fillAmount;
      d.fill_rect = Image::filled_part(rect, i->fillMethod, i->fillOrigin, i->fillAmount);
      out.push_back(std::move(d));
    }
    // Texts follow the images of the same object, so a label lies over its own background, and the
    // children come after both.
    for (const Text* t : n.object->get_components<Text>()) {
      if (!t->enabled() || t->text.empty()) continue;
      Color color = t->color;
      color.a *= n.effect.alpha;
      if (color.a <= 0.0f) continue;
      DrawItem d;
      d.kind = DrawItem::Kind::text;
      d.object.reset(const_cast<SceneObject*>(n.object));
      d.reference = n.canvas->reference_size();
      d.rect = rect;
      d.color = color;
      d.group_alpha = n.effect.alpha;
      d.text = t->text;
      d.font_size = t->fontSize;
      d.alignment = t->alignment;
      d.wrap = t->wrap;
      out.push_back(std::move(d));
    }
  });
  return out;
}

}  // namespace hollyfen
