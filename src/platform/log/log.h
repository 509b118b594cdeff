#pragma once
// The debug log. Every runtime has its own logger so that tests, the headless runner and several
// runtimes in one process each see only their own lines.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace spdlog {
class logger;
}

namespace hollyfen {

enum class LogLevel { debug, info, warn, error, off };

[[nodiscard]] LogLevel parse_log_level(std::string_view name, LogLevel fallback);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  // `echo` is the lowest level written to stderr; every line is captured regardless.
  explicit Log(LogLevel echo = LogLevel::warn);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void write(LogLevel level, std::string_view text);
  void debug(std::string_view text) { write(LogLevel::debug, text); }
  void info(std::string_view text) { write(LogLevel::info, text); }
  void warn(std::string_view text) { write(LogLevel::warn, text); }
  void error(std::string_view text) { write(LogLevel::error, text); }

  template <class... Args>
  void infof(fmt::format_string<Args...> f, Args&&... args) {
    info(fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  void warnf(fmt::format_string<Args...> f, Args&&... args) {
    warn(fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  void errorf(fmt::format_string<Args...> f, Args&&... args) {
    error(fmt::format(f, std::forward<Args>(args)...));
  }

  void set_echo_level(LogLevel level);

  // The capture sink: every line written since the start or the last clear.
  [[nodiscard]] std::vector<LogLine> lines() const;
  [[nodiscard]] std::vector<std::string> texts() const;
  [[nodiscard]] bool contains(std::string_view fragment) const;
  [[nodiscard]] size_t count(std::string_view fragment) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> captured_;
  std::shared_ptr<spdlog::logger> echo_;
};

}  // namespace hollyfen
