#pragma once
// The first surface tagged "Wall" on a line: what stops a camera. Other solid things on the way
// (a cupboard, a door leaf) are looked past, so that standing in front of a wall they do not let
// a camera through it.

#include <optional>

#include <glm/glm.hpp>

#include "platform/physics/physics.h"

namespace hollyfen {

class SceneObject;

// `ignore`: an object whose own colliders are not on the line (the character a camera follows).
[[nodiscard]] std::optional<LineHit> first_wall_on_line(Physics& physics, const SceneObject* ignore,
                                                        glm::vec3 from, const glm::vec3& to);

}  // namespace hollyfen
