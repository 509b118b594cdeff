#pragma once
// Loading scenes by name: at the end of the frame, or in the background with progress and a
// done flag (files are parsed on a worker thread; objects are built on the main thread). A scene
// loaded by name keeps its parsed files: loading it again (the next level, a restart) builds from
// them while the files are unchanged.

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/scene_loader.h"

namespace hollyfen {

class Runtime;
class Scene;

class LoadOperation {
 public:
  // 0..1: rises towards 0.9 while files are read, 1 once the scene is built.
  [[nodiscard]] float progress() const { return progress_.load(); }
  // The scene is built; it replaces the current one at the end of this frame.
  [[nodiscard]] bool done() const { return done_; }
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] const std::string& scene_name() const { return name_; }

 private:
  friend class SceneManager;
  std::atomic<float> progress_{0.0f};
  bool done_ = false;
  bool failed_ = false;
  std::string name_;
};

class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Replaces the scene at the end of this frame. A name outside the content's list is refused.
  void load(const std::string& name);
  std::shared_ptr<LoadOperation> load_async(const std::string& name);
  // Loads a scene file now (tools and tests): the scene is live when this returns true; the
  // problems go to `errors` for the caller to show (the game's own loads by name log them).
  bool load_file_now(const std::filesystem::path& file, std::vector<LoadError>& errors);
  [[nodiscard]] const std::string& active_scene_name() const;

  // Frame start: a background parse that has finished is built.
  void poll();
  // Frame step 9: a requested or built scene replaces the current one.
  void apply();

 private:
  using Source = std::shared_ptr<const SceneSource>;
  std::unique_ptr<Scene> build_now(const std::filesystem::path& file, const std::string& name,
                                   std::vector<LoadError>& errors);
  // The parsed files of a scene in the content's list: kept from an earlier load while they are
  // unchanged, else parsed now.
  Source source_by_name(const std::filesystem::path& file, const std::string& name,
                        std::atomic<float>* progress);
  // Keeps a source that builds (no problems) for the next load of its scene.
  void keep(const std::filesystem::path& file, const Source& source);
  void log_errors(const std::string& name, const std::vector<LoadError>& errors);
  void replace(std::unique_ptr<Scene> next);

  Runtime& runtime_;
  std::string requested_;
  std::unique_ptr<Scene> ready_;
  std::shared_ptr<LoadOperation> op_;
  std::future<Source> parsing_;
  std::map<std::filesystem::path, Source> parsed_;  // by scene file; used on the main thread
  std::filesystem::path parsing_file_;              // the file of the background parse
};

}  // namespace hollyfen
