/*
 * Runs two separate waits with a press between them: the 8 s start at PanelOpen, not at the start
 * of the visit, so a slow player still gets the full time with the panel.
 */
#include "game/tasks/doctor_check_up.h"

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(DoctorCheckUp, btn, panel, sceneBtn);
HOLLYFEN_OPERATIONS(DoctorCheckUp, PanelOpen);
HOLLYFEN_REQUIRED(DoctorCheckUp, btn, panel, sceneBtn);

void DoctorCheckUp::start() { start_routine(ShowButton()); }

Routine DoctorCheckUp::ShowButton() {
  co_await wait(2.0f);
  btn->set_active(true);
}

void DoctorCheckUp::PanelOpen() {
  panel->set_active(true);
  btn->set_active(false);
  start_routine(ShowSceneButton());
}

Routine DoctorCheckUp::ShowSceneButton() {
  co_await wait(8.0f);
  sceneBtn->set_active(true);
}

}  // namespace hollyfen
