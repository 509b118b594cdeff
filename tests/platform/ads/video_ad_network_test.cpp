/*
 * Checks a video ad source that, once initialised, keeps itself loaded: a load takes 0.5 s, a
 * failed one is retried and a finished or closed video starts the next. Tests initialise it, move
 * its clock with advance() and read readiness, the open video and the event list.
 */
#include "platform/ads/video_ad_network.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace hollyfen {
namespace {

class VideoAdNetworkTest : public ::testing::Test {
 protected:
  [[nodiscard]] bool has_event(const std::string& event) const {
    const auto& events = video.events();
    return std::find(events.begin(), events.end(), event) != events.end();
  }

  Log log{LogLevel::off};
  VideoAdNetwork video{log};
};

TEST_F(VideoAdNetworkTest, ReadyALoadDelayAfterInitialisationShownThenReloaded) {
  EXPECT_TRUE(video.is_supported());
  EXPECT_FALSE(video.is_initialized());
  video.advance(1.0);
  EXPECT_FALSE(video.is_ready());  // nothing loads before initialisation

  video.initialize("5012345", true);
  EXPECT_TRUE(video.is_initialized());
  EXPECT_EQ(video.game_id(), "5012345");
  EXPECT_TRUE(video.test_mode());
  // 0.4 of the 0.5 s load delay. The next 0.1 s completes it for both placements.
  video.advance(0.4);
  EXPECT_FALSE(video.is_ready("video"));
  video.advance(0.1);
  EXPECT_TRUE(video.is_ready("video"));
  EXPECT_TRUE(video.is_ready("rewardedVideo"));
  EXPECT_FALSE(video.is_ready("no such placement"));

  ASSERT_TRUE(video.show());
  ASSERT_TRUE(video.fullscreen());
  EXPECT_EQ(video.fullscreen()->kind, FullscreenKind::video);
  EXPECT_EQ(video.fullscreen()->unit, "video");
  EXPECT_FALSE(video.is_ready());
  EXPECT_FALSE(video.show("rewardedVideo"));  // one video at a time
  video.advance(5.0);
  EXPECT_FALSE(video.fullscreen());
  EXPECT_TRUE(has_event("show video"));
  EXPECT_TRUE(has_event("closed video"));
  // The reload starts when the video closes, so 0.5 s later the next one is ready without any call
  // from the game.
  video.advance(0.5);
  EXPECT_TRUE(video.is_ready());
}

TEST_F(VideoAdNetworkTest, RefusesUnsupportedPlatformMissingIdAndASecondStart) {
  video.set_supported(false);
  video.initialize("5012345", false);
  EXPECT_FALSE(video.is_initialized());
  EXPECT_TRUE(has_event("initialize refused: unsupported platform"));

  video.set_supported(true);
  video.initialize("", false);
  EXPECT_FALSE(video.is_initialized());
  EXPECT_TRUE(has_event("initialize refused: no game id"));

  video.initialize("5012345", false);
  // Differs in both arguments, so the checks below would notice if either one replaced the first.
  video.initialize("other", true);
  EXPECT_EQ(video.game_id(), "5012345");
  EXPECT_FALSE(video.test_mode());
  EXPECT_TRUE(has_event("initialize refused: already initialised"));
}

TEST_F(VideoAdNetworkTest, OfflineNeverReadiesButRecoversOnceOnline) {
  video.set_online(false);
  video.initialize("5012345", false);
  // Six load delays in a single step, so failed loads must not end the cycle of retries.
  video.advance(3.0);
  EXPECT_FALSE(video.is_ready());
  EXPECT_FALSE(video.show());
  EXPECT_TRUE(has_event("show video: not ready"));
  EXPECT_FALSE(video.fullscreen());
  video.set_online(true);
  video.advance(0.5);  // the retry after the last failed load
  EXPECT_TRUE(video.is_ready());
}

TEST_F(VideoAdNetworkTest, NoFillNeverReadies) {
  video.set_fill_rate(0.0);
  video.initialize("5012345", false);
  // Ten seconds in load-sized steps, giving about twenty attempts.
  for (int i = 0; i < 20; ++i) video.advance(0.5);
  EXPECT_FALSE(video.is_ready());
  EXPECT_TRUE(has_event("load_failed video: no fill"));
}

TEST_F(VideoAdNetworkTest, ClosingEarlyEndsTheVideoAndStartsTheReload) {
  video.initialize("5012345", false);
  video.advance(0.5);
  ASSERT_TRUE(video.show());
  video.advance(1.0);
  video.close_fullscreen();
  EXPECT_FALSE(video.fullscreen());
  // 1.5 s after the show, long before the 5 s video would have ended, so the reload is timed from
  // the close.
  video.advance(0.5);
  EXPECT_TRUE(video.is_ready());
}

}  // namespace
}  // namespace hollyfen
