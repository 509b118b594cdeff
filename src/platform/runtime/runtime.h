#pragma once
// One running game: the frame loop, the loaded scene and the scene of objects kept across
// loads, the services components reach through their object, and program-run state.
// Several runtimes can live in one process (tests); they share nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/log/log.h"
#include "platform/runtime/program_state.h"
#include "platform/scene/scene.h"
#include "platform/time/scheduler.h"
#include "platform/time/time.h"

namespace hollyfen {

class PrefStore;
class Device;
class Content;
class SceneManager;

// A service of a platform module that the runtime makes on first use, one per runtime:
//   class Ui : public Service { public: explicit Ui(Runtime& rt); ... };
//   runtime.service<Ui>()
// Its constructor may register frame hooks. Services go away after the scenes, newest first.
class Service {
 public:
  virtual ~Service() = default;
};

struct RuntimeOptions {
  std::filesystem::path content_dir;  // empty: no content (scenes built in code)
  std::filesystem::path prefs_file;   // empty: an in-memory store
  double frame_seconds = 1.0 / 60.0;  // fixed frame time of headless runs
  LogLevel echo_level = LogLevel::warn;
  bool offline = false;
  std::string date;  // YYYY-MM-DD, empty: today
  // Headless runs wait, at the start of the frame after a background load began, for its
  // files to be parsed, so a run is the same frame by frame whatever the machine's speed.
  // The windowed client turns this off and lets the load take the frames it takes.
  bool wait_for_background_loads = true;
  // Where work worth keeping between runs goes (built walkable meshes); empty: nowhere.
  std::filesystem::path cache_dir;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  [[nodiscard]] const RuntimeOptions& options() const { return options_; }

  // --- Scenes -------------------------------------------------------------------------
  [[nodiscard]] Scene& scene() { return *scene_; }
  [[nodiscard]] Scene& persistent_scene() { return *persistent_; }
  // Replaces the loaded scene at once (tests and tools; the game loads by name).
  void set_scene(std::unique_ptr<Scene> scene);
  // Moves a root object into the scene of objects kept across loads.
  void keep_across_loads(SceneObject& object);

  // The single live component of that type in the loaded scene or among the kept objects.
  template <class T>
  [[nodiscard]] T* find(bool include_inactive = false) const {
    if (T* t = scene_->find<T>(include_inactive)) return t;
    return persistent_->find<T>(include_inactive);
  }

  // --- Frames -------------------------------------------------------------------------
  void step();  // one frame of options().frame_seconds
  void step(double frame_seconds);
  void run_frames(int frames);
  // Runs frames until `seconds` of unscaled time have passed.
  void run_for(double seconds);
  // Registered by modules: called once per fixed step after physics_update() (the physics world
  // steps and reports trigger contacts here).
  void add_fixed_step_hook(std::function<void()> hook);
  // Called at frame step 7 by the client.
  void set_render_hook(std::function<void()> hook);
  // Called at the start of each frame before start() (input sampling, executors).
  void add_frame_start_hook(std::function<void()> hook);
  // Called at frame step 5, after routines and delayed calls (tweens, animation, agents).
  void add_after_routines_hook(std::function<void()> hook);

  // --- Services -----------------------------------------------------------------------
  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] ProgramState& run_state() { return run_state_; }
  [[nodiscard]] PrefStore& prefs() { return *prefs_; }
  [[nodiscard]] Device& device() { return *device_; }
  [[nodiscard]] SceneManager& scenes() { return *scenes_; }
  [[nodiscard]] Content* content() { return content_.get(); }

  template <class S>
  [[nodiscard]] S& service() {
    for (auto& [type, s] : services_) {
      if (type == typeid(S)) return static_cast<S&>(*s);
    }
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    services_.emplace_back(typeid(S), std::move(made));
    return ref;
  }
  template <class S>
  [[nodiscard]] S* find_service() {
    for (auto& [type, s] : services_) {
      if (type == typeid(S)) return static_cast<S*>(s.get());
    }
    return nullptr;
  }

  // --- Faults -------------------------------------------------------------------------
  // One log line naming the component type, the operation and the object's path.
  void report_fault(const Component* owner, std::string_view operation, std::string_view what);

  // Runs `f` as `operation` of `owner`; a fault is logged and only this operation ends.
  template <class F>
  void guard(const Component* owner, std::string_view operation, F&& f) noexcept {
    try {
      f();
    } catch (const std::exception& e) {
      report_fault(owner, operation, e.what());
    } catch (...) {
      report_fault(owner, operation, "unknown exception");
    }
  }

 private:
  template <class F>
  void dispatch(const std::vector<Component*>& (Scene::*list)() const, std::string_view operation,
                F&& call);
  void run_starts();
  static void run_hooks(std::vector<std::function<void()>>& hooks);

  RuntimeOptions options_;
  Log log_;
  Time time_;
  ProgramState run_state_;
  Scheduler scheduler_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Content> content_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::function<void()>> fixed_step_hooks_;
  std::vector<std::function<void()>> frame_start_hooks_;
  std::vector<std::function<void()>> after_routines_hooks_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
  std::function<void()> render_hook_;
  double fixed_accumulator_ = 0.0;
};

}  // namespace hollyfen
