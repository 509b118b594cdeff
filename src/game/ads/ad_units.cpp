#include "game/ads/ad_units.h"

#include <utility>

#include "platform/data/lint_report.h"
#include "platform/data/reflect.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(AdUnits, GAME_BUNDLE, REELNET_ADS_ID, ADNET_ID, ADNET_BANNER,
                   ADNET_BANNER_LOADING, ADNET_SUCCESSSBANNER, ADNET_INTERSITIAL_LOW,
                   ADNET_INTERSITIAL_HIGH, ADNET_REWARDEDINTERSITIAL, TEST_BANNER, TEST_INTERSITIAL,
                   TEST_REWARDEDINTERSITIAL);

// Every identifier the manager sends somewhere must be there; a missing one would request ads
// for an empty unit or open an empty store page.
namespace {

void lint_units(const AdUnits& u, LintReport& r) {
  const std::pair<const char*, const std::string*> used[] = {
      {"GAME_BUNDLE", &u.GAME_BUNDLE},
      {"REELNET_ADS_ID", &u.REELNET_ADS_ID},
      {"ADNET_BANNER", &u.ADNET_BANNER},
      {"ADNET_BANNER_LOADING", &u.ADNET_BANNER_LOADING},
      {"ADNET_SUCCESSSBANNER", &u.ADNET_SUCCESSSBANNER},
      {"ADNET_INTERSITIAL_LOW", &u.ADNET_INTERSITIAL_LOW},
      {"ADNET_INTERSITIAL_HIGH", &u.ADNET_INTERSITIAL_HIGH},
      {"ADNET_REWARDEDINTERSITIAL", &u.ADNET_REWARDEDINTERSITIAL},
      {"TEST_BANNER", &u.TEST_BANNER},
      {"TEST_INTERSITIAL", &u.TEST_INTERSITIAL},
      {"TEST_REWARDEDINTERSITIAL", &u.TEST_REWARDEDINTERSITIAL},
  };
  for (const auto& [name, value] : used) {
    if (value->empty()) r.problem(name, "the advertising setting is empty");
  }
}

}  // namespace

HOLLYFEN_LINT(AdUnits, lint_units);

AdUnitValues& AdUnits::values(Runtime& runtime) { return runtime.run_state().get<AdUnitValues>(); }

void AdUnits::awake() {
  // Static settings are set once per program run: a scene opened later that carries its own
  // copy does not change the units the manager already requested with.
  AdUnitValues& v = values(runtime());
  if (v.loaded) return;
  v.GAME_BUNDLE = GAME_BUNDLE;
  v.REELNET_ADS_ID = REELNET_ADS_ID;
  v.ADNET_ID = ADNET_ID;
  v.ADNET_BANNER = ADNET_BANNER;
  v.ADNET_BANNER_LOADING = ADNET_BANNER_LOADING;
  v.ADNET_SUCCESSSBANNER = ADNET_SUCCESSSBANNER;
  v.ADNET_INTERSITIAL_LOW = ADNET_INTERSITIAL_LOW;
  v.ADNET_INTERSITIAL_HIGH = ADNET_INTERSITIAL_HIGH;
  v.ADNET_REWARDEDINTERSITIAL = ADNET_REWARDEDINTERSITIAL;
  v.TEST_BANNER = TEST_BANNER;
  v.TEST_INTERSITIAL = TEST_INTERSITIAL;
  v.TEST_REWARDEDINTERSITIAL = TEST_REWARDEDINTERSITIAL;
  v.loaded = true;
}

}  // namespace hollyfen
