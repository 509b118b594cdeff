#pragma once
// The inside side of a house door (opens the leaf with "Iopen").

#include "game/doors/door_side.h"

namespace hollyfen {

class InsideDoor : public DoorSide {
 public:
  [[nodiscard]] const char* leaf_bool() const override { return "Iopen"; }

 protected:
  void before_enabling() override;
};

}  // namespace hollyfen
