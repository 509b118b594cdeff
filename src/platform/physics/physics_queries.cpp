/*
 * Answers spatial questions about the physics world: what a line hits first, how far a mover's
 * shape can travel, and where it has to go to stop overlapping solids. The line casts all end in
 * cast, which syncs first, then tests the world and the still trigger volumes with one shared
 * callback. Sweep and depenetrate use the mover's own body and pass over trigger volumes and
 * bodies of the same owner. Each query hands Bullet a callback that picks bodies through the
 * PhysicsBody in the object's user pointer and gathers the result.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/character_mover.h"
#include "platform/physics/physics_impl.h"

namespace hollyfen {

namespace {

struct LineCallback : btCollisionWorld::ClosestRayResultCallback {
  LineCallback(const btVector3& a, const btVector3& b, bool triggers, const SceneObject* skip,
               const std::string_view* only_tag)
      : ClosestRayResultCallback(a, b), hit_triggers(triggers), ignore(skip), tag(only_tag) {}
  bool hit_triggers;
  const SceneObject* ignore;
  const std::string_view* tag;  // only bodies with a collider on an object of this tag
  int part = 0;

  // Replaces Bullet's group and mask test, so the broadphase groups have no say in which bodies a
  // line can hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hit_triggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
      return false;
    }
    const auto* body = static_cast<const PhysicsBody*>(obj->getUserPointer());
    if (!body || body->owner == ignore) return false;
    // One matching part admits the whole body, so the collider reported can be a part whose own
    // object lacks the tag.
    return !tag || std::any_of(body->parts.begin(), body->parts.end(),
                               [&](const Collider* c) { return c->object().compare_tag(*tag); });
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const btScalar f = ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    if (m_collisionObject == r.m_collisionObject) {
      // For a compound shape Bullet passes the child's index as the triangle index, which is also
      // the index into the body's parts. A hit without shape info counts as part 0.
      part = r.m_localShapeInfo ? std::max(0, r.m_localShapeInfo->m_triangleIndex) : 0;
    }
    return f;
  }
};

// Keeps the nearest hit that opposes the motion; self and everything of its owner are left out, so
// a mover is not stopped by its own colliders.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& a, const btVector3& b, const btCollisionObject* me,
                const SceneObject* owner)
      : ClosestConvexResultCallback(a, b), self(me), self_owner(owner), direction(b - a) {}
  const btCollisionObject* self;
  const SceneObject* self_owner;
  btVector3 direction;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == self || (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
      return false;
    }
    const auto* body = static_cast<const PhysicsBody*>(obj->getUserPointer());
    return body && body->owner != self_owner;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
    // Surfaces we move away from do not stop us (we may start just touching them).
    if (n.dot(direction) >= 0.0f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }
};

// Adds up one push out of all solids touched in a contact test. Needs self and self_owner set
// before use.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  const SceneObject* self_owner = nullptr;
  btVector3 push{0, 0, 0};
  bool any = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == self || (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
      return false;
    }
    const auto* body = static_cast<const PhysicsBody*>(obj->getUserPointer());
    return body && body->owner != self_owner;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar depth = cp.getDistance();
    // Distance is negative when the shapes overlap; mere touching, or overlap up to 0.0001, asks
    // for no push.
    if (depth >= -1e-4f) return 0;
    // The normal points from the second object to the first.
    btVector3 n = cp.m_normalWorldOnB;
    // Bullet may hand over the pair in either order, and the push must move self out, not the
    // other body.
    if (w0->getCollisionObject() != self) n = -n;
    const btVector3 p = n * -depth;
    // Keep the deepest push along each axis.
    for (int i = 0; i < 3; ++i) {
      // Taking the largest instead of the sum keeps several contacts with one floor from lifting
      // too far: depths 0.2 and 0.1 give 0.2, not 0.3. Opposite pushes do not cancel; the larger
      // wins.
      if (std::fabs(p[i]) > std::fabs(push[i])) push[i] = p[i];
    }
    any = true;
    return 0;
  }
};

}  // namespace

std::optional<LineHit> Physics::line_cast(const glm::vec3& a, const glm::vec3& b,
                                          bool hit_triggers) {
  return cast(a, b, hit_triggers, nullptr);
}

std::optional<LineHit> Physics::line_cast_ignoring(const SceneObject& self, const glm::vec3& a,
                                                   const glm::vec3& b) {
  return cast(a, b, false, &self);
}

std::optional<LineHit> Physics::line_cast_tagged(std::string_view tag, const glm::vec3& a,
                                                 const glm::vec3& b, const SceneObject* ignore) {
  // The callback keeps only a pointer to the tag, which is enough because the cast ends before
  // this parameter goes away.
  return cast(a, b, false, ignore, &tag);
}

std::optional<LineHit> Physics::cast(const glm::vec3& a, const glm::vec3& b, bool hit_triggers,
                                     const SceneObject* ignore, const std::string_view* tag) {
  if (!finite(a) || !finite(b)) {
    runtime_->log().errorf("physics: line cast from {} to {} is not finite; no hit", str(a),
                           str(b));
    return std::nullopt;
  }
  // A line without length has no direction to cast along.
  if (a == b) return std::nullopt;
  sync_for_query();
  LineCallback cb(to_bt(a), to_bt(b), hit_triggers, ignore, tag);
  impl_->world->rayTest(to_bt(a), to_bt(b), cb);
  if (hit_triggers) {
    // The trigger volumes that never moved are kept out of the world.
    btTransform from;
    btTransform to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(to_bt(a));
    to.setOrigin(to_bt(b));
    // The index wants a box with ordered corners: from (5, 0, 0) to (1, 2, 0) it is asked for (1,
    // 0, 0) to (5, 2, 0). Reusing cb lets a volume replace the world's hit only when it is nearer.
    impl_->still_triggers.query(glm::min(a, b), glm::max(a, b), [&](const PhysicsBody& t) {
      // A direct single-object test does not go through needsCollision, so the owner is checked
      // here.
      if (t.owner == ignore) return;
      btCollisionWorld::rayTestSingle(from, to, t.object.get(), t.object->getCollisionShape(),
                                      t.object->getWorldTransform(), cb);
    });
  }
  if (!cb.hasHit()) return std::nullopt;
  auto* body = static_cast<PhysicsBody*>(cb.m_collisionObject->getUserPointer());
  if (!body || body->parts.empty()) return std::nullopt;
  LineHit hit;
  // The index is held to the last part; the empty check above keeps size() - 1 from wrapping
  // around.
  hit.collider = body->parts[std::min(static_cast<size_t>(cb.part), body->parts.size() - 1)];
  hit.point = to_glm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(to_glm(cb.m_hitNormalWorld));
  hit.distance = glm::length(b - a) * static_cast<float>(cb.m_closestHitFraction);
  return hit;
}

Physics::Sweep Physics::sweep(const CharacterMover& m, const glm::vec3& from,
                              const glm::vec3& motion) {
  Sweep out;
  if (!m.body_ || glm::length(motion) < 1e-7f) return out;
  PhysicsBody& b = *m.body_;
  // Bullet sweeps only convex shapes, so the body's first shape is used and not its compound; the
  // body must have at least one.
  const auto* shape = static_cast<const btConvexShape*>(b.shapes.front().get());
  const glm::quat rot = m.transform().rotation();
  const btTransform start = impl_->body_pose(b, from, rot);
  btTransform end = start;
  end.setOrigin(start.getOrigin() + to_bt(motion));
  SweepCallback cb(start.getOrigin(), end.getOrigin(), b.object.get(), b.owner);
  impl_->world->convexSweepTest(shape, start, end, cb);
  if (cb.hasHit()) {
    out.hit = true;
    out.fraction = static_cast<float>(cb.m_closestHitFraction);
    out.normal = glm::normalize(to_glm(cb.m_hitNormalWorld));
    out.point = to_glm(cb.m_hitPointWorld);
  }
  return out;
}

glm::vec3 Physics::depenetrate(const CharacterMover& m, const glm::vec3& pos) {
  if (!m.body_) return pos;
  PhysicsBody& b = *m.body_;
  const glm::quat rot = m.transform().rotation();
  glm::vec3 p = pos;
  // The contact test reads the pose from the object itself, so the body is moved for each try and
  // put back before returning; the caller gets only a position.
  const btTransform saved = b.object->getWorldTransform();
  // One push can lead into another solid, hence up to four rounds, ending early once nothing
  // overlaps. The position after a fourth push is returned without another test.
  for (int i = 0; i < 4; ++i) {
    b.object->setWorldTransform(impl_->body_pose(b, p, rot));
    PenetrationCallback cb;
    cb.self = b.object.get();
    cb.self_owner = b.owner;
    impl_->world->contactTest(b.object.get(), cb);
    if (!cb.any) break;
    p += to_glm(cb.push);
  }
  b.object->setWorldTransform(saved);
  return p;
}

}  // namespace hollyfen
