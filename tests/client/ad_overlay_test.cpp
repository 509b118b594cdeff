// Where ad placeholders go and how the full-screen ad's close button behaves.
#include "client/ad_overlay.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_sdk.h"
#include "platform/log/log.h"

namespace hollyfen {
namespace {

struct BannerCase {
  BannerSize size;
  BannerPosition position;
  WindowRect expected;  // in a 1280 × 720 window: 2 pixels per dp
};

class BannerPlacement : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerPlacement, SizeInDpAndPosition) {
  const WindowRect r = banner_rect(GetParam().size, GetParam().position, 1280, 720);
  EXPECT_FLOAT_EQ(r.x, GetParam().expected.x);
  EXPECT_FLOAT_EQ(r.y, GetParam().expected.y);
  EXPECT_FLOAT_EQ(r.width, GetParam().expected.width);
  EXPECT_FLOAT_EQ(r.height, GetParam().expected.height);
}

// At 2 pixels per dp the standard banner of 320 x 50 dp is 640 x 100 pixels and the medium
// rectangle of 300 x 250 dp is 600 x 500. Centred, x is (1280 - 640) / 2 = 320; at the bottom, y
// is 720 - 100 = 620; in the bottom right corner the rectangle starts at 1280 - 600 = 680 and 720
// - 500 = 220. The smart banner takes the full width.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerPlacement,
    ::testing::Values(
        BannerCase{BannerSize::standard, BannerPosition::top, {320, 0, 640, 100}},
        BannerCase{BannerSize::standard, BannerPosition::bottom, {320, 620, 640, 100}},
        BannerCase{BannerSize::smart, BannerPosition::bottom, {0, 620, 1280, 100}},
        BannerCase{BannerSize::medium_rectangle, BannerPosition::top_left, {0, 0, 600, 500}},
        BannerCase{
            BannerSize::medium_rectangle, BannerPosition::bottom_right, {680, 220, 600, 500}},
        BannerCase{BannerSize::standard, BannerPosition::top_right, {640, 0, 640, 100}}));

TEST(BannerPlacementSmallWindow, NeverWiderOrTallerThanTheWindow) {
  // A banner left 300 pixels wide and centred in this window would start at (200 - 300) / 2 = -50,
  // so the width has to be limited before the position is worked out.
  const WindowRect r = banner_rect(BannerSize::medium_rectangle, BannerPosition::top, 200, 360);
  EXPECT_LE(r.width, 200.0f);
  EXPECT_GE(r.x, 0.0f);
}

TEST(FullscreenAdClose, ButtonAppearsAfterTwoSecondsOrAtTheEnd) {
  // The last two numbers are the seconds already shown and the full length.
  FullscreenAd ad{FullscreenKind::interstitial, "unit", 1.0, 5.0};
  EXPECT_FALSE(fullscreen_close_rect(ad, 1280, 720));
  ad.elapsed = 2.0;
  EXPECT_TRUE(fullscreen_close_rect(ad, 1280, 720));
  // Only 1 s has passed, but that is the whole length of this ad, so the button is there before
  // the usual two seconds.
  FullscreenAd short_ad{FullscreenKind::video, "video", 1.0, 1.0};
  EXPECT_TRUE(fullscreen_close_rect(short_ad, 1280, 720));
}

TEST(FullscreenAdClose, ClicksGoToTheAdAndItsButtonClosesIt) {
  Log log(LogLevel::off);
  AdSettings settings;
  // Short enough for the advance of 0.2 s below to finish the load.
  settings.load_delay = 0.1;
  settings.fullscreen_duration = 5.0;
  AdSdk sdk(log, settings);
  AdSources ads{&sdk, nullptr};
  EXPECT_FALSE(ads.click(10, 10, 1280, 720));  // nothing open: the interface gets it
  const InterstitialHandle h = sdk.create_interstitial("unit");
  sdk.load_interstitial(h, AdRequest{});
  sdk.advance(0.2);
  ASSERT_TRUE(sdk.interstitial_loaded(h));
  sdk.show_interstitial(h);
  ASSERT_TRUE(sdk.fullscreen());
  sdk.advance(0.5);
  // Takes the button's place from a made-up ad that is already over, since for the open one there
  // is no rectangle yet. Window size must match the one given to click.
  const WindowRect later =
      *fullscreen_close_rect({FullscreenKind::interstitial, "", 9, 9}, 1280, 720);
  // Before its time the close button is not there: the click is swallowed, the ad stays.
  EXPECT_TRUE(ads.click(later.x + 5, later.y + 5, 1280, 720));
  EXPECT_TRUE(sdk.fullscreen());
  // The ad has now been up for 0.5 + 2.0 = 2.5 s: past the two seconds the button needs and short
  // of its 5 s, so only the click can be what closes it.
  sdk.advance(2.0);
  EXPECT_TRUE(ads.click(10, 400, 1280, 720));  // elsewhere on the ad: nothing
  EXPECT_TRUE(sdk.fullscreen());
  EXPECT_TRUE(ads.click(later.x + 5, later.y + 5, 1280, 720));
  EXPECT_FALSE(sdk.fullscreen());
}

}  // namespace
}  // namespace hollyfen
