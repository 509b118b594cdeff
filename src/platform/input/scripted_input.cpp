/*
 * Plays a parsed script by registering poll as an Input source. Each poll compares the event times
 * with the unscaled clock and hands the due events to run, which writes to Input or sends a click
 * to the clicker. done_ and first_pending_ record progress, so an event runs once even when the
 * times are not in order.
 */
#include "platform/input/scripted_input.h"

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

namespace {

// The frame clock is a sum of frame times; this keeps an event at exactly 0.5 s in the frame
// that reaches 0.5 s.
constexpr double kClockSlack = 1e-9;

}  // namespace

// done_ is sized from script_, which works because script_ is declared, and so initialised, before
// it. The source is registered last, when all that poll uses is ready.
ScriptedInput::ScriptedInput(Runtime& runtime, InputScript script, Clicker clicker)
    : runtime_(runtime),
      script_(std::move(script)),
      clicker_(std::move(clicker)),
      start_(runtime.time().unscaled_time()),
      done_(script_.events.size(), false) {
  source_id_ = runtime_.service<Input>().add_source([this] { poll(); });
}

ScriptedInput::~ScriptedInput() {
  // Removes the poll that captures this; find_service allows for an Input that is not there.
  if (Input* input = runtime_.find_service<Input>()) input->remove_source(source_id_);
}

double ScriptedInput::clock() const { return runtime_.time().unscaled_time() - start_; }

void ScriptedInput::poll() {
  const double now = clock();
  for (size_t i = first_pending_; i < script_.events.size(); ++i) {
    // Skips instead of stopping, as a later event may be due sooner. With times 2 and 1, the
    // second runs first and first_pending_ stays 0 until the first has run, then moves to 2.
    if (done_[i] || script_.events[i].t > now + kClockSlack) continue;
    // Marked before it runs, so an event that fails is not tried again.
    done_[i] = true;
    ++run_count_;
    run(i);
  }
  while (first_pending_ < done_.size() && done_[first_pending_]) ++first_pending_;
}

SceneObject* ScriptedInput::resolve(const std::string& target) const {
  const bool path = target.starts_with('/');
  for (Scene* scene : {&runtime_.scene(), &runtime_.persistent_scene()}) {
    SceneObject* o = path ? scene->find_object(target) : scene->find_by_id(target);
    if (o) return o;
  }
  return nullptr;
}

void ScriptedInput::run(size_t index) {
  const InputEvent& e = script_.events[index];
  Input& input = runtime_.service<Input>();
  // The two tests overlap for a tap: press runs first, then release, which queues both edges for
  // Input to report in separate frames.
  const auto act = [&e](auto press, auto release) {
    if (e.action != InputAction::release) press();
    if (e.action != InputAction::press) release();
  };
  switch (e.kind) {
    case InputEvent::Kind::axis: input.set_axis(e.name, e.value); break;
    case InputEvent::Kind::button:
      act([&] { input.press_button(e.name); }, [&] { input.release_button(e.name); });
      break;
    case InputEvent::Kind::key:
      act([&] { input.press_key(e.key); }, [&] { input.release_key(e.key); });
      break;
    case InputEvent::Kind::click: {
      SceneObject* target = resolve(e.name);
      if (!target) {
        runtime_.log().warnf("input script: event {} (t = {}): no object \"{}\" to click; skipped",
                             index, e.t, e.name);
        break;
      }
      if (!clicker_) {
        runtime_.log().errorf("input script: event {} (t = {}): nothing can click here; skipped",
                              index, e.t);
        break;
      }
      // Stays false unless the clicker returns true, so a call that does not complete counts as
      // having pressed nothing.
      bool pressed = false;
      runtime_.guard(nullptr, "input script click", [&] { pressed = clicker_(*target); });
      if (!pressed) {
        runtime_.log().infof("input script: event {} (t = {}): the click on {} pressed nothing",
                             index, e.t, target->path());
      }
      break;
    }
  }
}

}  // namespace hollyfen
