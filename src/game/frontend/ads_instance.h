#pragma once
// The advertising manager the front-end screens call: the program run's single instance. The
// screens cannot show their banners without it, so a run that never created one faults at the
// call like any missing reference (the operation stops there, the game goes on).

#include <string>

#include "game/ads/ads_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/fault.h"

namespace hollyfen {

[[nodiscard]] inline AdsManager& ads_manager_instance(Runtime& runtime) {
  AdsManager* manager = AdsManager::instance(runtime);
  if (!manager) throw MissingReference("AdsManager instance");
  return *manager;
}

}  // namespace hollyfen
