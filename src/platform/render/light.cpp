/*
 * Derives the direction of travel by rotating local +Z, and lists the light's fields for
 * reflection.
 */
#include "platform/render/light.h"

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

glm::vec3 Light::direction() const {
  return glm::normalize(transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
}

HOLLYFEN_COMPONENT(Light, color, intensity, ambient, shadows);

}  // namespace hollyfen
