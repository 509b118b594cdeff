#pragma once
// AnimationController: shows one state of a controller asset (see controller_asset.h) at a
// time, driven by play(state) and by bool parameters; moves its object by the root motion of
// what it shows, and moves it to poses (door leaves swing by a bool).
//
// Each frame, at step 5 (after routines), when enabled and active:
//   1. bools: a bool with a state that became true since the last frame switches to that state
//      (the most recently set one wins when several did); when the bool that switched the
//      state becomes false, the controller goes to the state of the most recently raised bool
//      that is still true, else to the default state. Only the value at this point counts, so
//      a bool cleared and set again within the frame changes nothing. play() takes the state
//      over: a bool that was already true no longer decides where it goes when it clears.
//   2. state time advances by delta_time() x speed; a state with "seconds" and "next" switches
//      when its time is up.
//   3. poses move towards their targets (the rest pose when nothing holds them).
//   4. with applyRootMotion, the object moves by the root-motion velocity x delta_time() x speed
//      along its own axes (+Z forward).
// A disabled controller keeps its state and bools, and nothing advances or moves. Speeds below
// 0 count as 0: animation does not run backwards.
//
// The rest pose is the object's local pose when the controller awakes; when something else
// moves or turns the object later (root motion, the game), the pose offset rides on top of the
// new place instead of pulling it back.
//
// A level designer's typo must not stop a level: playing an unknown state logs a line naming
// the object and the state (once per name) and changes nothing; an unknown bool is stored like
// any other (a debug line, once).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/anim/controller_asset.h"
#include "platform/data/asset.h"
#include "platform/scene/component.h"

namespace hollyfen {

class AnimationController : public Behaviour {
 public:
  ControllerAsset controller;    // entry of "controllers"
  float speed = 1.0f;            // playback-speed multiplier
  bool applyRootMotion = false;  // the animation itself moves the object

  // Switches to `state` at once, from its start (also when it is the current state).
  void play(std::string state);
  [[nodiscard]] const std::string& current_state() const { return state_; }
  // Seconds spent in the current state, in animation time (game time x speed).
  [[nodiscard]] float state_time() const { return state_time_; }
  [[nodiscard]] bool has_state(std::string_view state);

  void set_bool(const std::string& name, bool value);
  [[nodiscard]] bool get_bool(std::string_view name) const;  // false when never set
  void set_float(const std::string& name, float value);
  [[nodiscard]] float get_float(std::string_view name) const;  // 0 when never set

  // Root motion the controller applies now when applyRootMotion is on (m/s, local axes).
  [[nodiscard]] glm::vec3 root_motion_velocity() const;
  // How far each pose of the asset is reached (0 rest .. 1 full), in asset order.
  [[nodiscard]] const std::vector<float>& pose_weights() const { return weights_; }

  void awake() override;
  void dump_state(nlohmann::json& out) const override;

  // One frame of `dt` seconds of game time; called by the Animation service.
  void tick(float dt);

 private:
  // Re-reads the asset when the `controller` field names another one.
  const ControllerDef* definition();
  void enter(const std::string& state);
  void run_bool_switches();
  void move_poses(float step);
  [[nodiscard]] bool pose_active(int index) const;
  void pose_offset(const std::vector<float>& weights, glm::vec3& position,
                   glm::quat& rotation) const;
  void warn_unknown_state(const std::string& state);

  std::shared_ptr<const ControllerDef> def_;
  std::string def_name_;
  bool def_resolved_ = false;

  std::string state_;
  float state_time_ = 0.0f;
  std::string owner_bool_;  // the bool whose rise switched to the current state

  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> ticked_bools_;       // values at the last frame's step 1
  std::map<std::string, uint64_t, std::less<>> last_set_true_;  // order of the last set to true
  std::map<std::string, uint64_t, std::less<>> raised_at_;  // that order, taken at the last rise
  uint64_t set_counter_ = 0;
  std::map<std::string, float, std::less<>> floats_;

  std::vector<float> weights_;
  glm::vec3 base_position_{0.0f};
  glm::quat base_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 written_position_{0.0f};
  glm::quat written_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool base_known_ = false;

  std::set<std::string, std::less<>> reported_;  // unknown names already logged
};

}  // namespace hollyfen
