#include "platform/runtime/runtime.h"

#include "platform/data/content.h"
#include "platform/device/device.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/scene_manager.h"

namespace hollyfen {

namespace {

// A frame longer than this (a stall, a debugger) runs at most this many fixed steps, so the
// game slows down instead of spiralling.
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      log_(options_.echo_level),
      scheduler_(time_, [this](const Component* c, std::string_view op, std::string_view what) {
        report_fault(c, op, what);
      }) {
  prefs_ = options_.prefs_file.empty() ? PrefStore::in_memory(log_)
                                       : PrefStore::open(options_.prefs_file, log_);
  device_ = std::make_unique<Device>(log_);
  if (options_.offline) device_->set_reachability(Reachability::not_reachable);
  if (!options_.date.empty()) {
    if (auto d = Device::parse_date(options_.date)) {
      device_->set_date(*d);
    } else {
      log_.errorf("--date {}: expected a real date as YYYY-MM-DD; using today", options_.date);
    }
  }
  if (!options_.content_dir.empty()) {
    std::vector<LoadError> errors;
    content_ = std::make_unique<Content>(Content::open(options_.content_dir, errors));
    for (const auto& e : errors) log_.error(e.str());
  } else {
    content_ = std::make_unique<Content>();
  }
  scenes_ = std::make_unique<SceneManager>(*this);
  persistent_ = std::make_unique<Scene>(*this, "(kept across loads)");
  persistent_->go_live();
  scene_ = std::make_unique<Scene>(*this, "(empty)");
  scene_->go_live();
}

Runtime::~Runtime() {
  // Let everything see its on_disable/on_destroy, then keep what changed.
  scene_->unload();
  persistent_->unload();
  prefs_->commit();
  scenes_.reset();
  fixed_step_hooks_.clear();
  frame_start_hooks_.clear();
  after_routines_hooks_.clear();
  render_hook_ = nullptr;
  while (!services_.empty()) services_.pop_back();
}

void Runtime::set_scene(std::unique_ptr<Scene> scene) {
  scene_->unload();
  scene_ = std::move(scene);
  scene_->go_live();
}

void Runtime::keep_across_loads(SceneObject& object) {
  if (&object.scene() == persistent_.get()) return;
  if (object.transform().parent()) {
    // Only whole objects can be kept: take it out of its parent first.
    object.transform().set_parent(nullptr, true);
  }
  object.scene().move_to(object, *persistent_);
}

void Runtime::add_fixed_step_hook(std::function<void()> hook) {
  fixed_step_hooks_.push_back(std::move(hook));
}
void Runtime::set_render_hook(std::function<void()> hook) { render_hook_ = std::move(hook); }
void Runtime::add_frame_start_hook(std::function<void()> hook) {
  frame_start_hooks_.push_back(std::move(hook));
}

void Runtime::add_after_routines_hook(std::function<void()> hook) {
  after_routines_hooks_.push_back(std::move(hook));
}

void Runtime::report_fault(const Component* owner, std::string_view operation,
                           std::string_view what) {
  if (owner) {
    log_.errorf("fault in {}.{} at {}: {}", owner->type_name(), operation, owner->object().path(),
                what);
  } else {
    log_.errorf("fault in {}: {}", operation, what);
  }
}

template <class F>
void Runtime::dispatch(const std::vector<Component*>& (Scene::*which)() const,
                       std::string_view operation, F&& call) {
  for (Scene* s : {persistent_.get(), scene_.get()}) {
    const auto& list = (s->*which)();
    // Index loop: a hook may add components (they are not started, so they are skipped).
    // The lists hold no destroyed components: they are compacted at the end of each frame.
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (c->runnable_) {
        guard(c, operation, [&] { call(*c); });
      }
    }
  }
}

void Runtime::run_hooks(std::vector<std::function<void()>>& hooks) {
  // By index, and only those there when the pass began: a hook may make a service that adds
  // hooks of its own (they run from the next pass on).
  const size_t n = hooks.size();
  for (size_t i = 0; i < n; ++i) {
    auto hook = hooks[i];
    hook();
  }
}

void Runtime::run_starts() {
  // Starts may activate objects whose behaviours then start in this same frame.
  for (;;) {
    // Both scenes each pass, whatever the first one did.
    const bool kept = persistent_->run_starts();
    const bool loaded = scene_->run_starts();
    if (!kept && !loaded) break;
  }
}

void Runtime::step() { step(options_.frame_seconds); }

void Runtime::step(double frame_seconds) {
  time_.begin_frame(frame_seconds);
  scenes_->poll();
  // 1. input and the work other threads handed to the main loop
  run_hooks(frame_start_hooks_);
  // 2. start()
  run_starts();
  // 3. fixed steps of physics
  fixed_accumulator_ += time_.delta_time();
  int steps = 0;
  constexpr double fixed = Time::fixed_delta_time();
  while (fixed_accumulator_ + 1e-7 >= fixed && steps < kMaxFixedStepsPerFrame) {
    fixed_accumulator_ -= fixed;
    ++steps;
    dispatch(&Scene::physics_update_list, "physics_update",
             [](Component& c) { c.physics_update(); });
    run_hooks(fixed_step_hooks_);
  }
  if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = 0.0;
  // 4. update()
  dispatch(&Scene::update_list, "update", [](Component& c) { c.update(); });
  // 5. routines, delayed calls (tweens advance in their own frame hook)
  scheduler_.resume_due();
  run_hooks(after_routines_hooks_);
  // 6. late_update()
  dispatch(&Scene::late_update_list, "late_update", [](Component& c) { c.late_update(); });
  // 7. render
  if (render_hook_) render_hook_();
  // 8. end-of-frame routines
  scheduler_.resume_end_of_frame();
  // 9. deferred destroys, then a requested scene load
  persistent_->process_destroys();
  scene_->process_destroys();
  scenes_->apply();
  // 10. the preference store keeps what changed this frame
  prefs_->end_frame();
}

void Runtime::run_frames(int frames) {
  for (int i = 0; i < frames; ++i) step();
}

void Runtime::run_for(double seconds) {
  const double end = time_.unscaled_time() + seconds - 1e-9;
  while (time_.unscaled_time() < end) step();
}

}  // namespace hollyfen
