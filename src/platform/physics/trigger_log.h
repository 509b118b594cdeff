#pragma once
// Writes each trigger contact of its object to the log ("Gate: Walker entered"), for demo
// scenes and for finding out why a volume does or does not react.

#include "platform/scene/component.h"

namespace hollyfen {

class TriggerLog : public Behaviour {
 public:
  bool logStay = false;  // also every step while something stays inside

  void on_trigger_enter(Collider& other) override;
  void on_trigger_stay(Collider& other) override;
  void on_trigger_exit(Collider& other) override;
};

}  // namespace hollyfen
