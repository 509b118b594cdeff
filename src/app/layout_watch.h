#pragma once
// Watches the interface while the bot plays: every state it passes through is checked at two
// window shapes (16:9 and 4:3) for pressable elements that a player could not press (under an
// ad, partly under another element, off screen). Each fault is kept once, with the scene it
// was seen in.

#include <set>
#include <string>
#include <vector>

namespace hollyfen {

class Runtime;
struct PressableInfo;

class LayoutWatch {
 public:
  // Call once a frame with what is on screen (`shown`, the visible pressable elements): the
  // interface is checked each time they have kept their places for `settle` seconds of
  // unscaled time (animations have ended).
  void look(Runtime& runtime, const std::vector<PressableInfo>& shown, double settle = 0.3);
  [[nodiscard]] const std::set<std::string>& faults() const { return faults_; }

 private:
  double since_ = 0.0;
  bool checked_ = false;
  std::string last_seen_;
  std::set<std::string> faults_;
};

}  // namespace hollyfen
