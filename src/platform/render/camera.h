#pragma once
// A camera the client may draw the scene from. Several camera objects can be active at once (a
// cut scene switches its cameras on while the main camera stays on); the client draws from one:
//
//   1. the highest `kind`: cutscene and success (equal) over car over main;
//   2. among cameras of that kind, the one enabled most recently (a cut scene's second camera,
//      switched on after the first, takes over without switching the first off).
//
// Only enabled cameras on active objects count. The view looks along the transform's +Z with +Y
// up.

#include <cstdint>

#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace hollyfen {

enum class CameraKind { main, car, cutscene, success };

// Rank of a kind in the choice above; cutscene and success share the top rank.
[[nodiscard]] int camera_rank(CameraKind kind);

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float near = 0.1f;          // metres
  float far = 500.0f;         // metres
  CameraKind kind = CameraKind::main;
  Color clearColor{0.55f, 0.75f, 0.95f, 1.0f};  // the sky behind everything

  void on_enable() override;

  // Ordinal of the last on_enable among this runtime's cameras (0: never enabled).
  [[nodiscard]] uint64_t enabled_order() const { return enabled_order_; }

 private:
  uint64_t enabled_order_ = 0;
};

}  // namespace hollyfen
