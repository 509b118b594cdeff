/*
 * Reads the content folder's scene list and asset manifest, and turns names written in content
 * into file paths. open() collects problems in the caller's list and still returns a Content
 * holding what could be read, so an empty result alone does not tell success from failure. A name
 * is checked part by part before it becomes a path.
 */
#include "platform/data/content.h"

#include <algorithm>

#include "platform/data/json_file.h"

namespace hollyfen {

namespace fs = std::filesystem;

namespace {

std::optional<nlohmann::json> read_json(const fs::path& file, std::vector<LoadError>& errors) {
  auto doc = read_json_file(file, JsonLimits{}, errors);
  if (!doc) return std::nullopt;
  return *doc;
}

// A scene name becomes a file under scenes/: it must stay there. Sub-folders are fine; an
// absolute name, "..", "." or an empty part is not.
bool plain_scene_name(const std::string& name) {
  // An embedded NUL is refused because the system's C-string calls would end the path there.
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  size_t begin = 0;
  // The <= lets a trailing slash show up as an empty last part: for "a/" the second round starts
  // at 2, equal to the size, and fails. For "a/b" begin ends at 4, past the size of 3.
  while (begin <= name.size()) {
    size_t end = name.find('/', begin);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(begin, end - begin);
    if (part.empty() || part == "." || part == "..") return false;
    begin = end + 1;
  }
  return true;
}

}  // namespace

bool AssetManifest::has(AssetKind kind, const std::string& name) const {
  return get(kind, name) != nullptr;
}

// Points into the manifest's own data, so the pointer dies when the manifest is replaced by
// set_assets. An entry whose value is null still gives a non-null pointer, so has() counts it.
const nlohmann::json* AssetManifest::get(AssetKind kind, const std::string& name) const {
  const std::string section(asset_section(kind));
  auto s = data_.find(section);
  if (s == data_.end() || !s->is_object()) return nullptr;
  auto e = s->find(name);
  return e == s->end() ? nullptr : &*e;
}

Content Content::open(const fs::path& dir, std::vector<LoadError>& errors) {
  Content c;
  c.dir_ = dir;
  const fs::path scenes_file = dir / "scenes.json";
  if (auto j = read_json(scenes_file, errors)) {
    if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
      errors.push_back({scenes_file.string(), "", "expected { \"scenes\": [names...] }"});
    } else {
      const auto& list = (*j)["scenes"];
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_string() && plain_scene_name(list[i].get<std::string>())) {
          c.scenes_.push_back(list[i].get<std::string>());
        } else if (list[i].is_string()) {
          errors.push_back(
              {scenes_file.string(), "/scenes/" + std::to_string(i),
               "scene name \"" + list[i].get<std::string>() + "\" leaves the scenes folder"});
        } else {
          errors.push_back(
              {scenes_file.string(), "/scenes/" + std::to_string(i), "expected a scene name"});
        }
      }
    }
  }
  const fs::path assets_file = dir / "assets.json";
  // assets.json is optional: without it the manifest stays empty, and no asset name is found.
  if (fs::exists(assets_file)) {
    if (auto j = read_json(assets_file, errors)) {
      if (j->is_object()) c.assets_ = AssetManifest(std::move(*j));
      else errors.push_back({assets_file.string(), "", "expected an object of asset sections"});
    }
  }
  return c;
}

bool Content::has_scene(const std::string& name) const {
  return std::find(scenes_.begin(), scenes_.end(), name) != scenes_.end();
}

std::optional<fs::path> Content::scene_file(const std::string& name) const {
  // set_scenes takes names unchecked, so the check made by open() is repeated here.
  if (!has_scene(name) || !plain_scene_name(name)) return std::nullopt;
  return dir_ / "scenes" / (name + ".json");
}

std::optional<fs::path> Content::inside(const fs::path& base, const std::string& relative) const {
  const fs::path rel(relative);
  if (relative.empty() || rel.is_absolute() || rel.extension() != ".json") return std::nullopt;
  for (const auto& part : rel) {
    if (part == ".." || part == ".") return std::nullopt;
  }
  return base / rel;
}

}  // namespace hollyfen
