#pragma once
// The autoplay bot's look at the settings during play: once after each talk, as a player who
// wants the music quieter, it opens the settings sheet with the gear button, leaves it standing
// long enough for the layout check to see it (with the ads that come with it), and closes it
// with its OK button.

#include <functional>
#include <vector>

namespace hollyfen {

struct PressableInfo;

class BotSettings {
 public:
  using Press = std::function<bool(const PressableInfo&)>;

  // A talk has just been closed: the next time the gear button shows, it is opened.
  void after_talk() { due_ = true; }
  void reset() { *this = BotSettings{}; }

  // Presses the gear button or the sheet's OK when their time has come, and keeps the bot
  // still while the sheet stands; true when it did either. `now` is unscaled time.
  bool tick(const std::vector<PressableInfo>& shown, double now, const Press& press);

 private:
  bool due_ = false;
  bool open_ = false;
  double close_at_ = 0.0;
};

}  // namespace hollyfen
