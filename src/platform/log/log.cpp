/*
 * Keeps log lines in memory and echoes the more severe ones to stderr through a private spdlog
 * logger. write() stores a copy of the text under mutex_ and then passes it to the logger; the
 * readers take the same mutex and return copies or counts, so no caller holds a reference into
 * captured_.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace hollyfen {

namespace {

spdlog::level::level_enum to_spd(LogLevel level) {
  switch (level) {
    case LogLevel::debug: return spdlog::level::debug;
    case LogLevel::info: return spdlog::level::info;
    case LogLevel::warn: return spdlog::level::warn;
    case LogLevel::error: return spdlog::level::err;
    case LogLevel::off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

}  // namespace

// The match is exact and case-sensitive: "warning" gives warn, while "WARN" or an empty name gives
// the fallback.
LogLevel parse_log_level(std::string_view name, LogLevel fallback) {
  if (name == "debug") return LogLevel::debug;
  if (name == "info") return LogLevel::info;
  if (name == "warn" || name == "warning") return LogLevel::warn;
  if (name == "error") return LogLevel::error;
  if (name == "off") return LogLevel::off;
  return fallback;
}

Log::Log(LogLevel echo) {
  // Not registered with spdlog's global registry: each runtime owns its logger.
  auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  echo_ = std::make_shared<spdlog::logger>("hollyfen", std::move(sink));
  echo_->set_pattern("[%l] %v");
  echo_->set_level(to_spd(echo));
}

Log::~Log() = default;

void Log::write(LogLevel level, std::string_view text) {
  {
    // The lock covers the capture alone, so slow stderr output does not hold up readers. Two
    // threads writing at once may therefore show up on stderr in another order than in captured_.
    std::lock_guard lock(mutex_);
    captured_.push_back({level, std::string(text)});
  }
  echo_->log(to_spd(level), text);
}

void Log::set_echo_level(LogLevel level) { echo_->set_level(to_spd(level)); }

std::vector<LogLine> Log::lines() const {
  std::lock_guard lock(mutex_);
  return captured_;
}

std::vector<std::string> Log::texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(captured_.size());
  for (const auto& l : captured_) out.push_back(l.text);
  return out;
}

// Takes no lock here: count() locks mutex_, which is not recursive.
bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds 1, and an empty fragment
// matches every line.
size_t Log::count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : captured_) {
    if (l.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  captured_.clear();
}

}  // namespace hollyfen
