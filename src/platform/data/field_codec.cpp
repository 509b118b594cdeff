/*
 * Holds the parts of the field codecs that need no template: error positions, shared text helpers,
 * number arrays, rotations, colours, and the registry-driven enumerations and records. A reader
 * reports through ReadContext and returns, so one load can list many problems; except for records
 * and read_floats, a failed read leaves its output as it was. Records call back into the codecs of
 * their fields, which is how nesting is followed.
 */
#include "platform/data/field_codec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/data/content.h"
#include "platform/data/type_registry.h"
#include "platform/scene/transform.h"

namespace hollyfen {

namespace {

// JSON Pointer escaping. One pass over the characters keeps the "~" of a fresh "~1" from being
// escaped again: "a/b~c" gives "a~1b~0c".
std::string escape_pointer(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

}  // namespace

ReadContext::Scope ReadContext::at(std::string_view key) {
  const size_t len = pointer.size();
  pointer += '/';
  bool plain = true;
  for (char c : key) plain = plain && c != '~' && c != '/';
  if (plain) {
    pointer += key;
  } else {
    pointer += escape_pointer(key);
  }
  return {this, len};
}

// With pointer at "/objects", index 3 makes it "/objects/3" and the Scope keeps 8, the length to
// cut back to.
ReadContext::Scope ReadContext::at(size_t index) {
  const size_t len = pointer.size();
  pointer += '/';
  pointer += std::to_string(index);
  return {this, len};
}

const char* json_kind(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "a value";
  }
}

std::string object_ref_text(const SceneObject& o) {
  return o.id().empty() ? o.path() : "@" + o.id();
}

std::string_view asset_section(AssetKind kind) {
  switch (kind) {
    case AssetKind::material: return "materials";
    case AssetKind::sprite: return "sprites";
    case AssetKind::sound: return "sounds";
    case AssetKind::clip: return "clips";
    case AssetKind::controller: return "controllers";
  }
  return "";
}

// Without a manifest no asset exists, so a read with ctx.assets unset refuses each non-empty name.
bool asset_exists(const AssetManifest* assets, AssetKind kind, const std::string& name) {
  return assets != nullptr && assets->has(kind, name);
}

// Checks and converts in one pass, so on failure out may hold the first few numbers: a bad third
// entry leaves the first two written. The callers here therefore read into a local array and copy
// on success.
bool read_floats(const json& j, float* out, size_t n, ReadContext& ctx) {
  if (!j.is_array() || j.size() != n) {
    ctx.error("expected an array of " + std::to_string(n) + " numbers, found " + json_kind(j) +
              (j.is_array() ? " of " + std::to_string(j.size()) : ""));
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) {
      auto scope = ctx.at(i);
      ctx.error(std::string("expected a number, found ") + json_kind(j[i]));
      return false;
    }
    const double v = j[i].get<double>();
    // A double beyond float range would become infinity on the way in.
    if (!std::isfinite(v) ||
        std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
      auto scope = ctx.at(i);
      ctx.error("expected a finite number within float range");
      return false;
    }
    out[i] = static_cast<float>(v);
  }
  return true;
}

void Codec<glm::quat>::read(const json& j, glm::quat& out, ReadContext& ctx) {
  float e[3];
  if (read_floats(j, e, 3, ctx)) out = quat_from_euler({e[0], e[1], e[2]});
}

json Codec<glm::quat>::write(const glm::quat& v, WriteContext&) {
  const glm::vec3 e = euler_from_quat(v);
  return json::array({e.x, e.y, e.z});
}

void Codec<Color>::read(const json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // For "#ff8000" i runs over 0, 2 and 4: ff gives 1, 80 gives 128/255, about 0.502, and 00
      // gives 0, while alpha keeps its 1. With nine characters i = 6 fills alpha.
      float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      bool ok = true;
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, v, 16);
        // from_chars stops without an error at "1g" after one digit; only the end pointer shows
        // that the pair was not all hex.
        if (ec != std::errc() || p != s.data() + 3 + i) ok = false;
        ch[i / 2] = static_cast<float>(v) / 255.0f;
      }
      if (ok) {
        out = {ch[0], ch[1], ch[2], ch[3]};
        return;
      }
    }
    ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (read_floats(j, ch, j.size(), ctx)) out = {ch[0], ch[1], ch[2], ch[3]};
    return;
  }
  ctx.error(std::string("expected a colour [r, g, b(, a)] or \"#rrggbb\", found ") + json_kind(j));
}

void read_enum(const json& j, int& out, std::type_index type, ReadContext& ctx) {
  const EnumInfo* info = TypeRegistry::global().find_enum(type);
  if (!info) {
    ctx.error("enumeration " + demangled_name(type) + " is not registered");
    return;
  }
  // Only names are accepted, in exact spelling; a number is an error even when it is a registered
  // value.
  if (j.is_string()) {
    for (const auto& [name, value] : info->values) {
      if (name == j.get_ref<const std::string&>()) {
        out = value;
        return;
      }
    }
  }
  std::string allowed;
  for (const auto& [name, value] : info->values) allowed += (allowed.empty() ? "" : ", ") + name;
  ctx.error("expected one of " + info->name + " (" + allowed + "), found " +
            (j.is_string() ? "\"" + j.get<std::string>() + "\"" : json_kind(j)));
}

// With several names for one value the first registered one is written. A value without a name, or
// an unregistered type, is written as its number.
json write_enum(int v, std::type_index type) {
  if (const EnumInfo* info = TypeRegistry::global().find_enum(type)) {
    for (const auto& [name, value] : info->values) {
      if (value == v) return name;
    }
  }
  return v;
}

// Fields that j does not mention keep the value out came with. An unknown key is reported and the
// other keys are still read.
void read_record(const json& j, void* out, std::type_index type, ReadContext& ctx) {
  const RecordInfo* info = TypeRegistry::global().find_record(type);
  if (!info) {
    ctx.error("record " + demangled_name(type) + " is not registered");
    return;
  }
  if (!j.is_object()) {
    ctx.error("expected a " + info->name + " record (an object), found " + json_kind(j));
    return;
  }
  for (const auto& [key, value] : j.items()) {
    auto scope = ctx.at(key);
    const FieldInfo* f = info->field(key);
    if (!f) {
      ctx.error("unknown field \"" + key + "\" of " + info->name);
      continue;
    }
    f->read(out, value, ctx);
  }
}

// Unlike read_record, an unregistered type is no error here: it gives an empty object.
json write_record(const void* v, std::type_index type, WriteContext& w) {
  json o = json::object();
  if (const RecordInfo* info = TypeRegistry::global().find_record(type)) {
    for (const auto& f : info->fields) o[f.name] = f.write(v, w);
  }
  return o;
}

// Copies only registered fields; others in d stay as they were.
void copy_record(void* d, const void* s, std::type_index type, CloneContext& ctx) {
  if (const RecordInfo* info = TypeRegistry::global().find_record(type)) {
    for (const auto& f : info->fields) f.copy(d, s, ctx);
  }
}

}  // namespace hollyfen
