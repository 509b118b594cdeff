#pragma once
// Watches the level's information line while the bot plays: whenever the player has control
// (the walking stick or the car's controls are on screen) the line must tell what to do next.
// A moment with the controls up and the line empty or hidden, for longer than a short settle
// (a line hides and shows again at each hand-over), is a fault, kept once per level with what
// the bot was doing.

#include <set>
#include <string>

namespace hollyfen {

class Runtime;

class InfoLineWatch {
 public:
  // Call once a frame; `doing`: what the bot is after now (for the fault's text).
  void look(Runtime& runtime, const std::string& doing, double settle = 1.0);
  [[nodiscard]] const std::set<std::string>& faults() const { return faults_; }

 private:
  double empty_since_ = -1.0;
  int reported_level_ = -1;
  std::set<std::string> faults_;
};

}  // namespace hollyfen
