/*
 * Builds a SpriteLook from one JSON entry, starting from the defaults and overwriting a field only
 * when its value passes its check. Fields are read in a fixed order, whatever their order in the
 * JSON, because the later ones also set the shape: a glyph overrides "shape", and a file overrides
 * both. A bad value doesn't end the reading; it is noted in the caller's list, if there is one,
 * and the next field is read.
 */
#include "platform/render/sprite_look.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/data/field_codec.h"

namespace hollyfen {

namespace {

void note_problem(std::vector<std::string>* problems, const std::string& field,
                  const std::string& message) {
  if (problems) problems->push_back(field + ": " + message);
}

// Looks at the text of the path only, not at the disk. The extension must match in case, so
// "a/b.png" passes while "a/b.PNG" and "a/../b.png" do not.
bool safe_relative_png(const std::string& name) {
  const std::filesystem::path p(name);
  if (name.empty() || p.is_absolute() || p.extension() != ".png") return false;
  for (const auto& part : p) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

// The number of UTF-8 characters in `s`, or -1 when it is not valid UTF-8.
int utf8_length(const std::string& s) {
  int count = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
    // Refuses a byte that can't start a character, and a sequence cut off by the end of the
    // string, before the loop below reads its remaining bytes. "✓" is E2 9C 93: E2 gives n = 3,
    // both followers match, and the count is 1.
    if (n == 0 || i + n > s.size()) return -1;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return -1;
    }
    i += n;
    ++count;
  }
  return count;
}

}  // namespace

SpriteLook parse_sprite_look(const nlohmann::json& entry, std::vector<std::string>* problems) {
  SpriteLook look;
  if (!entry.is_object()) {
    note_problem(problems, "", "a sprite is an object such as { \"shape\": \"rounded\" }");
    return look;
  }
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& k = it.key();
    if (k != "shape" && k != "radius" && k != "thickness" && k != "glyph" && k != "file" &&
        k != "color") {
      note_problem(problems, k,
                   "unknown sprite field (shape, radius, thickness, glyph, file, color)");
    }
  }
  if (auto it = entry.find("shape"); it != entry.end()) {
    static const std::pair<const char*, SpriteShape> kShapes[] = {{"rect", SpriteShape::rect},
                                                                  {"rounded", SpriteShape::rounded},
                                                                  {"circle", SpriteShape::circle},
                                                                  {"ring", SpriteShape::ring}};
    bool known = false;
    for (const auto& [name, shape] : kShapes) {
      if (it->is_string() && *it == name) {
        look.shape = shape;
        known = true;
      }
    }
    if (!known) note_problem(problems, "shape", "expected rect, rounded, circle or ring");
  }
  auto number = [&](const char* field, float lo, float hi, float& out) {
    auto it = entry.find(field);
    if (it == entry.end()) return;
    // Both bounds are allowed, and a refused value leaves `out` as it was: a thickness of 0 keeps
    // 0.2. NaN compares false with both bounds, so it needs the isfinite test.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
        it->get<double>() > hi) {
      note_problem(problems, field, fmt::format("expected a number from {} to {}", lo, hi));
      return;
    }
    out = it->get<float>();
  };
  number("radius", 0.0f, 10000.0f, look.radius);
  number("thickness", 0.01f, 1.0f, look.thickness);
  if (auto it = entry.find("glyph"); it != entry.end()) {
    // Counts code points, so an empty string, two letters, or a letter with a separate combining
    // accent is refused and the shape read above stays.
    if (it->is_string() && utf8_length(it->get<std::string>()) == 1) {
      look.glyph = it->get<std::string>();
      look.shape = SpriteShape::glyph;
    } else {
      note_problem(problems, "glyph", "expected one character");
    }
  }
  if (auto it = entry.find("file"); it != entry.end()) {
    if (it->is_string() && safe_relative_png(it->get<std::string>())) {
      look.file = it->get<std::string>();
      look.shape = SpriteShape::file;
    } else {
      note_problem(problems, "file", "expected a .png path inside the content folder");
    }
  }
  if (auto it = entry.find("color"); it != entry.end()) {
    std::vector<LoadError> errors;
    ReadContext ctx;
    ctx.errors = &errors;
    Color c = look.color;
    // Reads into a copy, so a colour that fails partway leaves the default whole.
    Codec<Color>::read(*it, c, ctx);
    if (errors.empty()) look.color = c;
    for (const auto& e : errors) note_problem(problems, "color", e.message);
  }
  return look;
}

}  // namespace hollyfen
