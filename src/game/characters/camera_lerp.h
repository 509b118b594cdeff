#pragma once
// A camera glide: enabling it takes the main camera from the follow camera and glides it to a
// marker; CameraComeBack glides it back to where it was and returns it to the follow camera.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class CameraLerp : public Behaviour {
 public:
  Ref<Transform> Pos;    // the marker to glide to; set by the caller before each use
  float time = 0.0f;     // seconds of game time of each glide; set by the caller before each use
  bool Move = false;     // gliding towards Pos this frame
  glm::vec3 temp{0.0f};  // camera position when last enabled
  glm::quat tempRot{1.0f, 0.0f, 0.0f, 0.0f};  // camera rotation when last enabled

  void on_enable() override;
  void update() override;

  void CameraComeBack();

 private:
  Routine StopAfterWait();
  Routine StopAfterChat();
};

}  // namespace hollyfen
