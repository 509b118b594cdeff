#pragma once
// Attract mode's player: the autoplay bot going round the authored levels for ever, from the
// main menu, announcing each level's result in the terminal.

#include <iosfwd>
#include <memory>

namespace hollyfen {

class AutoplayBot;
class Runtime;

class AttractPlayer {
 public:
  // Reads the bot's settings from the content; without them the player only watches.
  AttractPlayer(Runtime& runtime, std::ostream& out);
  ~AttractPlayer();

  void before_frame();

 private:
  Runtime& runtime_;
  std::ostream& out_;
  std::unique_ptr<AutoplayBot> bot_;
  int level_ = 0;
};

}  // namespace hollyfen
