#pragma once
// Routines: step sequences that wait in game time, written as C++20 coroutines.
//
//   Routine GameManager::LevelFailed() {
//     co_await wait(2.0f);          // seconds of game time
//     co_await next_frame();        // the next frame, whatever the time scale
//     co_await end_of_frame();      // after this frame's rendering
//     co_await OtherRoutine();      // runs another routine to its end
//   }
//   start_routine(LevelFailed());
//
// A wait never resumes in the frame in which it began; a wait of t resumes in the first frame
// whose game clock has reached its start + t. Take parameters by value: the routine outlives
// the call that started it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace hollyfen {

class Component;
struct RoutineRecord;

class Routine {
 public:
  struct promise_type {
    // The coroutine's own name, for fault reports (__builtin_FUNCTION is evaluated where the
    // compiler builds the promise, inside the coroutine).
    explicit promise_type(const char* fn = __builtin_FUNCTION()) : name(fn) {}

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    const char* name;
    RoutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  [[nodiscard]] const char* name() const { return handle_ ? handle_.promise().name : ""; }
  [[nodiscard]] Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child: the caller resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind : uint8_t { none, time, next_frame, end_of_frame };

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Seconds of game time; 0 resumes in the next frame.
[[nodiscard]] inline WaitAwaiter wait(double seconds) {
  return {WaitKind::time, seconds < 0.0 ? 0.0 : seconds};
}
[[nodiscard]] inline WaitAwaiter next_frame() { return {WaitKind::next_frame, 0.0}; }
[[nodiscard]] inline WaitAwaiter end_of_frame() { return {WaitKind::end_of_frame, 0.0}; }

}  // namespace hollyfen
