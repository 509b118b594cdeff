#pragma once
// The content folder: the list of scenes a game may load by name (scenes.json), the scene and
// prefab files, and the asset manifest (assets.json).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/asset.h"
#include "platform/data/field_codec.h"

namespace hollyfen {

class AssetManifest {
 public:
  AssetManifest() = default;
  explicit AssetManifest(nlohmann::json data) : data_(std::move(data)) {}

  [[nodiscard]] bool has(AssetKind kind, const std::string& name) const;
  // The entry's parameters, or nullptr.
  [[nodiscard]] const nlohmann::json* get(AssetKind kind, const std::string& name) const;
  [[nodiscard]] const nlohmann::json& data() const { return data_; }

 private:
  nlohmann::json data_ = nlohmann::json::object();
};

class Content {
 public:
  // Reads scenes.json and assets.json of `dir`; problems go to `errors` (file, pointer, message).
  static Content open(const std::filesystem::path& dir, std::vector<LoadError>& errors);
  // Content with no files, for scenes built in code and small fixtures.
  Content() = default;

  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
  [[nodiscard]] const std::vector<std::string>& scene_names() const { return scenes_; }
  [[nodiscard]] bool has_scene(const std::string& name) const;
  // The file of a scene that is in the list; a name outside it is refused (never made a path).
  [[nodiscard]] std::optional<std::filesystem::path> scene_file(const std::string& name) const;
  [[nodiscard]] const AssetManifest& assets() const { return assets_; }
  void set_assets(AssetManifest assets) { assets_ = std::move(assets); }
  void set_scenes(std::vector<std::string> names) { scenes_ = std::move(names); }

  // A path inside the content folder for a relative name written in a scene file ("include",
  // "prefab"); empty when it is absolute, climbs out with "..", or is not a plain .json name.
  [[nodiscard]] std::optional<std::filesystem::path> inside(const std::filesystem::path& base,
                                                            const std::string& relative) const;

 private:
  std::filesystem::path dir_;
  std::vector<std::string> scenes_;
  AssetManifest assets_;
};

}  // namespace hollyfen
