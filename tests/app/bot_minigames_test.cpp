// The bot's mini-game skills win their levels through the interface alone: the cash machine's
// screens and keypad (level 13) and the passes the instruction asks for (level 22). The other
// mini-game levels are played from the press list and by CI's autoplay runs.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/app_run.h"

namespace hollyfen {
namespace {

using ::testing::HasSubstr;

class BotMinigames : public ::testing::TestWithParam<int> {};

TEST_P(BotMinigames, WinsTheLevel) {
  const int level = GetParam();
  const auto dir = testing::fresh_data_dir("bot_minigames_" + std::to_string(level));
  const auto r = testing::run_hollyfen("--data-dir " + dir.string() + " autoplay --levels " +
                                       std::to_string(level) + " --speed max --limit 200");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("level " + std::to_string(level) + ": won,"));
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(MiniGameLevels, BotMinigames, ::testing::Values(13, 22));

}  // namespace
}  // namespace hollyfen
