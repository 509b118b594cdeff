#pragma once
// The state of a runtime as JSON: every object, every component with its declared fields and
// its runtime state, the log, the time scale and the preference store.

#include <nlohmann/json.hpp>

namespace hollyfen {

class Runtime;

[[nodiscard]] nlohmann::json dump_state(Runtime& runtime);

}  // namespace hollyfen
