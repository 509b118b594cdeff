#pragma once
// The sun: a directional light shining along its transform's +Z. The first active light in the
// scene lights everything; with none, the client uses a soft sun from above and in front.

#include <glm/glm.hpp>

#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace hollyfen {

class Light : public Behaviour {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;                   // multiplies `color`; 0 leaves only the ambient
  Color ambient{0.42f, 0.45f, 0.5f, 1.0f};  // light from the sky on every surface
  bool shadows = true;                      // shadows of renderers that cast them

  // The way the light travels in the world (unit length).
  [[nodiscard]] glm::vec3 direction() const;
};

}  // namespace hollyfen
