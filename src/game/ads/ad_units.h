#pragma once
// The identifiers of the app with the store and with both ad networks. They are configuration:
// a scene (the first one the game opens) carries an AdUnits component whose fields hold them,
// and its first copy in a program run fills the run's single set of values, which every scene
// then reads. The public test units sit beside them so that test mode needs no value in code.

#include <string>

#include "platform/scene/component.h"

namespace hollyfen {

class Runtime;

// The run's values, read by the advertising manager.
struct AdUnitValues {
  std::string GAME_BUNDLE;                // the app's store identifier (the rating link)
  std::string REELNET_ADS_ID;             // the video-ad network's game identifier
  std::string ADNET_ID;                   // the app's identifier with the advertising network
  std::string ADNET_BANNER;               // top banner
  std::string ADNET_BANNER_LOADING;       // loading banner
  std::string ADNET_SUCCESSSBANNER;       // large banner
  std::string ADNET_INTERSITIAL_LOW;      // low interstitial
  std::string ADNET_INTERSITIAL_HIGH;     // high interstitial
  std::string ADNET_REWARDEDINTERSITIAL;  // rewarded interstitial
  // The advertising network's public test units, used in test mode.
  std::string TEST_BANNER;
  std::string TEST_INTERSITIAL;
  std::string TEST_REWARDEDINTERSITIAL;
  bool loaded = false;  // some AdUnits component has filled these in this run
};

class AdUnits : public Behaviour {
 public:
  std::string GAME_BUNDLE;
  std::string REELNET_ADS_ID;
  std::string ADNET_ID;
  std::string ADNET_BANNER;
  std::string ADNET_BANNER_LOADING;
  std::string ADNET_SUCCESSSBANNER;
  std::string ADNET_INTERSITIAL_LOW;
  std::string ADNET_INTERSITIAL_HIGH;
  std::string ADNET_REWARDEDINTERSITIAL;
  std::string TEST_BANNER;
  std::string TEST_INTERSITIAL;
  std::string TEST_REWARDEDINTERSITIAL;

  // The run's values (static settings: one set per program run).
  [[nodiscard]] static AdUnitValues& values(Runtime& runtime);

  void awake() override;
};

}  // namespace hollyfen
