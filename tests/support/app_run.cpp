/*
 * Runs the built program through a shell, capturing its output and exit status, and gives tests
 * self-restoring environment changes and private data folders.
 */
#include "support/app_run.h"

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace hollyfen::testing {

AppResult run_hollyfen(const std::string& args) {
  const std::string cmd = std::string(HOLLYFEN_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  AppResult r;
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied before the change below can invalidate getenv's pointer; had_ tells an
  // unset variable from an empty one.
  if (const char* old = std::getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (had_) {
    setenv(name_.c_str(), old_.c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

std::filesystem::path source_dir() { return HOLLYFEN_SOURCE_DIR; }

std::filesystem::path fresh_data_dir(const std::string& test_name) {
  // The process id keeps test programs running side by side out of each other's folders.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("hollyfen-data-" + std::to_string(getpid()) + "-" + test_name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace hollyfen::testing
