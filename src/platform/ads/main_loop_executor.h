#pragma once
// Work handed to the game's main loop from any thread. The runtime calls run_pending() at the
// start of every frame on the main thread; an advertising SDK that reports on a worker thread
// posts here so that the game's reaction runs inside a frame like everything else.

#include <functional>
#include <mutex>
#include <vector>

namespace hollyfen {

class Log;

class MainLoopExecutor {
 public:
  explicit MainLoopExecutor(Log& log);
  MainLoopExecutor(const MainLoopExecutor&) = delete;
  MainLoopExecutor& operator=(const MainLoopExecutor&) = delete;

  // Thread-safe. An empty function is ignored.
  void post(std::function<void()> task);

  // Main thread only. Runs, in posting order, every task posted before the call; tasks they
  // post run at the next call. A task that throws is logged and the others still run.
  // Returns how many tasks ran.
  size_t run_pending();

  [[nodiscard]] size_t pending() const;

 private:
  Log& log_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace hollyfen
