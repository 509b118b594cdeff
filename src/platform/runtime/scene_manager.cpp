#include "platform/runtime/scene_manager.h"

#include "platform/runtime/runtime.h"

namespace hollyfen {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}

SceneManager::~SceneManager() {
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
  requested_ = name;
}

std::shared_ptr<LoadOperation> SceneManager::load_async(const std::string& name) {
  auto op = std::make_shared<LoadOperation>();
  op->name_ = name;
  const Content* content = runtime_.content();
  auto file = content ? content->scene_file(name) : std::nullopt;
  if (!file) {
    runtime_.log().errorf("scene \"{}\" is not in the content's scene list", name);
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  if (parsing_.valid()) parsing_.wait();  // one background load at a time: the newest wins
  op_ = op;
  std::atomic<float>* progress = &op->progress_;
  // The worker reads files only; the content it reads is not changed while the game runs.
  parsing_ = std::async(std::launch::async, [path = *file, content, progress, name] {
    SceneSource s = parse_scene(path, *content, progress);
    s.name = name;
    return s;
  });
  return op;
}

void SceneManager::poll() {
  if (!parsing_.valid()) return;
  if (runtime_.options().wait_for_background_loads) {
    parsing_.wait();
  } else if (parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  SceneSource source = parsing_.get();
  std::vector<LoadError> errors;
  auto scene = build_scene(source, runtime_, *runtime_.content(), errors);
  if (!op_) return;
  if (!scene) {
    log_errors(source.name, errors);
    op_->failed_ = true;
  } else {
    ready_ = std::move(scene);
    op_->progress_.store(1.0f);
  }
  op_->done_ = true;
  op_.reset();
}

std::unique_ptr<Scene> SceneManager::build_now(const std::filesystem::path& file,
                                               const std::string& name,
                                               std::vector<LoadError>& errors) {
  static const Content empty;
  const Content& content = runtime_.content() ? *runtime_.content() : empty;
  SceneSource source = parse_scene(file, content);
  source.name = name;
  return build_scene(source, runtime_, content, errors);
}

bool SceneManager::load_file_now(const std::filesystem::path& file,
                                 std::vector<LoadError>& errors) {
  auto scene = build_now(file, file.stem().string(), errors);
  if (!scene) return false;
  replace(std::move(scene));
  return true;
}

void SceneManager::apply() {
  if (!requested_.empty()) {
    const std::string name = std::exchange(requested_, {});
    std::vector<LoadError> errors;
    if (auto scene = build_now(*runtime_.content()->scene_file(name), name, errors)) {
      ready_.reset();  // an immediate load wins over a background one that finished
      replace(std::move(scene));
      return;
    }
    log_errors(name, errors);
  }
  if (ready_) replace(std::move(ready_));
}

void SceneManager::replace(std::unique_ptr<Scene> next) { runtime_.set_scene(std::move(next)); }

}  // namespace hollyfen
