/*
 * Pins down the easing curves and their names. Several tests walk the whole enum through
 * all_eases(), so a new curve inside kEaseCount gets its end, family and name checks without a new
 * test. The families are told apart by the text of ease_name(), which makes the in_, out_ and
 * in_out_ prefixes part of what the curve tests rely on. Fixed values, range and overshoot are
 * checked from lists written by hand.
 */
#include "platform/tween/easing.h"

#include <cmath>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

namespace hollyfen {
namespace {

std::vector<Ease> all_eases() {
  std::vector<Ease> out;
  // The cast needs the enumerators to run from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < kEaseCount; ++i) out.push_back(static_cast<Ease>(i));
  return out;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
  for (Ease e : all_eases()) {
    SCOPED_TRACE(std::string(ease_name(e)));
    EXPECT_EQ(ease(e, 0.0f), 0.0f);
    EXPECT_EQ(ease(e, 1.0f), 1.0f);
    EXPECT_EQ(ease(e, -0.5f), 0.0f);
    EXPECT_EQ(ease(e, 7.0f), 1.0f);
    // NaN has to come out as the start value, so a bad time cannot spread into a position.
    EXPECT_EQ(ease(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // The exact ends must not hide a curve that jumps there: next to them it is already close.
    EXPECT_NEAR(ease(e, 1e-6f), 0.0f, 0.002f);
    // The tolerance has to admit the steepest curves. Near its start out_circ is about sqrt(2t),
    // which is 0.0014 at 1e-6, and in_expo is already about 2^-10, or 0.00098.
    EXPECT_NEAR(ease(e, 1.0f - 1e-6f), 1.0f, 0.002f);
  }
}

TEST(Easing, KnownValues) {
  struct Case {
    Ease e;
    float t;
    float expected;
  };
  // The out_bounce rows touch all four arcs of the curve: 0.2 on the first, 0.5 and 0.6 on either
  // side of the second's low point, 0.8 on the third and 0.95 on the last. The other bounces
  // follow from them: in_bounce at 0.5 is 1 - 0.765625 = 0.234375, and in_out_bounce at 0.25 is
  // half of that.
  const Case cases[] = {
      {Ease::linear, 0.3f, 0.3f},
      {Ease::in_quad, 0.5f, 0.25f},
      {Ease::out_quad, 0.5f, 0.75f},
      {Ease::in_out_quad, 0.25f, 0.125f},
      {Ease::in_out_quad, 0.75f, 0.875f},
      {Ease::in_cubic, 0.5f, 0.125f},
      {Ease::out_cubic, 0.5f, 0.875f},
      {Ease::in_out_cubic, 0.25f, 0.0625f},
      {Ease::in_quart, 0.5f, 0.0625f},
      {Ease::out_quart, 0.5f, 0.9375f},
      {Ease::in_out_quart, 0.25f, 0.03125f},
      {Ease::in_quint, 0.5f, 0.03125f},
      {Ease::out_quint, 0.5f, 0.96875f},
      {Ease::in_out_quint, 0.25f, 0.015625f},
      {Ease::in_sine, 0.5f, 0.2928932f},
      {Ease::out_sine, 0.5f, 0.7071068f},
      {Ease::in_out_sine, 0.25f, 0.1464466f},
      {Ease::in_expo, 0.5f, 0.03125f},
      {Ease::out_expo, 0.5f, 0.96875f},
      {Ease::in_out_expo, 0.25f, 0.015625f},
      {Ease::in_circ, 0.5f, 0.1339746f},
      {Ease::out_circ, 0.5f, 0.8660254f},
      {Ease::in_back, 0.5f, -0.0876975f},
      {Ease::out_back, 0.5f, 1.0876975f},
      {Ease::in_elastic, 0.5f, -0.015625f},
      {Ease::out_elastic, 0.5f, 1.015625f},
      {Ease::out_bounce, 0.2f, 0.3025f},
      {Ease::out_bounce, 0.5f, 0.765625f},
      {Ease::out_bounce, 0.6f, 0.7725f},
      {Ease::out_bounce, 0.8f, 0.94f},
      {Ease::out_bounce, 0.95f, 0.9845313f},
      {Ease::in_bounce, 0.5f, 0.234375f},
      {Ease::in_out_bounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-5f) << ease_name(c.e) << " at " << c.t;
  }
}

TEST(Easing, InOutCurvesPassTheMiddleAndAreSymmetric) {
  for (Ease e : all_eases()) {
    if (!ease_name(e).starts_with("in_out_")) continue;
    SCOPED_TRACE(std::string(ease_name(e)));
    EXPECT_NEAR(ease(e, 0.5f), 0.5f, 1e-6f);
    // Stopping at 49 is enough, because each step also reads the mirrored point 1 - t. For
    // in_out_quad at 0.25 the sum is 0.125 + 0.875 = 1.
    for (int i = 1; i < 50; ++i) {
      float t = static_cast<float>(i) / 100.0f;
      EXPECT_NEAR(ease(e, t) + ease(e, 1.0f - t), 1.0f, 1e-5f) << "t=" << t;
    }
  }
}

// Each out curve is its in curve turned half round: out(t) = 1 - in(1 - t).
TEST(Easing, OutCurvesMirrorTheirInCurves) {
  for (Ease e : all_eases()) {
    std::string_view name = ease_name(e);
    // The second test is needed because in_out_ names also begin with in_; "in_out_quad" would
    // otherwise become "out_out_quad" below.
    if (!name.starts_with("in_") || name.starts_with("in_out_")) continue;
    // Dropping the three characters of "in_" turns "in_quad" into "out_quad". The result is
    // dereferenced directly, so each in curve needs an out curve with the same ending.
    Ease out = *parse_ease("out_" + std::string(name.substr(3)));
    SCOPED_TRACE(std::string(name));
    for (int i = 1; i < 100; ++i) {
      float t = static_cast<float>(i) / 100.0f;
      // With quad at t = 0.2, out gives 0.36 and 1 - 0.8 * 0.8 gives the same.
      EXPECT_NEAR(ease(out, t), 1.0f - ease(e, 1.0f - t), 1e-5f) << "t=" << t;
    }
  }
}

TEST(Easing, PlainCurvesRiseSteadilyWithinRange) {
  // Back, elastic and bounce are left out because they turn back on their way. A new steady curve
  // has to be added here by hand.
  const Ease plain[] = {
      Ease::linear,       Ease::in_quad,      Ease::out_quad,     Ease::in_out_quad,
      Ease::in_cubic,     Ease::out_cubic,    Ease::in_out_cubic, Ease::in_quart,
      Ease::out_quart,    Ease::in_out_quart, Ease::in_quint,     Ease::out_quint,
      Ease::in_out_quint, Ease::in_sine,      Ease::out_sine,     Ease::in_out_sine,
      Ease::in_expo,      Ease::out_expo,     Ease::in_out_expo,  Ease::in_circ,
      Ease::out_circ,     Ease::in_out_circ};
  for (Ease e : plain) {
    SCOPED_TRACE(std::string(ease_name(e)));
    float previous = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
      float v = ease(e, static_cast<float>(i) / 1000.0f);
      // The small slack forgives rounding between neighbouring samples; the range checks below
      // have none.
      EXPECT_GE(v, previous - 1e-6f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
      previous = v;
    }
  }
}

TEST(Easing, BackAndElasticOvershootAndBounceStaysInside) {
  auto extremes = [](Ease e) {
    // Starting from 0 and 1 means a curve that stays in range returns exactly that pair, and
    // anything beyond it is overshoot.
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
      float v = ease(e, static_cast<float>(i) / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair(lo, hi);
  };
  // The standard back constant overshoots by about 10 %.
  EXPECT_NEAR(extremes(Ease::in_back).first, -0.1f, 0.001f);
  EXPECT_NEAR(extremes(Ease::out_back).second, 1.1f, 0.001f);
  auto [io_lo, io_hi] = extremes(Ease::in_out_back);
  EXPECT_LT(io_lo, -0.05f);
  EXPECT_GT(io_hi, 1.05f);
  // The sample at 0.5 alone reaches -0.015625, so this bound asks for a dip without fixing its
  // depth.
  EXPECT_LT(extremes(Ease::in_elastic).first, -0.01f);
  EXPECT_GT(extremes(Ease::out_elastic).second, 1.01f);
  for (Ease e : {Ease::in_bounce, Ease::out_bounce, Ease::in_out_bounce}) {
    auto [lo, hi] = extremes(e);
    EXPECT_GE(lo, 0.0f) << ease_name(e);
    EXPECT_LE(hi, 1.0f) << ease_name(e);
  }
}

TEST(EasingNames, EveryNameRoundTrips) {
  // This also proves the names distinct: if two curves shared one, parsing could return just one
  // of them.
  for (Ease e : all_eases()) EXPECT_EQ(parse_ease(ease_name(e)), e) << ease_name(e);
  // A literal is needed as well, since the round trip would pass with any consistent spelling.
  EXPECT_EQ(ease_name(Ease::in_out_bounce), "in_out_bounce");
}

TEST(EasingNames, AcceptsCommonSpellingsAndRefusesTheRest) {
  // Camel case may carry an "ease" prefix and start with either case, but capitals throughout,
  // stray underscores and trailing characters are refused.
  const std::pair<const char*, std::optional<Ease>> cases[] = {
      {"easeOutBack", Ease::out_back},
      {"EaseOutBack", Ease::out_back},
      {"OutBack", Ease::out_back},
      {"outBack", Ease::out_back},
      {"InOutQuad", Ease::in_out_quad},
      {"easeInOutElastic", Ease::in_out_elastic},
      {"ease_out_back", Ease::out_back},
      {"Linear", Ease::linear},
      {"linear", Ease::linear},
      {"", std::nullopt},
      {"ease", std::nullopt},
      {"out back", std::nullopt},
      {"OutBackk", std::nullopt},
      {"OUTBACK", std::nullopt},
      {"in__quad", std::nullopt},
      {"_in_quad", std::nullopt},
      {"in_quad_", std::nullopt},
      {"in-quad", std::nullopt},
      {"in_quad2", std::nullopt},
      {"easeEaseInQuad", std::nullopt},
      {"smooth", std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(parse_ease(name), expected) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace hollyfen
