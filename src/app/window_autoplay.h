#pragma once
// The autoplay bot playing through the game's window: the client's own loop runs the frames
// (drawing, event handling, the ads over the interface, hit testing), and the bot's presses
// arrive as mouse clicks pushed into the window's event queue.

#include <functional>

namespace hollyfen {

class AutoplayBot;
class Runtime;

// Runs until `before_frame` returns false. `fixed_step` > 0: frames of that many seconds as fast
// as they go; 0: the wall clock. Returns 0, or 1 when no window could be opened (said on stderr).
int play_in_window(Runtime& runtime, AutoplayBot& bot, std::function<bool()> before_frame,
                   double fixed_step);

}  // namespace hollyfen
