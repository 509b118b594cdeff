#pragma once
// The share button: sends the game's store link through the system's share sheet, with the
// game's name as the subject.

#include <string>

#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Share : public Behaviour {
 public:
  Share();

  std::string subject;  // the share sheet's subject line
  std::string body;     // the shared text: the game's store web link

  void andriosTxtsharing();

 private:
  Routine ShareText();
};

}  // namespace hollyfen
