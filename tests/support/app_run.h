#pragma once
// Runs the built `hollyfen` program, for tests of commands and of the demo scenes.

#include <filesystem>
#include <string>

namespace hollyfen::testing {

struct AppResult {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string out;  // stdout and stderr together
};

// `args` must be shell-safe: only fixed words and paths the test made.
[[nodiscard]] AppResult run_hollyfen(const std::string& args);

// Sets (or, with nullptr, removes) an environment variable for the programs a test starts,
// and puts it back at the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

// Programs that open a display or an audio device: the system libraries keep memory until
// exit that a leak checker cannot tell from ours (see the Makefile's asan target).
#define HOLLYFEN_SYSTEM_LIBS_LEAK_CHECK_OFF() \
  ::hollyfen::testing::ScopedEnv asan_options_("ASAN_OPTIONS", "detect_leaks=0")

// The repository's content folder and a fresh private data folder for one test.
[[nodiscard]] std::filesystem::path source_dir();
[[nodiscard]] std::filesystem::path fresh_data_dir(const std::string& test_name);

}  // namespace hollyfen::testing
