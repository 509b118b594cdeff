#pragma once
// Runs routines and delayed calls for one runtime.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/routine.h"

namespace hollyfen {

class Component;
class Time;

// Logs a fault of `owner` in `operation` (a hook, routine or call name).
using FaultReporter =
    std::function<void(const Component* owner, std::string_view operation, std::string_view what)>;

struct RoutineRecord {
  Component* owner = nullptr;
  const char* name = "";
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::none;
  double wake_at = 0.0;
  uint64_t frame = 0;  // the frame in which the current wait began
  bool finished = false;
  bool cancelled = false;
  bool running = false;
  std::exception_ptr error;
  class Scheduler* scheduler = nullptr;
};

class Scheduler {
 public:
  Scheduler(Time& time, FaultReporter report);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  [[nodiscard]] Time& time() const { return time_; }

  void start(Component& owner, Routine routine);
  // Destroys the owner's routines without resuming them.
  void cancel_routines(const Component& owner);
  [[nodiscard]] size_t routine_count(const Component* owner = nullptr) const;

  void invoke(Component& owner, std::string name, double seconds, std::function<void()> call);
  void cancel_invoke(const Component& owner, std::string_view name);
  void cancel_invokes(const Component& owner);
  [[nodiscard]] bool is_invoking(const Component& owner, std::string_view name) const;

  // Frame step 5: routines whose wait is over or that wait for the next frame, then due calls.
  void resume_due();
  // Frame step 8.
  void resume_end_of_frame();

 private:
  struct Delayed {
    Component* owner;
    std::string name;
    double due;
    uint64_t frame;
    std::function<void()> call;
    bool dead = false;
  };

  void resume(RoutineRecord& r);
  void finish_if_done(RoutineRecord& r);
  void compact();

  Time& time_;
  FaultReporter report_;
  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  std::vector<Delayed> delayed_;
  int walking_ = 0;  // >0 while a pass walks the lists: removals wait until it ends
};

}  // namespace hollyfen
