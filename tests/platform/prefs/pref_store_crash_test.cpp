// The store must survive the process being killed at any moment: opening, mid-commit, between
// commits. A child process commits increasing values and acknowledges each commit on a pipe;
// the parent kills it at a random moment and checks that the file opens cleanly and holds at
// least everything acknowledged, with every transaction applied whole or not at all.
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/pref_store.h"
#include "temp_folder.h"

namespace hollyfen {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

constexpr int kKeys = 40;
constexpr int kRotating = 16;

std::string key_name(int k) { return "shirt_owned_" + std::to_string(k) + std::string(60, 'k'); }

// Runs in the child until it is killed. Each commit writes the same number under every key,
// rotates one key out and one in, and stores a float beside it, so a torn transaction shows.
[[noreturn]] void run_committer(const fs::path& file, int ack_fd) {
  Log log(LogLevel::off);
  auto store = PrefStore::open(file, log);
  if (!store->persistent()) _exit(2);
  int n = store->get_int("counter");
  for (;;) {
    ++n;
    store->set_int("counter", n);
    for (int k = 0; k < kKeys; ++k) store->set_int(key_name(k), n);
    store->set_float("half", static_cast<float>(n) * 0.5f);
    store->delete_key("rotating" + std::to_string((n + kRotating / 2) % kRotating));
    store->set_int("rotating" + std::to_string(n % kRotating), n);
    store->commit();
    if (store->dirty()) _exit(3);
    if (write(ack_fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
  }
}

// Kills one committer and returns the last value it acknowledged (0 if none).
int kill_committer_at_random(const fs::path& file, std::mt19937& random) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return 0;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    run_committer(file, fds[1]);
  }
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    ADD_FAILURE() << "fork failed";
    return 0;
  }
  // Now and then a kill within the first milliseconds, during open and recovery.
  const int max_us = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 2000 : 30000;
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(0, max_us)(random)));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the committer stopped by itself, status "
                                   << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

  int last = 0;
  int value = 0;
  while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
  close(fds[0]);
  return last;
}

void survive_kills(int rounds) {
  TempFolder dir;
  const fs::path file = dir / "prefs.sqlite";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  int verified = 0;
  for (int round = 0; round < rounds; ++round) {
    const int acknowledged = kill_committer_at_random(file, random);
    const int at_least = std::max(verified, acknowledged);

    Log log(LogLevel::off);
    auto store = PrefStore::open(file, log);
    for (const LogLine& line : log.lines()) {
      ASSERT_EQ(line.level, LogLevel::debug) << "round " << round << ": " << line.text;
    }
    for (const auto& item : fs::directory_iterator(dir.path())) {
      ASSERT_EQ(item.path().filename().string().find("damaged"), std::string::npos);
    }
    const int n = store->get_int("counter");
    // The child may have committed one value it had no time to acknowledge.
    ASSERT_GE(n, at_least) << "round " << round << ": an acknowledged commit was lost";
    ASSERT_LE(n, at_least + 1) << "round " << round;
    if (n == 0) continue;
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store->get_int(key_name(k)), n) << "torn commit";
    ASSERT_EQ(store->get_float("half"), static_cast<float>(n) * 0.5f);
    ASSERT_EQ(store->get_int("rotating" + std::to_string(n % kRotating)), n);
    ASSERT_FALSE(store->has_key("rotating" + std::to_string((n + kRotating / 2) % kRotating)));
    verified = n;
  }
  EXPECT_GT(verified, 0) << "no commit ever completed, so nothing was tested";
}

TEST(PrefStoreCrash, CommittedValuesSurviveKillAtRandomMoments) { survive_kills(30); }

// `make soak` (HOLLYFEN_SOAK=1 ctest -R Soak) runs the same with many more kills.
TEST(PrefStoreSoak, SurvivesKillAtRandomMoments) {
  const char* soak = std::getenv("HOLLYFEN_SOAK");
  if (!soak || std::string(soak) != "1") GTEST_SKIP() << "set HOLLYFEN_SOAK=1 to run";
  survive_kills(1000);
}

}  // namespace
}  // namespace hollyfen
