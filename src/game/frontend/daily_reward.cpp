#include "game/frontend/daily_reward.h"

#include <array>
#include <string>

#include "game/core/coins.h"
#include "game/core/keys.h"
#include "game/frontend/main_menu.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/device/device.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(DailyReward, RewardsPanel, dayRewardButton);
HOLLYFEN_OPERATIONS(DailyReward, CollectReward, AddCoins);
HOLLYFEN_REQUIRED(DailyReward, RewardsPanel);
HOLLYFEN_LINT(DailyReward, [](const DailyReward& d, LintReport& r) {
  if (d.dayRewardButton.size() != 7) {
    r.problem("dayRewardButton", "the daily reward needs seven day buttons, found " +
                                     std::to_string(d.dayRewardButton.size()));
  }
  for (size_t i = 0; i < d.dayRewardButton.size(); ++i) {
    const Button* b = d.dayRewardButton.items()[i].try_get();
    if (!b) {
      r.problem("dayRewardButton/" + std::to_string(i), "day button missing");
    } else if (!b->get_component<AnimationController>()) {
      r.problem("dayRewardButton/" + std::to_string(i),
                "day button needs an AnimationController (it marks the day to collect)");
    }
  }
});

int DailyReward::reward_for(int day) {
  static constexpr std::array<int, 7> kCoins{100, 200, 300, 500, 600, 800, 1000};
  return day >= 0 && day < static_cast<int>(kCoins.size()) ? kCoins[static_cast<size_t>(day)] : 0;
}

// "NextDay" is written as the collection day + 1, so the only day on which nothing is due is
// the collection day itself. A day of the year before the collection day means the year has
// turned since (the stored number has no year): comparing the numbers alone would hold the
// reward back until the same date next year, and after a collection on December 31st (stored
// 366 or 367) forever.
bool DailyReward::reward_due(int today, int next_day) { return today != next_day - 1; }

// "NextDay" has no year, so one year on, on the same day of the year, it would hold the reward
// back. The whole date of the last collection decides wherever it is stored; a store from before
// it was kept falls back to the day of the year.
int DailyReward::date_key(const Date& date) {
  return date.year * 10000 + date.month * 100 + date.day;
}

void DailyReward::start() { ShowReward(); }

bool DailyReward::ShowReward() {
  if (prefs().get_int(keys::CollectedDay) >= dayRewardButton.length())
    prefs().set_int(keys::CollectedDay, 0);
  if (!prefs().has_key(keys::NextDay)) prefs().set_int(keys::NextDay, device().day_of_year());
  _NextDay = prefs().get_int(keys::NextDay);
  _Today = device().day_of_year();
  const bool due = prefs().has_key(keys::CollectedDate)
                       ? prefs().get_int(keys::CollectedDate) != date_key(device().date())
                       : reward_due(_Today, _NextDay);
  if (!due) return false;

  RewardsPanel->object().set_active(true);
  for (auto& button : dayRewardButton) button->interactable = false;
  const int d = prefs().get_int(keys::CollectedDay);
  Button& today_button = *dayRewardButton[d];
  today_button.onClick.add_listener(*this, [this, d] { CollectReward(d); });
  today_button.interactable = true;
  Ref<AnimationController>(today_button.get_component<AnimationController>())->set_enabled(true);
  return true;
}

void DailyReward::CollectReward(int dayToGet) {
  AddCoins(reward_for(dayToGet));
  if (MainMenu* menu = runtime().scene().find<MainMenu>()) menu->balance_changed();
  RewardsPanel->object().set_active(false);
  prefs().set_int(keys::NextDay, _Today + 1);
  prefs().set_int(keys::CollectedDate, date_key(device().date()));
  prefs().set_int(keys::CollectedDay, prefs().get_int(keys::CollectedDay) + 1);
}

void DailyReward::AddCoins(int value) { add_coins(prefs(), value); }

}  // namespace hollyfen
