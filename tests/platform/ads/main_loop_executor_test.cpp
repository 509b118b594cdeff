/*
 * Checks a queue that accepts tasks from several threads and runs them on the thread that calls
 * run_pending(). A call runs the tasks waiting when it starts and returns their number, failed
 * ones included, while work posted by a running task is left for the next call.
 */
#include "platform/ads/main_loop_executor.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace hollyfen {
namespace {

class MainLoopExecutorTest : public ::testing::Test {
 protected:
  Log log{LogLevel::off};
  MainLoopExecutor executor{log};
};

TEST_F(MainLoopExecutorTest, TasksPostedFromAnotherThreadRunInOrderOnTheMainThread) {
  std::vector<int> ran;
  std::vector<std::thread::id> ran_on;
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i) {
      // Copies i, since the loop variable is gone by the time the task runs.
      executor.post([&, i] {
        ran.push_back(i);
        ran_on.push_back(std::this_thread::get_id());
      });
    }
  });
  poster.join();
  EXPECT_TRUE(ran.empty());  // nothing runs until the frame asks
  EXPECT_EQ(executor.pending(), 100u);

  EXPECT_EQ(executor.run_pending(), 100u);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
  for (auto id : ran_on) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(executor.run_pending(), 0u);
}

TEST_F(MainLoopExecutorTest, AThrowingTaskIsLoggedAndTheOthersStillRun) {
  std::vector<std::string> ran;
  executor.post([&] { ran.push_back("a"); });
  executor.post([] { throw std::runtime_error("boom"); });
  executor.post([&] { ran.push_back("b"); });
  // Not a std::exception, so it has no message to log and only a catch-all handler stops it. It
  // still counts as one of the two logged failures.
  executor.post([] { throw 42; });
  executor.post([&] { ran.push_back("c"); });
  EXPECT_EQ(executor.run_pending(), 5u);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(log.contains("boom"));
  EXPECT_EQ(log.count("main-loop task failed"), 2u);
}

TEST_F(MainLoopExecutorTest, WorkPostedByATaskWaitsForTheNextFrame) {
  std::vector<std::string> ran;
  executor.post([&] {
    ran.push_back("first");
    executor.post([&] { ran.push_back("posted while running"); });
  });
  executor.post({});  // an empty task is dropped
  EXPECT_EQ(executor.run_pending(), 1u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  EXPECT_EQ(executor.run_pending(), 1u);
  EXPECT_EQ(ran.back(), "posted while running");
}

TEST_F(MainLoopExecutorTest, ManyPostersWhileTheMainLoopRunsLoseNothingAndKeepEachOrder) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  // Filled only by tasks, which run on the main thread, so it needs no lock although four threads
  // post.
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> finished{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        executor.post([&, t, i] { seen[static_cast<size_t>(t)].push_back(i); });
      }
      ++finished;
    });
  }
  while (finished.load() < kThreads) executor.run_pending();
  for (auto& p : posters) p.join();
  // A poster can queue its last tasks and raise finished after the loop's last run_pending() but
  // before its next test, so one more drain is needed.
  executor.run_pending();
  for (int t = 0; t < kThreads; ++t) {
    const auto& s = seen[static_cast<size_t>(t)];
    ASSERT_EQ(s.size(), static_cast<size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<size_t>(i)], i);
  }
}

}  // namespace
}  // namespace hollyfen
