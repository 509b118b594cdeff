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

// The repository's content folder and a fresh private data folder for one test.
[[nodiscard]] std::filesystem::path source_dir();
[[nodiscard]] std::filesystem::path fresh_data_dir(const std::string& test_name);

}  // namespace hollyfen::testing
