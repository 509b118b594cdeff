#pragma once
// The bot's way with cut scenes: by default it watches them to the end, as a player who wants
// the story does; asked to skip (`hollyfen autoplay --skip-scenes`), it presses the shared skip
// button as soon as one is on screen.

#include <string>
#include <vector>

namespace hollyfen {

class Runtime;
struct PressableInfo;

// Presses the first visible, pressable button named in `skip_buttons` (object id or name)
// among `shown`, what is on screen now; false when none is.
bool skip_cut_scene(Runtime& runtime, const std::vector<std::string>& skip_buttons,
                    const std::vector<PressableInfo>& shown);

}  // namespace hollyfen
