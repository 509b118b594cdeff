#include "app/layout_watch.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/ui.h"

namespace hollyfen {

void LayoutWatch::look(Runtime& runtime, const std::vector<PressableInfo>& shown, double settle) {
  Ui& ui = runtime.service<Ui>();
  // What is on screen, cheaply: the pressables and where they are.
  std::string seen;
  for (const PressableInfo& p : shown) {
    if (const SceneObject* o = p.object.try_get()) {
      seen += o->id() + "@" + std::to_string(static_cast<int>(p.rect.x)) + "," +
              std::to_string(static_cast<int>(p.rect.y)) + ";";
    }
  }
  // Checked once the elements have stood still for a moment: a panel flying in is on its way,
  // not off screen.
  const double now = runtime.time().unscaled_time();
  if (seen != last_seen_) {
    last_seen_ = seen;
    since_ = now;
    checked_ = false;
    return;
  }
  if (checked_ || now - since_ < settle) return;
  checked_ = true;
  struct Shape {
    const char* name;
    int w;
    int h;
  };
  for (const Shape& s : {Shape{"16:9", 1920, 1080}, Shape{"4:3", 1440, 1080}}) {
    for (const LayoutProblem& p : layout_problems(ui, s.w, s.h)) {
      faults_.insert(runtime.scenes().active_scene_name() + " at " + s.name + ": " + p.element +
                     " " + p.what);
    }
  }
}

}  // namespace hollyfen
