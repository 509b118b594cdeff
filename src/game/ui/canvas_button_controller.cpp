#include "game/ui/canvas_button_controller.h"

#include <vector>

#include "game/ui/start_effect.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CanvasButtonController, child);

void CanvasButtonController::start() {
  const std::vector<Transform*> children = transform().children();
  for (Transform* c : children) {
    child = c;
    if (child->object().name() != "Button_StartEffect") continue;
    Button& button = *Ref<Button>(child->object().get_component<Button>());
    // The effect is looked up at the click: the scene's single instance at that moment.
    button.onClick.add_listener(*this,
                                [this] { Ref<StartEffect>(find<StartEffect>())->PlayTest(); });
  }
}

}  // namespace hollyfen
