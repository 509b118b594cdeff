#include "game/car/car_design.h"

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(CarDesign, Car, CarBody, CarMergedParts, Tire, GM, Particles, NewMat,
                   CarDesignCanvas, PartsPanel, PaintPanel, CarPartsMergeSound);
HOLLYFEN_OPERATIONS(CarDesign, CarParts, CarPaint, CarPaintOk);
HOLLYFEN_REQUIRED(CarDesign, Car, CarBody, CarMergedParts, Tire, CarDesignCanvas, PartsPanel,
                  PaintPanel);
// The stored paint is read back by every later car level from the game manager's own list,
// so both lists must hold the same paints in the same order.
HOLLYFEN_LINT(CarDesign, [](const CarDesign& shop, LintReport& r) {
  const GameManager* gm = shop.GM.try_get();
  if (!gm) return;
  if (gm->CarMats.length() != shop.NewMat.length()) {
    r.problem("NewMat",
              "the workshop's paints and the game manager's CarMats must be the same list");
    return;
  }
  for (int i = 0; i < shop.NewMat.length(); ++i) {
    if (shop.NewMat[i] != gm->CarMats[i]) {
      r.problem("NewMat",
                "paint " + std::to_string(i) + " differs from the game manager's CarMats");
    }
  }
});

namespace {
constexpr float kHaltDrag = 5.0f;
constexpr int kPaintSlot = 6;
}  // namespace

void CarDesign::start() { GM = find<GameManager>(); }

void CarDesign::on_trigger_enter(Collider& other) {
  if (!is_player(other)) return;
  start_routine(ChangingCarDesign());
}

Routine CarDesign::ChangingCarDesign() {
  set_all_active(Particles, false);
  // Off at once: the car rolling on through the volume must not start a second visit.
  required_component<BoxCollider>(object()).set_enabled(false);
  required_component<RigidBody>(Car).drag = kHaltDrag;
  GM->GuiOff();
  GM->VehicleCanvas->set_enabled(false);
  co_await wait(1.0f);
  GM->CarCamera->set_active(false);
  GM->SuccessFailCam->set_active(true);
  co_await wait(4.0f);
  CarDesignCanvas->set_active(true);
  PartsPanel->set_active(true);
}

void CarDesign::CarParts() { start_routine(CarPartsMerge()); }

Routine CarDesign::CarPartsMerge() {
  PartsPanel->set_active(false);
  GM->EyeBlinkCutScene("Modifying Car", 6.0f);
  co_await wait(3.0f);
  // The fitting noise plays whatever the sound setting says.
  required_component<AudioSource>(GM->object()).play_one_shot(CarPartsMergeSound, 0.8f);
  co_await wait(4.0f);
  CarMergedParts->set_active(true);
  Tire->set_active(true);
  co_await wait(6.0f);
  PaintPanel->set_active(true);
}

void CarDesign::CarPaint(int val) {
  MeshRenderer& body = required_component<MeshRenderer>(CarBody);
  List<Material> materials = body.materials;
  // An unknown paint number stops here, before anything is stored: a later level would
  // otherwise find a paint it cannot show.
  materials[kPaintSlot] = NewMat[val];
  body.materials = materials;
  prefs().set_int(keys::CarPaint, val);
}

void CarDesign::CarPaintOk() {
  PaintPanel->set_active(false);
  GM->LevelComplete();
}

}  // namespace hollyfen
