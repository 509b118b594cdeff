#pragma once
// Parks the main camera on a marker while a task or a talk shows something, and hands it back
// to the follow camera one frame after CameraComeBack.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class CameraTempPos : public Behaviour {
 public:
  Ref<Transform> Pos;  // the marker to jump to; set by the caller before each use

  void on_enable() override;

  void CameraComeBack();

 private:
  Routine ComeBack();
};

}  // namespace hollyfen
