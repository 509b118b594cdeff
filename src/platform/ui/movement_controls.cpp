/*
 * Decides whether a pointer could reach some walking or driving control right now. It first
 * collects the live controls of the persistent and the current scene, answering early where no
 * geometry is needed, then projects the centres of their objects to window pixels and hit-tests
 * them in one batch. One centre that hits its own object, with no overlay on top, is enough.
 */
#include "platform/ui/movement_controls.h"

#include <vector>

#include <glm/glm.hpp>

#include "platform/device/device.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_touch_controls.h"

namespace hollyfen {

namespace {

// The centre of `o`'s rectangle in window pixels of a `w` x `h` screen.
glm::vec2 centre_on_screen(const SceneObject& o, int w, int h) {
  const Canvas* canvas = Canvas::root_of(o);
  const glm::vec2 reference = canvas ? canvas->reference_size() : Canvas::kDefaultReference;
  return Ui::to_window(RectLayout::frame_of(o).canvas_rect().center(), w, h, reference);
}

}  // namespace

bool movement_controls_shown(Runtime& runtime) {
  bool any = false;
  // Controls drawn now, each with the objects whose centre a pointer must reach.
  std::vector<std::vector<const SceneObject*>> candidates;
  for (Scene* scene : {&runtime.persistent_scene(), &runtime.scene()}) {
    for (const Joystick* stick : scene->find_all<Joystick>(true)) {
      // Set before the shown test, so a scene whose stick is hidden ends in false, while a scene
      // with no such control ends in true.
      any = true;
      if (stick->is_active_and_enabled() && Ui::shown(stick->object())) {
        candidates.push_back({&stick->object()});
      }
    }
    for (const VehicleTouchControls* car : scene->find_all<VehicleTouchControls>(true)) {
      any = true;
      if (!car->live()) continue;
      std::vector<const SceneObject*> parts;
      for (const Ref<Slider>* s :
           {&car->steering, &car->throttlePedal, &car->brakePedal, &car->reversePedal}) {
        if (const Slider* slider = s->try_get()) parts.push_back(&slider->object());
      }
      if (parts.empty()) return true;  // nothing on screen to cover
      candidates.push_back(std::move(parts));
    }
  }
  if (!any) return true;
  if (candidates.empty()) return false;

  const Ui& ui = runtime.service<Ui>();
  const int w = runtime.device().screen_width();
  const int h = runtime.device().screen_height();
  std::vector<glm::vec2> points;
  std::vector<const SceneObject*> wanted;
  // points, wanted and later hits are matched by index, so the first two must grow together.
  for (const auto& parts : candidates) {
    for (const SceneObject* o : parts) {
      points.push_back(centre_on_screen(*o, w, h));
      wanted.push_back(o);
    }
  }
  const auto ads = ui.overlays(w, h);
  const std::vector<SceneObject*> hits = ui.hit_test_below_overlays(points, w, h);
  for (size_t i = 0; i < hits.size(); ++i) {
    // With a zero-sized screen the points are NaN, which no rectangle contains, so the result is
    // false.
    if (hits[i] == wanted[i] && !Ui::topmost_overlay(ads, points[i])) return true;
  }
  return false;
}

}  // namespace hollyfen
