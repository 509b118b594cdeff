#pragma once
// Animation controller assets: the entries of the "controllers" section of assets.json, read
// once into plain definitions that every AnimationController using the asset shares.
//
//   "controllers": {
//     "family": {
//       "default": "Idle",
//       "states": {
//         "Idle": {},
//         "walk": { "rootMotion": [0, 0, 1.2] },
//         "Sit":  { "pose": { "position": [0, -0.4, 0], "seconds": 0.5 } },
//         "Wave": { "seconds": 1.5, "next": "Idle" }
//       },
//       "bools": {
//         "walk":  { "state": "walk" },
//         "run":   { "state": "run", "rootMotion": [0, 0, 3] },
//         "tray":  { "state": "CarryTray" },
//         "Iopen": { "pose": { "rotation": [0, 90, 0], "seconds": 0.6, "ease": "out_quad" } }
//       }
//     }
//   }
//
// States
//   "rootMotion"  metres per second along the object's own axes (+Z forward, +X right, +Y up),
//                 applied while the state is current and the controller's root motion is on.
//   "pose"        an offset from the object's rest pose, reached while the state is current.
//   "seconds" + "next"
//                 a state that lasts that long (in animation time) and then switches to `next`
//                 (button and panel animations that play once). Without "next" a state lasts
//                 until something else switches it.
// Bools (parameters the game sets by name)
//   "state"       while the bool is true the controller shows this state: it switches when the
//                 bool becomes true, and when it becomes false it goes to the state of the most
//                 recently raised bool that is still true, else to "default". A state named only
//                 here needs no entry under "states".
//   "rootMotion"  added to the state's own root motion while the bool is true (and, for a bool
//                 with a "state", while that state is current).
//   "pose"        reached while the bool is true, left again when it clears (a door leaf).
// Poses
//   "rotation"    Euler degrees (Z, then X, then Y, like transforms) added to the rest rotation;
//                 interpolated angle by angle, so a swing of more than 180 degrees works.
//   "position"    metres along the rest pose's own axes.
//   "seconds"     time from rest to the full pose and back (0: at once).
//   "ease"        easing name of the tween module (default "linear"); the way back mirrors it.
// "default"       the state a controller starts in (optional: a door leaf needs no states).

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/tween/easing.h"

namespace hollyfen {

struct PoseDef {
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 position{0.0f};  // metres, rest-pose axes
  float seconds = 0.0f;
  Ease ease = Ease::linear;
  // What holds it: a state while it is current, or a bool while it is true.
  std::string state;
  std::string boolean;
};

struct StateDef {
  std::optional<glm::vec3> root_motion;  // m/s, local axes
  int pose = -1;                         // index into ControllerDef::poses, -1: none
  float seconds = 0.0f;                  // > 0 with `next`: a state that plays once
  std::string next;
};

struct BoolDef {
  std::string state;                     // empty: switches no state
  std::optional<glm::vec3> root_motion;  // m/s, local axes
  int pose = -1;
};

struct ControllerDef {
  std::string default_state;  // empty: none
  std::map<std::string, StateDef, std::less<>> states;
  std::map<std::string, BoolDef, std::less<>> bools;
  std::vector<PoseDef> poses;

  [[nodiscard]] const StateDef* state(std::string_view name) const;
  [[nodiscard]] const BoolDef* boolean(std::string_view name) const;
};

// Reads one controller entry. Whatever is malformed is described in `problems` ("states/walk/
// rootMotion: expected 3 numbers") and left out; the rest is still usable.
[[nodiscard]] ControllerDef parse_controller(const nlohmann::json& entry,
                                             std::vector<std::string>& problems);

}  // namespace hollyfen
