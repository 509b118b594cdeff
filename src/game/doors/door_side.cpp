/*
 * Turns trigger callbacks into door actions for both kinds of side. The player's stay calls fill
 * in the DoorManager's entries for a later button press, and the exit withdraws them; family
 * members and the travelling camera bypass the manager and move the leaf directly, with a routine
 * to close it. The manager calls back into the list switches when a walk-through starts.
 */
#include "game/doors/door_side.h"

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "game/core/scene_switches.h"
#include "game/doors/door_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/lint_report.h"
#include "platform/minimap/minimap.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace {

constexpr float kFamilyCloseDelay = 4.0f;  // seconds the door stays open for a family member
constexpr float kCameraReopen = 2.0f;      // the travelling camera: open again after 2 s...
constexpr float kCameraClose = 1.0f;       // ...and close 1 s later

}  // namespace

void lint_door_side(const DoorSide& side, LintReport& report) {
  const BoxCollider* volume = side.object().get_component<BoxCollider>();
  if (!volume || !volume->isTrigger) {
    report.problem("", side.type_name() + " needs a BoxCollider trigger volume on its own object");
  }
}

// Only GM is looked up here; DM has to be set in the scene.
void DoorSide::start() { GM = find<GameManager>(); }

// Registering on each stay call, not once on entry, lets this side fill the entries again after
// another side's exit has cleared them.
void DoorSide::on_trigger_stay(Collider& other) {
  if (!other.object().compare_tag(tags::Player)) return;
  DM->Player = other.object();
  DM->outsideDoorOpenButton->set_active(true);
  DM->DoorAnim = DoorAnim;
  DM->DoorOpenPosition = ObjPosition;
  DM->DoorCollider = object();
}

void DoorSide::on_trigger_exit(Collider& other) {
  if (!other.object().compare_tag(tags::Player)) return;
  Player = nullptr;
  DM->outsideDoorOpenButton->set_active(false);
  // The manager keeps Player and DoorCollider: only what a press would use is withdrawn.
  DM->DoorAnim = nullptr;
  DM->DoorOpenPosition = nullptr;
}

void DoorSide::on_trigger_enter(Collider& other) {
  if (other.object().compare_tag(tags::OtherPlayers)) {
    DoorAnim->set_bool(leaf_bool(), true);
    start_routine(OtherCloseDoor());
  }
  if (other.object().compare_tag(tags::TCam)) {
    DoorAnim->set_bool(leaf_bool(), true);
    JustEnableDisables();
    start_routine(TClose());
  }
}

Routine DoorSide::OtherCloseDoor() {
  co_await wait(kFamilyCloseDelay);
  own_trigger().set_enabled(true);
  DoorAnim->set_bool(leaf_bool(), false);
}

// Counted from the camera's entry, the leaf is raised at 0 s and again at 2 s, then lowered at 3
// s. The second raise matters if something closed the leaf in between.
Routine DoorSide::TClose() {
  co_await wait(kCameraReopen);
  DoorAnim->set_bool(leaf_bool(), true);
  co_await wait(kCameraClose);
  DoorAnim->set_bool(leaf_bool(), false);
}

// Compares transform addresses, so the map must follow this very object; with no player registered
// the answer is false and the lists stay untouched.
bool DoorSide::minimap_follows_player() const {
  const Minimap& map = required_component<Minimap>(GM->Map);
  const SceneObject* player = DM->Player.try_get();
  return player && map.followed == &player->transform();
}

void DoorSide::EnableObjects() {
  if (!minimap_follows_player()) return;
  before_enabling();
  set_all_active(Enables, true);
}

void DoorSide::DisableObjects() {
  if (!minimap_follows_player()) return;
  set_all_active(Disables, false);
}

void DoorSide::JustEnableDisables() { set_all_active(Enables, true); }

BoxCollider& DoorSide::own_trigger() const { return required_component<BoxCollider>(object()); }

}  // namespace hollyfen
