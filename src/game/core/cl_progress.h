#pragma once
// The progress writer: moves "Level" past the won level and raises "SavedLevel" to it.

#include <string>

#include "platform/scene/component.h"

namespace hollyfen {

class CLProgress : public Behaviour {
 public:
  void UpdateLevel(const std::string& key, int currentLevel);
};

}  // namespace hollyfen
