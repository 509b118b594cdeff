#include "platform/data/content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace hollyfen {

namespace fs = std::filesystem;

namespace {

std::optional<nlohmann::json> read_json(const fs::path& file, std::vector<LoadError>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back({file.string(), "", "cannot open the file"});
    return std::nullopt;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    return nlohmann::json::parse(buf.str());
  } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers too big to hold
    errors.push_back({file.string(), "", std::string("malformed JSON: ") + e.what()});
    return std::nullopt;
  }
}

}  // namespace

bool AssetManifest::has(AssetKind kind, const std::string& name) const {
  return get(kind, name) != nullptr;
}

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
        if (list[i].is_string()) {
          c.scenes_.push_back(list[i].get<std::string>());
        } else {
          errors.push_back({scenes_file.string(), "/scenes/" + std::to_string(i),
                            "expected a scene name"});
        }
      }
    }
  }
  const fs::path assets_file = dir / "assets.json";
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
  if (!has_scene(name)) return std::nullopt;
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
