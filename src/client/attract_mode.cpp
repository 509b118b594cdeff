/*
 * Steps the game without a window and prints its interface text as it changes. `run()` lets the
 * player callback act, advances one frame and then has `print_changes()` compare the visible texts
 * with those of the previous call. Time is counted in frames of fixed length, and the wall clock
 * only paces them.
 */
#include "client/attract_mode.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "platform/device/device.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hollyfen {

namespace {

// One line per text: line breaks inside it become spaces.
std::string one_line(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) out += (c == '\n' || c == '\r') ? ' ' : c;
  return out;
}

// A button's caption is not something to read: the story is in the other texts.
bool on_a_button(const SceneObject& o) {
  // Starts at the object itself and climbs to the root, so a caption nested deep inside a button
  // is still recognised.
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (t->object().get_component<Button>()) return true;
  }
  return false;
}

}  // namespace

void AttractMode::print_changes(Runtime& runtime) {
  // In scene order, the way a reader would meet them on screen.
  std::map<std::string, std::string> now;
  for (Scene* scene : {&runtime.persistent_scene(), &runtime.scene()}) {
    for (const Text* t : scene->find_all<Text>()) {
      if (!t->visible() || on_a_button(t->object())) continue;
      const std::string path = t->object().path();
      now[path] = t->text;
      auto it = shown_.find(path);
      if (it != shown_.end() && it->second == t->text) continue;
      out_ << t->object().name() << ": " << one_line(t->text) << '\n';
    }
  }
  out_.flush();
  // Replaced, not merged: a text that was hidden is forgotten, and is printed again when it comes
  // back unchanged.
  shown_ = std::move(now);
}

int AttractMode::run(Runtime& runtime, const AttractOptions& options) {
  using clock = std::chrono::steady_clock;
  const double frame = runtime.options().frame_seconds;
  const auto start = clock::now();
  double elapsed = 0.0;
  while (!(options.stop && options.stop->load()) && !runtime.device().quit_requested()) {
    // Adding up frame lengths can end just under the limit; without the allowance that would cost
    // an extra frame.
    if (options.max_seconds > 0.0 && elapsed >= options.max_seconds - 1e-9) break;
    if (options.before_frame) options.before_frame();
    runtime.step();
    elapsed += frame;
    print_changes(runtime);
    if (options.real_time) {
      // The deadline is measured from the start, so oversleeping does not add up, and after a slow
      // frame the next ones sleep less until the run has caught up.
      std::this_thread::sleep_until(start + std::chrono::duration_cast<clock::duration>(
                                                std::chrono::duration<double>(elapsed)));
    }
  }
  return 0;
}

}  // namespace hollyfen
