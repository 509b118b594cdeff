#pragma once
// The steps the household tasks have in common: who counts as the player, switching object
// lists, putting the player on a standing marker, the camera post and the camera glide with
// their returns, the task sound, sending walkers off and holding them.

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/core/scene_switches.h"  // set_all_active, for every task's lists
#include "platform/data/asset.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class AnimationController;
class AudioSource;
class Button;
class Collider;
class Component;
class GameManager;
class SceneObject;
class Transform;
struct AIWalk;

// Trigger volumes of the tasks react only to the playable character (or the driven car).
[[nodiscard]] bool is_player(const Collider& other);

// The animation controller a character's poses and task states play on.
[[nodiscard]] AnimationController& animator_of(SceneObject& character);

// Turns `player` to the marker's rotation; with `move` also puts him on the marker's x and z,
// keeping his own height (the floor under him, not the marker's), and writes that spot to
// `spot`.
void place_player(SceneObject& player, const Transform& marker, bool move, glm::vec3& spot);

// Parks the main camera on `post` (the caller then waits the 1 s the view is held).
void camera_post(GameManager& gm, Transform& post);
// Hands a parked camera back to the follow camera (one frame later).
void camera_post_return(GameManager& gm);
// Glides the main camera to `target` over `seconds`.
void camera_glide(GameManager& gm, Transform& target, float seconds);
// Glides the camera back to where it was and hands it to the follow camera.
void camera_glide_return(GameManager& gm);
// The glide time of the main camera's CameraLerp.
[[nodiscard]] float camera_glide_time(GameManager& gm);

// Takes the shared pick button over for `owner`: adds `handler` to its click (handlers stay
// for good; one of a destroyed task never runs) and puts `picture` on the button's image.
void take_over_pick_button(const Component& owner, Button& button, const Sprite& picture,
                           std::function<void()> handler);

// What the shared pick button says (its first Text): what pressing it does now.
inline constexpr const char* kPickUpLabel = "Pick up";
inline constexpr const char* kPutDownLabel = "Put down";
inline constexpr const char* kStartLabel = "Start";  // an animated task: it sets things going
// "Put down" while `character` holds something in one of the carrying poses ("tray",
// "OneHandTray"), otherwise "Pick up".
[[nodiscard]] const char* carry_label(SceneObject& character);
// Shows the pick button with `label` on it (a button without a Text just shows).
void show_pick_button(Button& button, const char* label);

// The task sound: once at full volume on `source`, only while sound effects are switched on.
void play_task_sound(const Component& self, AudioSource& source, const AudioClip& clip);

// Points the walker's NavMeshTest at his destination.
void aim_walker(const AIWalk& walker);
// Switches a walking character's navigation agent and NavMeshTest on (he sets off towards his
// destination) or off (he stands still).
void set_walking(SceneObject& member, bool walking);

// One frame of a carried item's glide: the same share `f` of what is left, position and
// rotation (a normalised blend along the shorter way round).
void glide_towards(Transform& item, const Transform& goal, float f);
// The share of the remaining way a glide of time constant `seconds` covers in `dt`.
[[nodiscard]] float glide_share(float dt, float seconds);

}  // namespace hollyfen
