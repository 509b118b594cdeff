#pragma once
// The autoplay bot's skills for the mini-games that a list of buttons to press cannot play:
//
// - a keypad (buttons named "Key0".."Key9" and "Enter" beside a text named "AmountText"): it
//   types an amount digit by digit, then presses Enter;
// - buttons that start a screen's animation (the cash machine's "ThumbPad" and
//   "WithdrawButton"): it presses each once and waits while it stays on screen, as a player
//   waits for the next screen;
// - the passing game (an instruction "Pass the Ball to Your <who>" on screen): it waits until
//   the ball (the object tagged "FootBall") has lain still for a second and a half at the kicker's
//   feet, as a player waits for the return, then presses the shown button whose label names <who>.
//
// Like the rest of the bot it only looks at what is on screen and presses through Ui::click.

#include <string>
#include <vector>

namespace hollyfen {

class Runtime;
struct PressableInfo;

class MinigameSkills {
 public:
  // One decision, among `shown` (what is on screen now): true when it pressed something (the
  // caller then waits before its next press).
  bool press(Runtime& runtime, const std::vector<PressableInfo>& shown);

 private:
  bool once(Runtime& runtime, const std::vector<PressableInfo>& shown);
  bool keypad(Runtime& runtime, const std::vector<PressableInfo>& shown);
  bool pass(Runtime& runtime, const std::vector<PressableInfo>& shown);

  std::vector<std::string> pressed_;  // pressed once, still on screen
  double still_since_ = -1.0;         // unscaled time since which the ball has not moved
};

}  // namespace hollyfen
