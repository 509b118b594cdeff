#include <algorithm>

#include "platform/physics/physics_impl.h"

namespace hollyfen {

void Physics::Impl::rebuild_shape(PhysicsBody& b, const glm::vec3& scale) {
  b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
  b.shapes.clear();
  b.part_shapes.clear();
  for (size_t i = 0; i < b.parts.size(); ++i) {
    const ColliderShape s = b.parts[i]->shape();
    Scaled d;
    if (!scale_shape(s, scale, d, nullptr)) d = Scaled{};  // checked on add; never reached
    auto shape = make_shape(d, s.kind);
    shape->setUserIndex(static_cast<int>(i));
    btTransform local;
    local.setIdentity();
    // A mover's capsule stays upright whatever the object's rotation: its centre is placed
    // by the body's transform instead.
    if (b.kind != PhysicsBody::Kind::mover) local.setOrigin(to_bt(d.center));
    b.compound->addChildShape(local, shape.get());
    b.shapes.push_back(std::move(shape));
    b.part_shapes.push_back(s);
  }
  if (!b.part_shapes.empty()) b.first_shape = b.part_shapes.front();
  b.compound->setUserIndex(-1);
  b.scale = scale;
  if (b.object) b.object->setCollisionShape(b.compound.get());
}

btTransform Physics::Impl::body_pose(const PhysicsBody& b, const glm::vec3& pos,
                                     const glm::quat& rot) const {
  btTransform t;
  t.setIdentity();
  if (b.kind == PhysicsBody::Kind::mover) {
    // Upright capsule: the centre turns with the object, the capsule does not.
    const glm::vec3 c = rot * (b.parts.front()->center * b.scale);
    t.setOrigin(to_bt(pos + c));
  } else {
    t.setOrigin(to_bt(pos));
    t.setRotation(to_bt(rot));
  }
  return t;
}

bool Physics::Impl::parts_changed(const PhysicsBody& b, const glm::vec3& scale) const {
  if (scale != b.scale) return true;
  // Scenery and movers have their one collider: a check of every still body in every step
  // should not have to reach into the lists.
  if (b.kind != PhysicsBody::Kind::rigid && b.collider) {
    return !same_shape(b.collider->shape(), b.first_shape);
  }
  if (b.part_shapes.size() != b.parts.size()) return true;
  for (size_t i = 0; i < b.parts.size(); ++i) {
    if (!same_shape(b.parts[i]->shape(), b.part_shapes[i])) return true;
  }
  return false;
}

bool Physics::Impl::refresh_shape(PhysicsBody& b, const glm::vec3& scale) {
  if (!parts_changed(b, scale)) return false;
  for (Collider* c : b.parts) {
    std::string why;
    Scaled d;
    if (!scale_shape(c->shape(), scale, d, &why)) {
      if (!c->reported_invalid_) {
        log().errorf("{}: {}; keeping its previous shape", where(*c), why);
        c->reported_invalid_ = true;
      }
      return false;
    }
  }
  const bool was = b.in_world;
  remove_from_world(b);
  rebuild_shape(b, scale);
  if (b.kind == PhysicsBody::Kind::rigid) {
    b.applied_mass = -1.0f;
    apply_rigid_settings(b);
  }
  if (was) add_to_world(b);
  return true;
}

}  // namespace hollyfen
