#include "game/tasks/task_steps.h"

#include <algorithm>

#include "game/characters/camera_lerp.h"
#include "game/characters/camera_temp_pos.h"
#include "game/characters/nav_mesh_test.h"
#include "game/characters/rpg_camera.h"
#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/required_component.h"
#include "game/tasks/ai_walk.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hollyfen {

bool is_player(const Collider& other) { return other.object().compare_tag(tags::Player); }

AnimationController& animator_of(SceneObject& character) {
  return required_component<AnimationController>(character);
}

void place_player(SceneObject& player, const Transform& marker, bool move, glm::vec3& spot) {
  Transform& t = player.transform();
  if (move) {
    const glm::vec3 at = marker.position();
    spot = glm::vec3(at.x, t.position().y, at.z);
    t.set_position(spot);
  }
  t.set_rotation(marker.rotation());
}

void camera_post(GameManager& gm, Transform& post) {
  CameraTempPos& temp_pos = required_component<CameraTempPos>(gm.MainCamera);
  temp_pos.Pos = &post;
  required_component<RPGCamera>(gm.MainCamera).set_enabled(false);
  // Enabling is what makes the jump; a post still held from an earlier task would otherwise
  // keep the old view.
  temp_pos.set_enabled(false);
  temp_pos.set_enabled(true);
}

void camera_post_return(GameManager& gm) {
  required_component<CameraTempPos>(gm.MainCamera).CameraComeBack();
}

void camera_glide(GameManager& gm, Transform& target, float seconds) {
  CameraLerp& lerp = required_component<CameraLerp>(gm.MainCamera);
  lerp.set_enabled(false);
  lerp.Pos = &target;
  lerp.time = seconds;
  lerp.set_enabled(true);
}

void camera_glide_return(GameManager& gm) {
  required_component<CameraLerp>(gm.MainCamera).CameraComeBack();
}

float camera_glide_time(GameManager& gm) {
  return required_component<CameraLerp>(gm.MainCamera).time;
}

void take_over_pick_button(const Component& owner, Button& button, const Sprite& picture,
                           std::function<void()> handler) {
  // Every pick task of the level shares the one button. A task whose object has been switched
  // off is not the step in play: pressing the button for another step must not start it (its
  // volume would go and the step could never be done).
  button.onClick.add_listener(owner, [&owner, handler = std::move(handler)] {
    if (owner.object().active_in_hierarchy()) handler();
  });
  Image* image = button.graphic();
  if (!image) throw MissingReference("Image of the pick button " + button.object().path());
  image->sprite = picture;
}

const char* carry_label(SceneObject& character) {
  const AnimationController* poses = character.get_component<AnimationController>();
  const bool holding = poses && (poses->get_bool("tray") || poses->get_bool("OneHandTray"));
  return holding ? kPutDownLabel : kPickUpLabel;
}

void show_pick_button(Button& button, const char* label) {
  if (Text* text = button.object().get_component_in_children<Text>(true)) text->text = label;
  button.object().set_active(true);
}

void play_task_sound(const Component& self, AudioSource& source, const AudioClip& clip) {
  if (self.prefs().get_int(keys::SoundOnPref) != 1) return;
  source.play_one_shot(clip, 1.0f);
}

void aim_walker(const AIWalk& walker) {
  required_component<NavMeshTest>(walker.Model).Destination = walker.Destination;
}

void set_walking(SceneObject& member, bool walking) {
  required_component<NavAgent>(member).set_enabled(walking);
  required_component<NavMeshTest>(member).set_enabled(walking);
}

float glide_share(float dt, float seconds) {
  // No time constant: the item is where it belongs at once (and 0 / 0 on a paused frame must
  // not turn into a position that is not a number).
  if (!(seconds > 0.0f)) return 1.0f;
  return std::clamp(dt / seconds, 0.0f, 1.0f);
}

void glide_towards(Transform& item, const Transform& goal, float f) {
  item.set_position(glm::mix(item.position(), goal.position(), f));
  const glm::quat from = item.rotation();
  glm::quat to = goal.rotation();
  if (glm::dot(from, to) < 0.0f) to = -to;
  item.set_rotation(glm::normalize(from * (1.0f - f) + to * f));
}

}  // namespace hollyfen
