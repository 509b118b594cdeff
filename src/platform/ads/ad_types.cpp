/*
 * Maps the banner enums to fixed lowercase names through one switch each; the string views point
 * at literals, so they never dangle, and a value outside the enumerators falls through to
 * "standard" or "top".
 */
#include "platform/ads/ad_types.h"

namespace hollyfen {

std::string_view banner_size_name(BannerSize size) {
  switch (size) {
    case BannerSize::smart: return "smart";
    case BannerSize::standard: return "standard";
    case BannerSize::medium_rectangle: return "medium_rectangle";
  }
  return "standard";
}

std::string_view banner_position_name(BannerPosition position) {
  switch (position) {
    case BannerPosition::top: return "top";
    case BannerPosition::bottom: return "bottom";
    case BannerPosition::top_left: return "top_left";
    case BannerPosition::top_right: return "top_right";
    case BannerPosition::bottom_left: return "bottom_left";
    case BannerPosition::bottom_right: return "bottom_right";
  }
  return "top";
}

}  // namespace hollyfen
