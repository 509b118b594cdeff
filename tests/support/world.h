#pragma once
// The headless test harness: a runtime with an in-memory preference store, scenes loaded from
// small JSON fixtures or built in code, frames stepped by hand.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/field_codec.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"

namespace hollyfen::testing {

class World {
 public:
  explicit World(RuntimeOptions options = quiet());
  ~World();

  static RuntimeOptions quiet() {
    RuntimeOptions o;
    o.echo_level = LogLevel::off;
    return o;
  }

  Runtime& runtime() { return *runtime_; }
  Scene& scene() { return runtime_->scene(); }
  Log& log() { return runtime_->log(); }
  PrefStore& prefs() { return runtime_->prefs(); }
  Time& time() { return runtime_->time(); }

  // A fresh object in the live scene.
  SceneObject& make(std::string name, SceneObject* parent = nullptr) {
    return scene().create_object(std::move(name), parent);
  }
  template <class T>
  T& add(SceneObject& o) {
    return o.add_component<T>();
  }

  // Writes `text` to a file in a private folder (prefabs/ and scenes/ under it are the
  // content folder) and loads it as the scene; returns false and fills errors() if refused.
  bool load(std::string_view scene_json);
  // Loads `scene_json` the way `hollyfen lint` does, with every content check, and returns the
  // problems found (the live scene is left alone).
  std::vector<LoadError> lint(std::string_view scene_json);
  // Adds a file to the private content folder (e.g. "prefabs/door.json").
  void write_file(const std::string& relative, std::string_view text);
  // Asset manifest of the private content folder.
  void set_assets(const nlohmann::json& manifest);
  [[nodiscard]] const std::vector<LoadError>& errors() const { return errors_; }
  [[nodiscard]] std::string error_text() const;
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  SceneObject* by_id(std::string_view id) { return scene().find_by_id(id); }
  template <class T>
  T* component(std::string_view id) {
    SceneObject* o = by_id(id);
    return o ? o->get_component<T>() : nullptr;
  }

  void step(int frames = 1) { runtime_->run_frames(frames); }
  void run_for(double seconds) { runtime_->run_for(seconds); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Runtime> runtime_;
  std::vector<LoadError> errors_;
};

}  // namespace hollyfen::testing
