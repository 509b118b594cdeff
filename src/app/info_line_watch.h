#pragma once
// Watches the level's information line while the bot plays: whenever the player has control
// (the walking stick or the car's controls are on screen) the line must tell what to do next.
// A moment with the controls up and the line empty or hidden, for longer than a short settle
// (a line hides and shows again at each hand-over), is a fault, kept once per level with what
// the bot was doing. So is a line that, with the controls up, still gives the instruction of a
// step that has ended (no live step or finish line says it, and it is not the level's own
// instruction, and the map sends her to a step that is no checkpoint): the player is told to do
// what is done.

#include <set>
#include <string>

namespace hollyfen {

class GameManager;
class Runtime;
class Scene;

class InfoLineWatch {
 public:
  // Call once a frame; `doing`: what the bot is after now (for the fault's text).
  void look(Runtime& runtime, const std::string& doing, double settle = 1.0);
  [[nodiscard]] const std::set<std::string>& faults() const { return faults_; }

  // Whether `text` on the line is the instruction of a step still live in `scene`, of a finish
  // line, or the level's own instruction.
  [[nodiscard]] static bool line_is_current(const Scene& scene, const GameManager& gm,
                                            const std::string& text);
  // Whether the map sends her to a checkpoint or nowhere: on the way to a step, the line may
  // still give the instruction of the step before (carry the bag to the kitchen), and while she
  // waits for somebody there is nothing else to tell.
  [[nodiscard]] static bool on_the_way(const Scene& scene);

 private:
  void look_for_stale(Runtime& runtime, const GameManager& gm, const std::string& text, double now);

  double empty_since_ = -1.0;
  int reported_level_ = -1;
  std::string stale_text_;
  double stale_since_ = -1.0;
  double next_stale_look_ = 0.0;
  int stale_reported_level_ = -1;
  std::set<std::string> faults_;
};

}  // namespace hollyfen
