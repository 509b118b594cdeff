#pragma once
// The autoplay bot's shopping, as a player does it at the clothes shop's screen: try a garment
// on, buy it if the buy button can be pressed, pass on it if the coins do not cover it (the
// button is shown but cannot be pressed), turn and walk the model of the fitting stand with its
// sliders, and press "Done" once one garment is bought or every one was tried.

#include <cstddef>
#include <string>
#include <vector>

namespace hollyfen {

class Ui;
struct PressableInfo;

class BotShop {
 public:
  // While the shop screen is up (among `shown`, what is on screen now): presses at most one of
  // its buttons (one decision every `decide_every` seconds) and returns true, so the bot does
  // nothing else meanwhile. False when the shop is not on screen.
  bool tick(Ui& ui, const std::vector<PressableInfo>& shown, double now, double decide_every);

  // Garments bought since the bot started (for its report).
  [[nodiscard]] int bought() const { return bought_; }

 private:
  void reset();
  void trace(const std::string& what) const;

  size_t next_try_ = 0;       // index of the next garment to try on
  size_t next_stand_ = 0;     // index of the next step at the fitting stand
  bool waiting_buy_ = false;  // a garment is on; its buy button decides next
  bool done_ = false;         // bought one: leave the shop
  double next_ = 0.0;
  int bought_ = 0;
};

}  // namespace hollyfen
