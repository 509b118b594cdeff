#include "game/tasks/safai_program.h"

#include "game/characters/nav_mesh_test.h"
#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "game/tasks/task_steps.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(SafaiProgram, GM, Clean, NextDestination, Player, Done, Pick, Drop, Enables,
                   Disables, DelayTime, sound, temp, statement);
HOLLYFEN_OPERATIONS(SafaiProgram, AgainSafai, AgainOn, EnableObjects, DisableObjects, PlaySound);
HOLLYFEN_REQUIRED(SafaiProgram, Player);
HOLLYFEN_LINT(SafaiProgram, [](const SafaiProgram& s, LintReport& report) {
  if (!s.object().get_component<BoxCollider>()) {
    report.problem("", "a cleaning spot needs a box-shaped trigger volume (BoxCollider)");
  }
  const SceneObject* who = s.Player.try_get();
  if (who && !who->get_component<AnimationController>()) {
    report.problem("Player",
                   "the cleaner needs an AnimationController for the cleaning and the tray pose");
  }
});

namespace {
// A family member's spot is free again this long after the cleaning ends.
constexpr float kRearm = 4.0f;
// The big cleaning day hands each spot's next step to the player.
constexpr int kHandOverLevel = 25;
}  // namespace

void SafaiProgram::start() {
  GM = find<GameManager>();
  // A spot the player walks to says so; without a text the line keeps what it said before.
  if (!statement.empty()) GM->LevelInfoText->text = statement;
}

void SafaiProgram::on_trigger_enter(Collider& other) {
  SceneObject& who = other.object();
  if (who.name() != Player->name()) return;
  if (GM->Player == &who) {
    GM->CharacterControlsOff();
    GM->GuiOff();
    temp = who;
  }
  if (!Done) {
    required_component<BoxCollider>(object()).set_enabled(false);
    if (Clean) {
      AnimationController& anim = animator_of(who);
      anim.play(Clean.name);
      anim.applyRootMotion = true;
    }
    Player = who;
    if (sound) PlaySound();
    invoke("AgainSafai", DelayTime, [this] { AgainSafai(); });
    invoke("AgainOn", DelayTime + kRearm, [this] { AgainOn(); });
    Done = true;
    EnableObjects();
    DisableObjects();
  }
  if (Pick) animator_of(who).set_bool("tray", true);
  if (Drop) animator_of(who).set_bool("tray", false);
}

void SafaiProgram::AgainSafai() {
  // The cleaning's root motion must not carry on into the walk or the player's steps: left on,
  // the walk state's own motion would push the character along on top of its agent.
  if (Clean) animator_of(*Player).applyRootMotion = false;
  if (NextDestination) {
    // The hand-over is the player's: a family member cleaning on the big cleaning day walks on
    // like anywhere else. Handing the controls back at his pace would bring the joystick up in
    // the middle of a talk, a cut scene or the success panel.
    const bool player_used = temp && GM->Player == temp;
    if (GM->Level == kHandOverLevel && player_used) {
      NextDestination->set_active(true);
      animator_of(*Player).applyRootMotion = false;
      GM->CharacterControls();
      GM->GuiOn();
    } else {
      NavMeshTest& steer = required_component<NavMeshTest>(Player);
      steer.Destination = &NextDestination->transform();
      steer.set_enabled(true);
      required_component<NavAgent>(Player).set_enabled(true);
    }
  }
  if (temp && GM->Player == temp) destroy(object());
}

void SafaiProgram::AgainOn() {
  required_component<BoxCollider>(object()).set_enabled(true);
  Done = false;
}

void SafaiProgram::EnableObjects() { set_all_active(Enables, true); }

void SafaiProgram::DisableObjects() { set_all_active(Disables, false); }

void SafaiProgram::PlaySound() {
  if (prefs().get_int(keys::SoundOnPref) != 1) return;
  required_component<AudioSource>(GM->object()).play_one_shot(sound, 0.8f);
}

}  // namespace hollyfen
