// The entry of hollyfen-window.so (see window_commands.h).
#include "app/window_commands.h"

namespace hollyfen {

extern "C" __attribute__((visibility("default"))) const WindowCommands* hollyfen_window_commands() {
  static const WindowCommands commands{&play_in_client, &screenshot, &run_bot_in_window};
  return &commands;
}

}  // namespace hollyfen
