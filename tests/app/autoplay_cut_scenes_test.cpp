// The bot and cut scenes: it watches the opening scenes of levels 6 and 34 to their end, and
// with --skip-scenes presses the skip button (and nothing else about the scene changes: the
// level is still won, through the same steps).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/app_run.h"

namespace hollyfen {
namespace {

using testing::fresh_data_dir;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::run_hollyfen;

double game_seconds(const std::string& out, int level) {
  const std::string head = "level " + std::to_string(level) + ": won, ";
  const size_t at = out.find(head);
  if (at == std::string::npos) return -1.0;
  return std::stod(out.substr(at + head.size()));
}

class AutoplayCutScenes : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayCutScenes, WatchesOrSkipsTheOpeningAndWinsEitherWay) {
  const int level = GetParam();
  const auto dir = fresh_data_dir("autoplay_cut_" + std::to_string(level));
  // The bot's trace names each press and skip.
  setenv("HOLLYFEN_BOT_TRACE", "1", 1);
  const std::string args = "--data-dir " + dir.string() + " autoplay --levels " +
                           std::to_string(level) + " --speed max --limit 200";
  const auto watched = run_hollyfen(args);
  ASSERT_EQ(watched.status, 0) << watched.out;
  EXPECT_THAT(watched.out, Not(HasSubstr("skip /HUD/SkipButton")));
  const auto skipped = run_hollyfen(args + " --skip-scenes");
  ASSERT_EQ(skipped.status, 0) << skipped.out;
  unsetenv("HOLLYFEN_BOT_TRACE");
  EXPECT_THAT(skipped.out, HasSubstr("skip /HUD/SkipButton"));
  // Both openings are longer than 10 s; skipped, the level is over that much sooner.
  EXPECT_LT(game_seconds(skipped.out, level) + 8.0, game_seconds(watched.out, level))
      << watched.out << skipped.out;
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayCutScenes, ::testing::Values(6, 34));

}  // namespace
}  // namespace hollyfen
