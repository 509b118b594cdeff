/*
 * Checks that a Log keeps its lines with their level and text whatever it echoes, and that level
 * names parse with a fallback.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace hollyfen {
namespace {

TEST(Log, CapturesEveryLevelWhateverTheEchoLevel) {
  Log log(LogLevel::off);
  log.debug("a debug line");
  log.info("Level is Locked");
  log.errorf("fault {} of {}", 1, 2);
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[1].level, LogLevel::info);
  EXPECT_EQ(log.texts()[2], "fault 1 of 2");
  EXPECT_TRUE(log.contains("Locked"));
  EXPECT_EQ(log.count("fault"), 1u);
  log.clear();
  EXPECT_TRUE(log.lines().empty());
}

TEST(Log, ParsesLevelNamesWithFallback) {
  // The fallback differs from the expected level, so a name that failed to parse would show.
  EXPECT_EQ(parse_log_level("debug", LogLevel::warn), LogLevel::debug);
  EXPECT_EQ(parse_log_level("warning", LogLevel::info), LogLevel::warn);
  EXPECT_EQ(parse_log_level("loud", LogLevel::info), LogLevel::info);
}

}  // namespace
}  // namespace hollyfen
