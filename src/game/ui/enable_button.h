#pragma once
// A flag a scene can set on a button; it has no behaviour of its own.

#include "platform/scene/component.h"

namespace hollyfen {

class EnableButton : public Behaviour {
 public:
  bool enable = false;
};

}  // namespace hollyfen
