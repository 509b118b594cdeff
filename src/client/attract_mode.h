#pragma once
// The game without a window: the loaded scene runs headless in real time and every line of
// interface text that appears or changes (instructions, dialogue, captions) is printed, so a
// terminal shows what a player would read.

#include <atomic>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

namespace hollyfen {

class Runtime;

struct AttractOptions {
  double max_seconds = 0.0;                 // 0: until interrupted or the game quits
  bool real_time = true;                    // false: as fast as frames run (tests)
  const std::atomic<bool>* stop = nullptr;  // set from a signal handler to end the run
  std::function<void()> before_frame;       // who plays: called before every frame
};

class AttractMode {
 public:
  explicit AttractMode(std::ostream& out) : out_(out) {}

  int run(Runtime& runtime, const AttractOptions& options);
  // Prints what changed since the last call; public so tests can step frames themselves.
  void print_changes(Runtime& runtime);

 private:
  std::ostream& out_;
  std::map<std::string, std::string> shown_;  // object path → text last printed
};

}  // namespace hollyfen
