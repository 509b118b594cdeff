// `hollyfen screenshot --play`: the bot wins the level before the picture is taken, so the
// picture shows the success panel; a level the bot does not win gives no picture.
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/frame_capture.h"
#include "client/gl_window.h"
#include "support/app_run.h"

namespace hollyfen {
namespace {

using testing::fresh_data_dir;
using ::testing::HasSubstr;
using testing::run_hollyfen;

// A point of the success panel's "Next" button (the first of the side sheet's column), left of
// its label, in a 640 x 360 picture; the instruction panel shown at the level's start, on the
// same sheet, has plain paper there.
constexpr int kNextX = 467;
constexpr int kNextY = 162;

bool green(const Image8& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return p[1] > p[0] + 40 && p[1] > p[2] + 40;
}

TEST(ScreenshotCommand, PlayTakesThePictureOnTheSuccessPanel) {
  if (!display_available()) GTEST_SKIP() << "no display; run under xvfb-run";
  const auto dir = fresh_data_dir("screenshot_play");
  const std::string size = " --width 640 --height 360 --out ";
  const auto won = (dir / "won.png").string();
  const auto start = (dir / "start.png").string();
  // Six seconds on: the interstitial that comes with the panel has closed by itself.
  auto r = run_hollyfen("screenshot --level 4 --play --after 6" + size + won);
  ASSERT_EQ(r.status, 0) << r.out;
  r = run_hollyfen("screenshot --level 4 --after 1" + size + start);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(green(read_png(won), kNextX, kNextY));
  EXPECT_FALSE(green(read_png(start), kNextX, kNextY));
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotCommand, ALevelWithoutAfterIsPicturedOnceTheStartCoverHasFaded) {
  if (!display_available()) GTEST_SKIP() << "no display; run under xvfb-run";
  const auto dir = fresh_data_dir("screenshot_cover");
  const auto out = (dir / "start.png").string();
  const auto r = run_hollyfen("screenshot --level 1 --width 640 --height 360 --out " + out);
  ASSERT_EQ(r.status, 0) << r.out;
  // The cover is one flat colour (0.98, 0.92, 0.8) over the whole screen; the left of the
  // picture shows the kitchen instead.
  const Image8 img = read_png(out);
  int cover = 0;
  for (int x = 20; x < 300; x += 20) {
    const uint8_t* p = img.at(x, 180);
    cover +=
        (std::abs(p[0] - 250) < 4 && std::abs(p[1] - 235) < 4 && std::abs(p[2] - 204) < 4) ? 1 : 0;
  }
  EXPECT_EQ(cover, 0);
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotCommand, PlayThatDoesNotWinIsAnErrorWithWhatTheBotSaw) {
  // Level 4 takes the bot about 16 s of play: 5 s are not enough. The bot plays before any
  // window opens, so this needs no display.
  const auto dir = fresh_data_dir("screenshot_play_stuck");
  const auto out = dir / "never.png";
  const auto r = run_hollyfen("screenshot --level 4 --play --limit 5 --out " + out.string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("did not win level 4 (last saw: scene Gameplay"));
  EXPECT_FALSE(std::filesystem::exists(out));
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotCommand, PlayNeedsALevel) {
  EXPECT_NE(run_hollyfen("screenshot --play --out /tmp/hollyfen-unused.png").status, 0);
  EXPECT_NE(run_hollyfen("screenshot --play-for 5 --out /tmp/hollyfen-unused.png").status, 0);
}

TEST(ScreenshotCommand, PlayForTakesThePictureWhereverTheBotGotTo) {
  if (!display_available()) GTEST_SKIP() << "no display; run under xvfb-run";
  // The same 5 s that are too few to win level 4 make a view of play.
  const auto dir = fresh_data_dir("screenshot_play_for");
  const auto out = dir / "view.png";
  const auto r = run_hollyfen("screenshot --level 4 --play-for 5 --width 640 --height 360 --out " +
                              out.string());
  ASSERT_EQ(r.status, 0) << r.out;
  // The bot has answered the instruction: its paper is gone from there, the garden shows.
  const Image8 view = read_png(out.string());
  const uint8_t* p = view.at(kNextX, kNextY);
  EXPECT_FALSE(p[0] > 200 && p[1] > 200 && p[2] > 180) << "the instruction is still up";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hollyfen
