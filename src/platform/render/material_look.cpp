/*
 * Turns one manifest entry into a MaterialLook, field by field. Parsing starts from the struct's
 * defaults, reports unknown keys, then reads each known field through code that leaves the default
 * alone when the value is absent or wrong. Problems pass through note(), which drops them when the
 * caller gave no list, so parsing runs the same either way.
 */
#include "platform/render/material_look.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/data/field_codec.h"

namespace hollyfen {

namespace {

struct PatternName {
  const char* name;
  MaterialPattern pattern;
};
constexpr PatternName kPatterns[] = {
    {"plain", MaterialPattern::plain},   {"stripes", MaterialPattern::stripes},
    {"checks", MaterialPattern::checks}, {"dots", MaterialPattern::dots},
    {"face", MaterialPattern::face},
};

void note(std::vector<std::string>* problems, const std::string& field,
          const std::string& message) {
  if (problems) problems->push_back(field + ": " + message);
}

// Reads into a copy and assigns it only when the codec reports no error, so a colour that fails
// partway cannot leave `out` half changed.
void read_color(const nlohmann::json& entry, const char* field, Color& out,
                std::vector<std::string>* problems) {
  auto it = entry.find(field);
  if (it == entry.end()) return;
  std::vector<LoadError> errors;
  ReadContext ctx;
  ctx.errors = &errors;
  Color read = out;
  Codec<Color>::read(*it, read, ctx);
  if (errors.empty()) {
    out = read;
  } else {
    for (const auto& e : errors) note(problems, field, e.message);
  }
}

// A number within [lo, hi]; anything else is reported and the default stays.
void read_number(const nlohmann::json& entry, const char* field, float lo, float hi, float& out,
                 std::vector<std::string>* problems) {
  auto it = entry.find(field);
  if (it == entry.end()) return;
  // The type test must come first, because get<double>() throws on a string.
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    note(problems, field, "expected a number");
    return;
  }
  const double v = it->get<double>();
  // Compared as double against widened float bounds: 0.01f widens to about 0.0099999998, so a
  // scale written as 0.01 still passes.
  if (v < lo || v > hi) {
    note(problems, field, fmt::format("expected a number from {} to {}, found {}", lo, hi, v));
    return;
  }
  out = static_cast<float>(v);
}

}  // namespace

MaterialLook default_material_look() {
  MaterialLook look;
  look.color = {0.75f, 0.75f, 0.75f, 1.0f};
  return look;
}

MaterialLook missing_material_look() {
  MaterialLook look;
  look.color = {1.0f, 0.0f, 1.0f, 1.0f};
  return look;
}

MaterialLook parse_material_look(const nlohmann::json& entry, std::vector<std::string>* problems) {
  MaterialLook look;
  if (!entry.is_object()) {
    note(problems, "", "a material is an object such as { \"color\": \"#rrggbb\" }");
    return look;
  }
  // A misspelt key such as "colour" is only reported; the field it was meant for keeps its default
  // and the other fields are still read.
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key != "color" && key != "pattern" && key != "color2" && key != "scale" && key != "gloss") {
      note(problems, key, "unknown material field (color, pattern, color2, scale, gloss)");
    }
  }
  read_color(entry, "color", look.color, problems);
  read_color(entry, "color2", look.color2, problems);
  if (auto it = entry.find("pattern"); it != entry.end()) {
    bool known = false;
    if (it->is_string()) {
      for (const auto& p : kPatterns) {
        if (*it == p.name) {
          look.pattern = p.pattern;
          known = true;
        }
      }
    }
    // Reached with `known` false both for a value that is not a string and for a name outside the
    // table; the pattern then stays plain.
    if (!known) note(problems, "pattern", "expected plain, stripes, checks, dots or face");
  }
  // A scale of 0 would make the pattern one flat colour; over 1000 repeats per metre it is noise.
  read_number(entry, "scale", 0.01f, 1000.0f, look.scale, problems);
  read_number(entry, "gloss", 0.0f, 1.0f, look.gloss, problems);
  return look;
}

}  // namespace hollyfen
