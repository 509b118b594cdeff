// `hollyfen play` without a display: the bot plays in the terminal, which shows the story's
// lines (not the buttons' captions) and each level's result.
#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/app_run.h"

namespace hollyfen {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(AttractPlay, TheBotPlaysTheDemoAndTheTerminalShowsTheStory) {
  const auto dir = testing::fresh_data_dir("attract_play");
  const std::string cmd =
      "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(HOLLYFEN_BINARY) +
      " play --no-sound --seconds 14 --data-dir " + dir.string() + " --scene " +
      (testing::source_dir() / "content" / "demos" / "level_core.json").string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_THAT(out, HasSubstr("running the attract mode"));
  EXPECT_THAT(out, HasSubstr("Statement: Good morning! Walk over to Dad"));
  EXPECT_THAT(out, HasSubstr("Line: Good morning, love!"));
  EXPECT_THAT(out, HasSubstr("== level 0: won =="));
  EXPECT_THAT(out, Not(HasSubstr("Label: OK")));
  EXPECT_THAT(out, Not(HasSubstr("fault in")));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hollyfen
