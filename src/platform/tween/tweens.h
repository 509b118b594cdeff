#pragma once
// Tweens: a transform's local position or local scale moved to a value over some seconds of
// game time, reached as runtime.service<Tweens>().
//
//   auto& tweens = runtime().service<Tweens>();
//   tweens.move_local(panel, home, 0.6f, {.delay = 0.2f, .ease = Ease::out_back, .owner = this,
//                                         .on_complete = [this] { Done(); }});
//
// Timing: tweens advance at frame step 5, after routines and delayed calls, on the game clock,
// so a time scale of 0 freezes them. A tween made while the game clock reads T, with delay d
// and duration s, starts (takes its start value, runs on_start) in the first frame whose clock
// has reached T + d, and lands exactly on its target in the first frame that reaches T + d + s,
// where
// on_complete runs once. A delay of 0 starts it at once, inside the call; a duration of 0 then
// also lands it and completes it inside the call (with a delay: when the delay is over).
// Negative delays and durations count as 0; non-finite values or targets are refused (a fault
// is logged and the handle is empty).
//
// One tween of each kind per transform: a new move replaces the transform's running or waiting
// move, a new scale its scale, without running the old one's callbacks; the new one starts from
// wherever the transform is then. This is what lets an element that replays its fly-in each
// time it is enabled be enabled again in the middle of a flight.
//
// Ends without callbacks: cancel(), cancel_all(), replacement, the target's object being
// destroyed, or the owner (when one is given) being destroyed. The owner's being disabled or
// inactive does not stop its tweens. Give the owner whenever a callback touches a component:
// callbacks of a destroyed owner never run. A callback's fault is logged once, with the owner's
// type and object, and ends only that callback: a faulting on_start does not stop the move.
//
// Ease is registered here for scene files, by its snake_case names ("tweenType": "out_back").

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/runtime.h"
#include "platform/scene/ref.h"
#include "platform/tween/easing.h"

namespace hollyfen {

class Transform;
class Component;

// Names one tween; empty (false) when nothing was started.
struct TweenHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

struct TweenOptions {
  float delay = 0.0f;  // seconds of game time before it starts
  Ease ease = Ease::linear;
  Component* owner = nullptr;  // for fault lines; a destroyed owner ends the tween
  std::function<void()> on_start = nullptr;
  std::function<void()> on_complete = nullptr;
};

enum class TweenKind { move_local, scale };

class Tweens : public Service {
 public:
  explicit Tweens(Runtime& runtime);
  ~Tweens() override;

  TweenHandle move_local(Transform& target, glm::vec3 to, float seconds, TweenOptions options = {});
  TweenHandle scale(Transform& target, glm::vec3 to, float seconds, TweenOptions options = {});

  // Whether it was still running or waiting.
  bool cancel(TweenHandle handle);
  void cancel_all(Transform& target);

  [[nodiscard]] bool is_running(TweenHandle handle) const;
  // Some tween of it is running or waiting for its delay.
  [[nodiscard]] bool is_tweening(const Transform& target) const;
  [[nodiscard]] size_t count() const;

  // Frame step 5; public for tools that drive the runtime by hand.
  void advance();

 private:
  struct Tween;

  TweenHandle add(TweenKind kind, Transform& target, glm::vec3 to, float seconds,
                  TweenOptions options);
  // Runs what is due at `now`; returns false once the tween has ended.
  bool run(Tween& t, double now);
  void apply(Tween& t, float progress);
  void callback(Tween& t, const std::function<void()>& fn);
  [[nodiscard]] bool alive(const Tween& t) const;
  void compact();

  Runtime& runtime_;
  std::vector<std::unique_ptr<Tween>> tweens_;  // creation order
  uint64_t next_id_ = 1;
  int busy_ = 0;  // inside advance() or a start made at creation: no compaction
};

}  // namespace hollyfen
