/*
 * Turns linear progress into eased progress and converts between curves and their names. ease()
 * settles both ends itself and passes only values strictly between 0 and 1 to the formulas. The
 * name table is indexed by enum value and serves both directions: ease_name() reads it, and
 * parse_ease() reduces several spellings to its snake_case form before searching it.
 */
#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace hollyfen {

namespace {

// The order must match the enum Ease, since positions are cast to and from its values; a curve
// added in one place only would shift the names after it.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",        "in_quad",    "out_quad",    "in_out_quad",    "in_cubic",  "out_cubic",
    "in_out_cubic",  "in_quart",   "out_quart",   "in_out_quart",   "in_quint",  "out_quint",
    "in_out_quint",  "in_sine",    "out_sine",    "in_out_sine",    "in_expo",   "out_expo",
    "in_out_expo",   "in_circ",    "out_circ",    "in_out_circ",    "in_back",   "out_back",
    "in_out_back",   "in_elastic", "out_elastic", "in_out_elastic", "in_bounce", "out_bounce",
    "in_out_bounce",
};

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;             // 10 % overshoot
constexpr double kBackInOut = kBack * 1.525;  // the same overshoot on each half

// Four parabolas of equal steepness that meet at height 1. Each later branch moves t to the centre
// of its arc and adds the arc's lowest value: the second bottoms out at 0.75 when t is 1.5 / 2.75,
// about 0.545. At t = 1 the last gives 0.015625 + 0.984375 = 1.
double out_bounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double curve(Ease e, double t) {
  switch (e) {
    case Ease::linear: return t;
    case Ease::in_quad: return t * t;
    case Ease::out_quad: return 1.0 - (1.0 - t) * (1.0 - t);
    // The in_out curves switch formula at the midpoint, where both halves give 0.5. Here t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875, its mirror image.
    case Ease::in_out_quad: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2) / 2.0;
    case Ease::in_cubic: return t * t * t;
    case Ease::out_cubic: return 1.0 - std::pow(1.0 - t, 3);
    case Ease::in_out_cubic:
      return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3) / 2.0;
    case Ease::in_quart: return std::pow(t, 4);
    case Ease::out_quart: return 1.0 - std::pow(1.0 - t, 4);
    case Ease::in_out_quart:
      return t < 0.5 ? 8.0 * std::pow(t, 4) : 1.0 - std::pow(-2.0 * t + 2.0, 4) / 2.0;
    case Ease::in_quint: return std::pow(t, 5);
    case Ease::out_quint: return 1.0 - std::pow(1.0 - t, 5);
    case Ease::in_out_quint:
      return t < 0.5 ? 16.0 * std::pow(t, 5) : 1.0 - std::pow(-2.0 * t + 2.0, 5) / 2.0;
    case Ease::in_sine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::out_sine: return std::sin(t * kPi / 2.0);
    case Ease::in_out_sine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    // At t = 0 this would give 2^-10, about 0.001, rather than 0, which is why ease() answers the
    // ends itself.
    case Ease::in_expo: return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::out_expo: return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::in_out_expo:
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                     : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::in_circ: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::out_circ: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::in_out_circ:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
    // Dips below 0 before rising: t = 0.5 gives about -0.088. Callers must accept results outside
    // 0 to 1.
    case Ease::in_back: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::out_back:
      return 1.0 + (kBack + 1.0) * std::pow(t - 1.0, 3) + kBack * std::pow(t - 1.0, 2);
    case Ease::in_out_back:
      return t < 0.5 ? (std::pow(2.0 * t, 2) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                     : (std::pow(2.0 * t - 2.0, 2) *
                            ((kBackInOut + 1.0) * (2.0 * t - 2.0) + kBackInOut) +
                        2.0) /
                           2.0;
    case Ease::in_elastic:
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * kPi / 3.0));
    case Ease::out_elastic:
      return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
    case Ease::in_out_elastic: {
      // The phase makes the sine -1 at t = 0.5, so both branches give 0.5 there and the curve has
      // no jump.
      const double s = std::sin((20.0 * t - 11.125) * (2.0 * kPi / 4.5));
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0
                     : (std::pow(2.0, -20.0 * t + 10.0) * s) / 2.0 + 1.0;
    }
    // The falling bounce played backwards and upside down, so in_bounce needs no arcs of its own.
    case Ease::in_bounce: return 1.0 - out_bounce(1.0 - t);
    case Ease::out_bounce: return out_bounce(t);
    case Ease::in_out_bounce:
      return t < 0.5 ? (1.0 - out_bounce(1.0 - 2.0 * t)) / 2.0
                     : (1.0 + out_bounce(2.0 * t - 1.0)) / 2.0;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

float ease(Ease e, float t) {
  // The curves do not all land exactly on 0 and 1 in floating point (expo, elastic), and a
  // tween must end on its target; NaN counts as the start.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(curve(e, static_cast<double>(t)));
}

std::string_view ease_name(Ease e) {
  // A negative value becomes a huge index here, so the one bounds test covers both sides.
  const auto index = static_cast<size_t>(e);
  return index < kNames.size() ? kNames[index] : std::string_view("linear");
}

std::optional<Ease> parse_ease(std::string_view name) {
  // Split into lower-case words at underscores and before capitals, then drop a leading
  // "ease": "easeInOutQuad", "EaseInOutQuad", "InOutQuad" and "in_out_quad" all give
  // in / out / quad.
  std::vector<std::string> words;
  // Starting as if after a separator makes the first letter open a word whatever its case, and
  // makes a leading underscore fail.
  bool after_separator = true;
  for (char c : name) {
    if (c == '_') {
      if (after_separator) return std::nullopt;  // "__" or a leading '_'
      after_separator = true;
      continue;
    }
    if (!is_upper(c) && !is_lower(c)) return std::nullopt;
    // Each capital opens a word, so all-capital names fail: "OUT" becomes o / u / t. A capital
    // right after an underscore opens just one word, so "In_Quad" still gives in / quad.
    if (after_separator || is_upper(c)) words.emplace_back();
    words.back() += is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    after_separator = false;
  }
  if (words.empty() || after_separator) return std::nullopt;  // empty or a trailing '_'
  // Only one prefix is dropped, and a lone "ease" is kept, to be refused by the search below.
  if (words.size() > 1 && words.front() == "ease") words.erase(words.begin());
  std::string joined;
  for (const std::string& w : words) {
    if (!joined.empty()) joined += '_';
    joined += w;
  }
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == joined) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace hollyfen
