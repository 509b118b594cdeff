/*
 * Turns the car into the player's vehicle in one coroutine. EnterInCar lets only the first press
 * through, as nothing here clears entering_ again. EnteringInCar starts the fade, waits, then
 * swaps camera, controls, physics and tag before the level number picks the next marker and who is
 * hidden. It needs the GameManager that start looks up, since most steps go through GM.
 */
#include "game/car/car_player.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/scene_switches.h"
#include "platform/data/reflect.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_user_control.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CarPlayer, SitPlayer, GM, temp, NextParticle18, NextParticle26, NextParticle27,
                   NextParticle28, NextParticle30, NextParticle33, NextParticle36, NextParticle40);
HOLLYFEN_OPERATIONS(CarPlayer, EnterInCar);
HOLLYFEN_REQUIRED(CarPlayer, SitPlayer);

void CarPlayer::start() { GM = find<GameManager>(); }

void CarPlayer::EnterInCar() {
  if (entering_) return;
  entering_ = true;
  start_routine(EnteringInCar());
}

Routine CarPlayer::EnteringInCar() {
  GM->GuiOff();
  required_component<MinimapMarker>(*SitPlayer).set_enabled(false);
  GM->ImageFade();
  // A second press within the fade finds the AI driver already gone.
  if (CarAIControl* ai = get_component<CarAIControl>()) scene().destroy(*ai);
  // The camera change and the vanishing family are held back until the fade has had a second to
  // run.
  co_await wait(1.0f);

  GM->PlayerCar();
  GM->CarControls();
  required_component<CarUserControl>(object()).set_enabled(true);
  required_component<RigidBody>(object()).isKinematic = false;
  // From here on a test for the player tag, such as the one in CatchMe, matches the car's own
  // object.
  object().set_tag(tags::Player);

  SceneObject& mother = *GM->Mother;
  SceneObject& son = *GM->Son;
  SceneObject& daughter = *GM->Daughter;
  SceneObject& father = *GM->Father;
  auto hide = [](std::initializer_list<SceneObject*> members) {
    for (SceneObject* m : members) m->set_active(false);
  };
  // Level 32, for example, shows NextParticle33 and hides mother and son, leaving father and
  // daughter as they were. A level without a case still gets the driving set-up, but no marker
  // appears and nobody is hidden.
  switch (GM->Level) {
    case 17:
      for (SceneObject* walker : {&daughter, &father, &son}) {
        required_component<NavAgent>(*walker).set_enabled(false);
        required_component<NavMeshTest>(*walker).set_enabled(false);
      }
      NextParticle18->set_active(true);
      hide({&mother, &son, &daughter, &father});
      break;
    case 27:
      NextParticle26->set_active(true);
      hide({&father});
      break;
    case 28:
      NextParticle27->set_active(true);
      hide({&father});
      break;
    case 29:
      NextParticle28->set_active(true);
      hide({&mother, &son, &daughter, &father});
      break;
    case 31:
      NextParticle30->set_active(true);
      hide({&mother, &son, &daughter, &father});
      break;
    case 32:
      NextParticle33->set_active(true);
      hide({&mother, &son});
      break;
    case 36:
      NextParticle36->set_active(true);
      hide({&mother, &son});
      break;
    case 39:
      NextParticle40->set_active(true);
      hide({&mother, &son});
      break;
    default: break;
  }

  SitPlayer->set_active(false);
  GM->CarInButton->set_active(false);
  if (temp) temp->set_active(true);
}

}  // namespace hollyfen
