#include "platform/ads/main_loop_executor.h"

#include <exception>

#include "platform/log/log.h"

namespace hollyfen {

MainLoopExecutor::MainLoopExecutor(Log& log) : log_(log) {}

void MainLoopExecutor::post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
}

size_t MainLoopExecutor::run_pending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  // Run outside the lock: a task may post again (its work waits for the next frame) and other
  // threads must not wait for the game's code.
  for (auto& task : batch) {
    try {
      task();
    } catch (const std::exception& e) {
      log_.errorf("main-loop task failed: {}", e.what());
    } catch (...) {
      log_.error("main-loop task failed: unknown exception");
    }
  }
  return batch.size();
}

size_t MainLoopExecutor::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace hollyfen
