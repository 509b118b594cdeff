#pragma once
// Reading the state dumps of `hollyfen run --dump` (docs/run-and-dump.md) in tests.

#include <string>

#include <nlohmann/json.hpp>

namespace hollyfen::testing {

// The object with `id` in one dump entry, or null when the dump has none (destroyed by then).
[[nodiscard]] inline const nlohmann::json& dump_object(const nlohmann::json& dump,
                                                       const std::string& id) {
  for (const nlohmann::json& o : dump.at("objects")) {
    if (o.value("id", "") == id) return o;
  }
  static const nlohmann::json none;
  return none;
}

// The component of `type` on a dumped object, or null when it has none.
[[nodiscard]] inline const nlohmann::json& dump_component(const nlohmann::json& object,
                                                          const std::string& type) {
  for (const nlohmann::json& c : object.at("components")) {
    if (c.at("type") == type) return c;
  }
  static const nlohmann::json none;
  return none;
}

}  // namespace hollyfen::testing
