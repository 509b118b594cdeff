#pragma once
// A script of input events, for headless runs (`hollyfen run --input`) and tests:
//
//   { "events": [
//       { "t": 0.5, "axis": "Vertical", "value": 1 },
//       { "t": 1.0, "button": "Jump", "action": "press" },
//       { "t": 1.1, "button": "Jump", "action": "release" },
//       { "t": 2,   "key": "escape", "action": "tap" },
//       { "t": 3,   "click": "okButton" } ] }
//
// t       seconds since the script started, on the unscaled clock: instruction panels stop game
//         time, and a script must still be able to press their OK button. Not negative.
// axis    "Horizontal", "Vertical" (value -1..1), "Mouse X", "Mouse Y" (movement for one frame);
//         needs "value".
// button  "Jump", "Sprint", "Fire1"; key: a Key name (key.h, e.g. "escape", "left_shift").
//         Both need "action": "press", "release" or "tap" (a press and a release together:
//         held and pressed-down in one frame, released-up in the next).
// click   an object id, or a path from the root beginning with '/' ("/Canvas/Popup/OK"); the
//         object is looked up when the event is due.
//
// Every problem is reported with the JSON pointer of the bad part ("/events/3/action"), and a
// script with any problem is refused as a whole.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/field_codec.h"
#include "platform/input/key.h"

namespace hollyfen {

enum class InputAction { press, release, tap };

struct InputEvent {
  enum class Kind { axis, button, key, click };
  double t = 0.0;
  Kind kind = Kind::axis;
  std::string name;  // axis, button or click target
  Key key = Key::escape;
  float value = 0.0f;
  InputAction action = InputAction::press;
};

struct InputScript {
  std::vector<InputEvent> events;  // in file order

  // `file` only names the source in error messages.
  [[nodiscard]] static std::optional<InputScript> parse(const nlohmann::json& doc,
                                                        std::vector<LoadError>& errors,
                                                        const std::string& file = "input");
  [[nodiscard]] static std::optional<InputScript> parse_text(std::string_view text,
                                                             std::vector<LoadError>& errors,
                                                             const std::string& file = "input");
  [[nodiscard]] static std::optional<InputScript> load(const std::filesystem::path& path,
                                                       std::vector<LoadError>& errors);
};

}  // namespace hollyfen
