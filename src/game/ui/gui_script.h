#pragma once
// A check for 2D button ranges: writes "Working" to the log when a button tagged "Btn" enters
// its trigger area.

#include "platform/scene/component.h"

namespace hollyfen {

class GUIScript : public Behaviour {
 public:
  bool tirgger = false;  // kept for scenes that set it; nothing reads it

  void on_trigger_enter_2d(Collider2D& other) override;
};

}  // namespace hollyfen
