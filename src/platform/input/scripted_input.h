#pragma once
// Plays an input script (input_script.h) into the runtime's Input: at each frame start, just
// before Input samples, every event whose time has come and that has not run yet runs, in file
// order, so it is read in that same frame.
//
// The script's clock is the runtime's unscaled time since this object was made: an event at t
// runs in the first frame whose unscaled clock has reached start + t, whatever the time scale
// (a panel that stops game time can still be dismissed by a scripted click).
//
// Clicks go through the clicker given by the owner (in the game: the interface service's
// click, which presses only what a player could press). The target is looked up in the loaded
// scene, then among the objects kept across loads, when the event is due; an unknown target
// is logged with the event's index and skipped.
//
// It must not outlive its runtime.

#include <functional>
#include <vector>

#include "platform/input/input_script.h"

namespace hollyfen {

class Runtime;
class SceneObject;

class ScriptedInput {
 public:
  // Whether the click pressed something.
  using Clicker = std::function<bool(SceneObject&)>;

  ScriptedInput(Runtime& runtime, InputScript script, Clicker clicker = {});
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  void set_clicker(Clicker clicker) { clicker_ = std::move(clicker); }

  // Every event has run.
  [[nodiscard]] bool finished() const { return first_pending_ == script_.events.size(); }
  [[nodiscard]] size_t events_run() const { return run_count_; }
  // Seconds on the script's clock at this frame's start.
  [[nodiscard]] double clock() const;

 private:
  void poll();
  void run(size_t index);
  [[nodiscard]] SceneObject* resolve(const std::string& target) const;

  Runtime& runtime_;
  InputScript script_;
  Clicker clicker_;
  double start_;
  std::vector<bool> done_;
  size_t first_pending_ = 0;
  size_t run_count_ = 0;
  int source_id_ = 0;
};

}  // namespace hollyfen
