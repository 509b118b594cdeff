/*
 * Swaps scenes at the end of a frame, whichever way they were asked for. load() only notes a name,
 * which apply() later parses, builds and puts in place; load_async() starts a parse that poll()
 * turns into a built scene at a frame start, left in ready_ for apply(). Both share the map of
 * parsed sources, and a scene that fails to build leaves the current one running.
 */
#include "platform/runtime/scene_manager.h"

#include "platform/runtime/runtime.h"

namespace hollyfen {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}

SceneManager::~SceneManager() {
  // The worker reads the content and writes progress through a raw pointer into op_, so it must
  // end before either goes away.
  if (parsing_.valid()) parsing_.wait();
}

const std::string& SceneManager::active_scene_name() const { return runtime_.scene().name(); }

void SceneManager::log_errors(const std::string& name, const std::vector<LoadError>& errors) {
  runtime_.log().errorf("scene \"{}\" refused: {} problem(s)", name, errors.size());
  for (const auto& e : errors) runtime_.log().error(e.str());
}

void SceneManager::load(const std::string& name) {
  if (!runtime_.content() || !runtime_.content()->has_scene(name)) {
    runtime_.log().errorf("scene \"{}\" is not in the content's scene list", name);
    return;
  }
  // A second call in the same frame replaces the first. apply() uses the content and the scene's
  // file without checking them, relying on the refusal above.
  requested_ = name;
}

std::shared_ptr<LoadOperation> SceneManager::load_async(const std::string& name) {
  auto op = std::make_shared<LoadOperation>();
  op->name_ = name;
  const Content* content = runtime_.content();
  auto file = content ? content->scene_file(name) : std::nullopt;
  if (!file) {
    runtime_.log().errorf("scene \"{}\" is not in the content's scene list", name);
    // Both flags are set, so a caller waiting for done() isn't left waiting. A load already under
    // way is untouched.
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  // This wait must come before op_ is replaced: op_ may be the last owner of the progress value
  // the older worker still writes to.
  if (parsing_.valid()) parsing_.wait();  // one background load at a time: the newest wins
  op_ = op;
  std::atomic<float>* progress = &op->progress_;
  parsing_file_ = *file;
  auto it = parsed_.find(*file);
  if (it != parsed_.end() && files_unchanged(*it->second)) {
    // Built at the start of the next frame, as a parse that finished at once would be.
    std::promise<Source> ready;
    // The future keeps the value after this local promise is gone, and poll() then handles it like
    // any other finished parse.
    ready.set_value(it->second);
    progress->store(0.9f);
    parsing_ = ready.get_future();
    return op;
  }
  // The worker reads files only; the content it reads is not changed while the game runs.
  parsing_ = std::async(std::launch::async, [path = *file, content, progress, name] {
    auto s = std::make_shared<SceneSource>(parse_scene(path, *content, progress));
    s->name = name;
    s->keep_values = true;
    return Source(std::move(s));
  });
  return op;
}

SceneManager::Source SceneManager::source_by_name(const std::filesystem::path& file,
                                                  const std::string& name,
                                                  std::atomic<float>* progress) {
  auto it = parsed_.find(file);
  if (it != parsed_.end() && files_unchanged(*it->second)) return it->second;
  // The new source isn't stored here; apply() hands it to keep().
  auto s = std::make_shared<SceneSource>(parse_scene(file, *runtime_.content(), progress));
  s->name = name;
  s->keep_values = true;
  return s;
}

void SceneManager::keep(const std::filesystem::path& file, const Source& source) {
  if (source->errors.empty()) {
    parsed_[file] = source;
  } else {
    // Drops the older parse too, so the next load reads the files again.
    parsed_.erase(file);
  }
}

void SceneManager::poll() {
  if (!parsing_.valid()) return;
  if (runtime_.options().wait_for_background_loads) {
    parsing_.wait();
  } else if (parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  // get() leaves parsing_ invalid, so each parse is built once and later polls return early until
  // another load starts.
  const Source source = parsing_.get();
  keep(parsing_file_, source);
  std::vector<LoadError> errors;
  auto scene = build_scene(*source, runtime_, *runtime_.content(), errors);
  if (!op_) return;
  if (!scene) {
    log_errors(source->name, errors);
    op_->failed_ = true;
  } else {
    ready_ = std::move(scene);
    op_->progress_.store(1.0f);
  }
  // Set on failure as well, so callers must check failed() after done().
  op_->done_ = true;
  op_.reset();
}

std::unique_ptr<Scene> SceneManager::build_now(const std::filesystem::path& file,
                                               const std::string& name,
                                               std::vector<LoadError>& errors) {
  static const Content empty;
  const Content& content = runtime_.content() ? *runtime_.content() : empty;
  // Parses afresh each time, neither using nor filling parsed_.
  SceneSource source = parse_scene(file, content);
  source.name = name;
  return build_scene(source, runtime_, content, errors);
}

bool SceneManager::load_file_now(const std::filesystem::path& file,
                                 std::vector<LoadError>& errors) {
  // The scene is named after the file without its extension: "maps/one.json" becomes "one".
  auto scene = build_now(file, file.stem().string(), errors);
  if (!scene) return false;
  replace(std::move(scene));
  return true;
}

void SceneManager::apply() {
  if (!requested_.empty()) {
    // Cleared before building, so a failing scene isn't retried every frame, and a load() made
    // while scenes are being swapped stays for the next apply().
    const std::string name = std::exchange(requested_, {});
    std::vector<LoadError> errors;
    const std::filesystem::path file = *runtime_.content()->scene_file(name);
    const Source source = source_by_name(file, name, nullptr);
    keep(file, source);
    if (auto scene = build_scene(*source, runtime_, *runtime_.content(), errors)) {
      ready_.reset();  // an immediate load wins over a background one that finished
      replace(std::move(scene));
      return;
    }
    log_errors(name, errors);
  }
  // Also reached when the requested scene failed to build, so a finished background scene still
  // goes in.
  if (ready_) replace(std::move(ready_));
}

void SceneManager::replace(std::unique_ptr<Scene> next) { runtime_.set_scene(std::move(next)); }

}  // namespace hollyfen
