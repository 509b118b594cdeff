#pragma once
// The daily reward: seven day buttons with rising amounts, one collection per calendar day,
// days compared as whole dates. "CollectedDay" is the next button of the cycle, "NextDay" the
// day of the year from which the next reward may be collected, "CollectedDate" the date of the
// last collection as yyyymmdd.

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Button;
class Image;
struct Date;

class DailyReward : public Behaviour {
 public:
  Ref<Image> RewardsPanel;               // its object is shown and hidden
  List<Ref<Button>> dayRewardButton;     // the seven day buttons in order, each with an animator
  int _Today = 0;                        // today's day of the year as read by the last ShowReward
  int _NextDay = 0;                      // the stored "NextDay"
  std::function<void()> OnRewardClosed;  // kept for hosts; nothing invokes it

  void start() override;

  // Opens the panel with today's button when a reward is due; true when it opened.
  bool ShowReward();
  void CollectReward(int dayToGet);
  void AddCoins(int value);

  // The coins of each day of the cycle; nothing outside 0..6.
  [[nodiscard]] static int reward_for(int day);
  // Whether a reward may be collected on day `today` of the year when "NextDay" holds
  // `next_day` (see the .cpp for the turn of the year).
  [[nodiscard]] static bool reward_due(int today, int next_day);
  // A date as the one int the store keeps: yyyymmdd.
  [[nodiscard]] static int date_key(const Date& date);
};

}  // namespace hollyfen
