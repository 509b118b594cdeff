#pragma once
// The outside side of a house door (opens the leaf with "Oopen"). It also has a direct
// walk-through of its own, for a button wired to it in a scene, that walks the side's own
// Player through without the DoorManager; with Player unset it does nothing.

#include "game/doors/door_side.h"

namespace hollyfen {

class OutsideDoor : public DoorSide {
 public:
  [[nodiscard]] const char* leaf_bool() const override { return "Oopen"; }

  void OpenDoorProccess();

 private:
  Routine CloseDoor(Ref<SceneObject> walker);
};

}  // namespace hollyfen
