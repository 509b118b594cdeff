/*
 * Puts a 2D area into the physics world when enabled and takes it out when disabled or destroyed.
 */
#include "platform/physics/collider_2d.h"

#include "platform/physics/physics.h"

namespace hollyfen {

Collider2D::~Collider2D() {
  if (physics_ && registered_) physics_->remove(*this);
}

void Collider2D::on_enable() { runtime().service<Physics>().add(*this); }

void Collider2D::on_disable() {
  if (physics_) physics_->remove(*this);
}

}  // namespace hollyfen
