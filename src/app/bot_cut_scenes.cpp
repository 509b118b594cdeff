/*
 * Goes through the shown buttons in order and stops at the first one that matches and takes the
 * click, so a call makes at most one successful press.
 */
#include "app/bot_cut_scenes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui.h"

namespace hollyfen {

bool skip_cut_scene(Runtime& runtime, const std::vector<std::string>& skip_buttons,
                    const std::vector<PressableInfo>& shown) {
  Ui& ui = runtime.service<Ui>();
  for (const PressableInfo& p : shown) {
    SceneObject* o = p.object.try_get();
    if (!o || p.kind != PressableInfo::Kind::button) continue;
    for (const std::string& name : skip_buttons) {
      // A refused click does not end the search: the remaining names and buttons still get their
      // turn.
      if ((o->id() == name || o->name() == name) && ui.click(*o)) {
        if (std::getenv("HOLLYFEN_BOT_TRACE")) {
          std::fprintf(stderr, "[bot] %.2f skip %s\n", runtime.time().unscaled_time(),
                       o->path().c_str());
        }
        return true;
      }
    }
  }
  return false;
}

}  // namespace hollyfen
