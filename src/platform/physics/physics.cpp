#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

// The registrations of this module's components live in their own source files; naming them
// here keeps them in any program that uses the physics world, so scene files can name them.
extern const bool box_collider_registered;
extern const bool sphere_collider_registered;
extern const bool capsule_collider_registered;
extern const bool character_mover_registered;
extern const bool rigid_body_registered;
extern const bool box_collider_2d_registered;
extern const bool trigger_log_registered;
extern const bool timed_force_registered;
extern const bool* const physics_registrations[];
const bool* const physics_registrations[] = {
    &box_collider_registered,    &sphere_collider_registered, &capsule_collider_registered,
    &character_mover_registered, &rigid_body_registered,      &box_collider_2d_registered,
    &trigger_log_registered,     &timed_force_registered};

namespace {

// Broadphase groups: scenery never pairs with scenery, triggers never take part in the world's
// own step (their contacts are found by explicit tests after it).
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

std::string str(const glm::vec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

glm::vec3 abs3(const glm::vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool same_shape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius &&
         a.height == b.height && a.axis == b.axis;
}

// The scaled dimensions of a shape; false when they cannot make a real shape.
struct Scaled {
  glm::vec3 center{0.0f};
  glm::vec3 half{0.5f};
  float radius = 0.5f;
  float cylinder = 0.0f;  // capsule: length of the straight part
  int axis = 1;
};

bool scale_shape(const ColliderShape& s, const glm::vec3& scale, Scaled& out, std::string* why) {
  const glm::vec3 k = abs3(scale);
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (!finite(s.center)) return fail("centre " + str(s.center) + " is not finite");
  if (!finite(k) || k.x <= 0.0f || k.y <= 0.0f || k.z <= 0.0f) {
    return fail("the object's scale " + str(scale) + " makes it flat or is not finite");
  }
  out.center = s.center * scale;
  switch (s.kind) {
    case ColliderShape::Kind::box:
      if (!finite(s.size) || s.size.x <= 0.0f || s.size.y <= 0.0f || s.size.z <= 0.0f) {
        return fail("size " + str(s.size) + " must be positive and finite");
      }
      out.half = s.size * k * 0.5f;
      return true;
    case ColliderShape::Kind::sphere:
      if (!std::isfinite(s.radius) || s.radius <= 0.0f) {
        return fail(fmt::format("radius {} must be positive and finite", s.radius));
      }
      out.radius = s.radius * std::max({k.x, k.y, k.z});
      return true;
    case ColliderShape::Kind::capsule: {
      if (!std::isfinite(s.radius) || s.radius <= 0.0f || !std::isfinite(s.height) ||
          s.height <= 0.0f) {
        return fail(fmt::format("radius {} and height {} must be positive and finite", s.radius,
                                s.height));
      }
      if (s.axis < 0 || s.axis > 2) return fail(fmt::format("direction {} is not 0, 1 or 2", s.axis));
      const int a = s.axis;
      const float across = std::max(k[(a + 1) % 3], k[(a + 2) % 3]);
      out.axis = a;
      out.radius = s.radius * across;
      out.cylinder = std::max(0.0f, s.height * k[a] - 2.0f * out.radius);
      return true;
    }
  }
  return fail("unknown shape");
}

std::unique_ptr<btCollisionShape> make_shape(const Scaled& d, ColliderShape::Kind kind) {
  std::unique_ptr<btCollisionShape> shape;
  switch (kind) {
    case ColliderShape::Kind::box: {
      auto box = std::make_unique<btBoxShape>(to_bt(d.half));
      // A margin larger than the box would turn it inside out.
      const float smallest = std::min({d.half.x, d.half.y, d.half.z});
      box->setMargin(std::min(0.04f, smallest * 0.2f));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::sphere:
      shape = std::make_unique<btSphereShape>(d.radius);
      break;
    case ColliderShape::Kind::capsule:
      if (d.axis == 0) {
        shape = std::make_unique<btCapsuleShapeX>(d.radius, d.cylinder);
      } else if (d.axis == 2) {
        shape = std::make_unique<btCapsuleShapeZ>(d.radius, d.cylinder);
      } else {
        shape = std::make_unique<btCapsuleShape>(d.radius, d.cylinder);
      }
      break;
  }
  return shape;
}

std::string where(const Component& c) { return c.type_name() + " on " + c.object().path(); }

// A contact between two colliders, trigger first (the lower creation number first when both
// are triggers).
struct PairKey {
  uint64_t a = 0;
  uint64_t b = 0;
  friend bool operator<(const PairKey& x, const PairKey& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  }
};

template <class C>
struct Pair {
  C* a = nullptr;
  C* b = nullptr;
};

enum class Contact { enter, stay, exit };

template <class C>
bool live(const C* c) {
  return c && c->in_world() && !c->destroy_pending() && !c->object().destroy_pending() &&
         c->is_active_and_enabled();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct Physics::Impl {
  explicit Impl(Physics& owner) : self(owner) {
    dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver,
                                                      &config);
    world->setGravity(to_bt(owner.gravity_));
  }
  ~Impl() {
    for (auto& b : bodies) {
      if (b->in_world) remove_from_world(*b);
    }
  }

  Physics& self;
  btDefaultCollisionConfiguration config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // creation order
  std::vector<Collider*> colliders;                  // creation order
  std::vector<Collider2D*> colliders_2d;             // creation order
  uint64_t next_sequence = 1;
  uint64_t last_query_sync_frame = ~uint64_t{0};

  std::map<PairKey, Pair<Collider>> contacts;
  std::map<PairKey, Pair<Collider2D>> contacts_2d;

  Log& log() { return self.runtime_->log(); }

  // --- bodies ----------------------------------------------------------------------------

  PhysicsBody& new_body(PhysicsBody::Kind kind, SceneObject& owner) {
    auto b = std::make_unique<PhysicsBody>();
    b->kind = kind;
    b->owner = &owner;
    b->sequence = next_sequence++;
    b->compound = std::make_unique<btCompoundShape>(false, 1);
    PhysicsBody& ref = *b;
    bodies.push_back(std::move(b));
    return ref;
  }

  void drop_body(PhysicsBody& b) {
    if (b.on_drop) {
      auto call = std::move(b.on_drop);
      b.on_drop = nullptr;
      call();
    }
    if (b.in_world) remove_from_world(b);
    std::erase_if(bodies, [&](const auto& p) { return p.get() == &b; });
  }

  void add_to_world(PhysicsBody& b) {
    if (b.in_world) return;
    int group = kStaticGroup;
    int mask = kDynamicGroup;
    if (b.trigger) {
      group = kTriggerGroup;
      mask = 0;
    } else if (b.kind == PhysicsBody::Kind::rigid) {
      const bool kinematic = b.applied_kinematic;
      group = kinematic ? kKinematicGroup : kDynamicGroup;
      mask = kinematic ? kDynamicGroup : (kDynamicGroup | kStaticGroup | kKinematicGroup);
    } else if (b.moving) {
      group = kKinematicGroup;
    }
    if (auto* rb = b.rigid_body()) {
      world->addRigidBody(rb, group, mask);
    } else {
      world->addCollisionObject(b.object.get(), group, mask);
    }
    b.in_world = true;
  }

  void remove_from_world(PhysicsBody& b) {
    if (!b.in_world) return;
    if (auto* rb = b.rigid_body()) {
      world->removeRigidBody(rb);
    } else {
      world->removeCollisionObject(b.object.get());
    }
    b.in_world = false;
  }

  // Rebuilds the compound of a body from its parts at the given scale; false if a part is bad.
  void rebuild_shape(PhysicsBody& b, const glm::vec3& scale) {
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
    b.compound->setUserIndex(-1);
    b.scale = scale;
    if (b.object) b.object->setCollisionShape(b.compound.get());
  }

  btTransform body_pose(const PhysicsBody& b, const glm::vec3& pos, const glm::quat& rot) const {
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

  // --- colliders -------------------------------------------------------------------------

  bool joins_rigid_body(const Collider& c) const {
    return !c.isTrigger && !c.is_mover() && c.attached_rigid_body() &&
           c.attached_rigid_body()->in_world();
  }

  void add_collider(Collider& c) {
    if (c.body_) return;
    std::string why;
    if (!c.shape_is_valid(&why)) {
      if (!c.reported_invalid_) {
        log().errorf("{}: {}; the collider is left out of the physics world", where(c), why);
        c.reported_invalid_ = true;
      }
      return;
    }
    c.reported_invalid_ = false;
    c.applied_trigger_ = c.isTrigger;
    c.applied_walkable_ = c.walkable;
    c.applied_obstacle_ = c.obstacle;
    if (c.sequence_ == 0) c.sequence_ = next_sequence++;
    c.physics_ = &self;
    insert_sorted(colliders, &c);
    if (joins_rigid_body(c)) {
      PhysicsBody& rb = *c.attached_rigid_body()->body_;
      c.body_ = &rb;
      rb.parts_dirty = true;
      return;
    }
    const auto kind = c.is_mover() ? PhysicsBody::Kind::mover : PhysicsBody::Kind::scenery;
    PhysicsBody& b = new_body(kind, c.object());
    b.collider = &c;
    b.parts = {&c};
    b.trigger = c.isTrigger && !c.is_mover();
    b.moving = kind == PhysicsBody::Kind::mover || c.attached_rigid_body() != nullptr;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setUserPointer(&b);
    int flags = b.moving ? btCollisionObject::CF_KINEMATIC_OBJECT
                         : btCollisionObject::CF_STATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setActivationState(DISABLE_DEACTIVATION);
    b.object = std::move(obj);
    const Transform& t = c.transform();
    rebuild_shape(b, t.lossy_scale());
    b.pos = t.position();
    b.rot = t.rotation();
    b.pose_seen = t.pose_stamp();
    b.object->setWorldTransform(body_pose(b, b.pos, b.rot));
    b.placed = true;
    c.body_ = &b;
    add_to_world(b);
    if (c.walkable || c.obstacle) ++self.scenery_version_;
  }

  void remove_collider(Collider& c) {
    if (!c.body_) return;
    forget_contacts(c.sequence_, contacts);
    PhysicsBody& b = *c.body_;
    c.body_ = nullptr;
    std::erase(colliders, &c);
    if (b.kind == PhysicsBody::Kind::rigid) {
      b.parts_dirty = true;
    } else {
      drop_body(b);
    }
    if (c.walkable || c.obstacle) ++self.scenery_version_;
  }

  template <class C>
  static void insert_sorted(std::vector<C*>& list, C* c) {
    auto it = std::lower_bound(list.begin(), list.end(), c, [](const C* x, const C* y) {
      return x->sequence() < y->sequence();
    });
    list.insert(it, c);
  }

  template <class Map>
  static void forget_contacts(uint64_t sequence, Map& map) {
    std::erase_if(map, [&](const auto& kv) { return kv.first.a == sequence || kv.first.b == sequence; });
  }

  // --- rigid bodies ----------------------------------------------------------------------

  void add_rigid(RigidBody& rb) {
    if (rb.body_) return;
    rb.physics_ = &self;
    PhysicsBody& b = new_body(PhysicsBody::Kind::rigid, rb.object());
    b.rigid = &rb;
    b.moving = true;
    const Transform& t = rb.transform();
    b.pos = t.position();
    b.rot = t.rotation();
    b.scale = t.lossy_scale();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&b);
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setDamping(0.0f, 0.0f);
    body->setWorldTransform(body_pose(b, b.pos, b.rot));
    body->setInterpolationWorldTransform(body->getWorldTransform());
    b.object = std::move(body);
    b.placed = true;
    rb.body_ = &b;
    // Solid colliders already in the world on this object move over to the body.
    for (Collider* c : rb.object().get_components<Collider>()) {
      if (!c->body_ || c->isTrigger || c->is_mover()) {
        if (c->body_ && c->body_->kind == PhysicsBody::Kind::scenery && !c->body_->moving) {
          // A trigger riding on the body moves with it from now on.
          c->body_->moving = true;
          remove_from_world(*c->body_);
          c->body_->object->setCollisionFlags(c->body_->object->getCollisionFlags() |
                                              btCollisionObject::CF_KINEMATIC_OBJECT);
          add_to_world(*c->body_);
        }
        continue;
      }
      drop_body(*c->body_);
      c->body_ = &b;
    }
    rebuild_rigid(b);
  }

  void remove_rigid(RigidBody& rb) {
    if (!rb.body_) return;
    PhysicsBody& b = *rb.body_;
    rb.body_ = nullptr;
    std::vector<Collider*> parts;
    for (Collider* c : colliders) {
      if (c->body_ == &b) parts.push_back(c);
    }
    for (Collider* c : parts) {
      c->body_ = nullptr;
      std::erase(colliders, c);
    }
    drop_body(b);
    // Its colliders stay in the world as scenery; their contacts go on.
    for (Collider* c : parts) add_collider(*c);
    rb.pending_force_ = glm::vec3(0.0f);
    rb.pending_torque_ = glm::vec3(0.0f);
  }

  // Collects the body's solid colliders again and rebuilds its shape and mass.
  void rebuild_rigid(PhysicsBody& b) {
    b.parts.clear();
    for (Collider* c : colliders) {
      if (c->body_ == &b) b.parts.push_back(c);
    }
    const bool was = b.in_world;
    remove_from_world(b);
    rebuild_shape(b, b.scale);
    b.parts_dirty = false;
    b.applied_mass = -1.0f;  // inertia follows the shape
    apply_rigid_settings(b);
    if (was || !b.in_world) add_to_world(b);
  }

  float valid_mass(PhysicsBody& b) {
    RigidBody& rb = *b.rigid;
    if (std::isfinite(rb.mass) && rb.mass > 0.0f) {
      b.reported_bad_mass = false;
      return rb.mass;
    }
    if (!b.reported_bad_mass) {
      log().errorf("{}: mass {} must be positive and finite; using 1", where(rb), rb.mass);
      b.reported_bad_mass = true;
    }
    return 1.0f;
  }

  void apply_rigid_settings(PhysicsBody& b) {
    RigidBody& rb = *b.rigid;
    btRigidBody* body = b.rigid_body();
    const float mass = valid_mass(b);
    const bool kinematic = rb.isKinematic;
    if (kinematic != b.applied_kinematic || mass != b.applied_mass) {
      const bool was = b.in_world;
      remove_from_world(b);
      b.applied_kinematic = kinematic;
      b.applied_mass = mass;
      if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
      } else {
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0) {
          b.compound->calculateLocalInertia(mass, inertia);
        } else {
          inertia = btVector3(1, 1, 1) * (0.1f * mass);  // no shape: a small solid ball
        }
        body->setMassProps(mass, inertia);
      }
      body->updateInertiaTensor();
      b.applied_freeze = !rb.freezeRotation;  // re-apply below
      if (was) add_to_world(b);
    }
    if (rb.freezeRotation != b.applied_freeze) {
      b.applied_freeze = rb.freezeRotation;
      body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
      if (rb.freezeRotation) body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (rb.useGravity != b.applied_gravity || b.applied_world_gravity != self.gravity_) {
      b.applied_gravity = rb.useGravity;
      b.applied_world_gravity = self.gravity_;
      body->setGravity(rb.useGravity ? to_bt(self.gravity_) : btVector3(0, 0, 0));
    }
  }

  // --- per-step work ---------------------------------------------------------------------

  // Scenery and kinematic bodies take their objects' poses; a dynamic body whose transform was
  // set by code since the last step is moved there (keeping its velocity).
  void sync_from_scene() {
    // A collider switched between trigger and solid at run time goes back in as the new kind
    // (its contacts start over).
    std::vector<Collider*> changed;
    for (Collider* c : colliders) {
      if (c->isTrigger != c->applied_trigger_) changed.push_back(c);
      if (c->walkable != c->applied_walkable_ || c->obstacle != c->applied_obstacle_) {
        c->applied_walkable_ = c->walkable;
        c->applied_obstacle_ = c->obstacle;
        ++self.scenery_version_;
      }
    }
    for (Collider* c : changed) {
      remove_collider(*c);
      add_collider(*c);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      PhysicsBody& b = *bodies[i];
      if (b.kind == PhysicsBody::Kind::rigid) {
        if (b.parts_dirty) rebuild_rigid(b);
        sync_rigid(b);
      } else {
        sync_scenery(b);
      }
    }
  }

  bool parts_changed(const PhysicsBody& b, const glm::vec3& scale) const {
    if (scale != b.scale || b.part_shapes.size() != b.parts.size()) return true;
    for (size_t i = 0; i < b.parts.size(); ++i) {
      if (!same_shape(b.parts[i]->shape(), b.part_shapes[i])) return true;
    }
    return false;
  }

  // Applies size changes made at run time; a bad new size keeps the old shape.
  bool refresh_shape(PhysicsBody& b, const glm::vec3& scale) {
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

  void sync_scenery(PhysicsBody& b) {
    const Transform& t = b.owner->transform();
    // Nothing up the chain moved and no size changed: the body is where it was.
    const uint64_t stamp = t.pose_stamp();
    if (b.placed && stamp == b.pose_seen && !parts_changed(b, b.scale)) return;
    b.pose_seen = stamp;
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    const bool reshaped = refresh_shape(b, t.lossy_scale());
    if (!reshaped && b.placed && p == b.pos && q == b.rot) return;
    const bool was_static = !b.moving;
    // Placing things before the first fixed step (a start() that sets positions) is layout,
    // not motion.
    if (b.placed && b.stepped && !b.moving && !reshaped) {
      // Moved by code: from now on it is a kinematic body that trigger volumes see.
      b.moving = true;
      if (!b.trigger) {
        remove_from_world(b);
        b.object->setCollisionFlags((b.object->getCollisionFlags() &
                                     ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        add_to_world(b);
      }
    }
    b.pos = p;
    b.rot = q;
    b.placed = true;
    b.object->setWorldTransform(body_pose(b, p, q));
    b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
    if (b.in_world) world->updateSingleAabb(b.object.get());
    // The walkable mesh is built from static scenery only: it changes when that does.
    if (was_static && b.collider && (b.collider->walkable || b.collider->obstacle)) {
      ++self.scenery_version_;
    }
  }

  void sync_rigid(PhysicsBody& b) {
    const Transform& t = b.owner->transform();
    refresh_shape(b, t.lossy_scale());
    apply_rigid_settings(b);
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    btRigidBody* body = b.rigid_body();
    if (p != b.pos || q != b.rot) {
      b.pos = p;
      b.rot = q;
      body->setWorldTransform(body_pose(b, p, q));
      body->setInterpolationWorldTransform(body->getWorldTransform());
      if (b.in_world) world->updateSingleAabb(body);
    }
  }

  void apply_forces_and_drag(float dt) {
    for (auto& bp : bodies) {
      PhysicsBody& b = *bp;
      if (b.kind != PhysicsBody::Kind::rigid || !b.in_world) continue;
      RigidBody& rb = *b.rigid;
      btRigidBody* body = b.rigid_body();
      if (b.applied_kinematic) {
        rb.pending_force_ = glm::vec3(0.0f);
        rb.pending_torque_ = glm::vec3(0.0f);
        continue;
      }
      body->applyCentralForce(to_bt(rb.pending_force_));
      body->applyTorque(to_bt(rb.pending_torque_));
      rb.pending_force_ = glm::vec3(0.0f);
      rb.pending_torque_ = glm::vec3(0.0f);
      float drag = rb.drag;
      float angular = rb.angularDrag;
      if (!std::isfinite(drag) || drag < 0.0f || !std::isfinite(angular) || angular < 0.0f) {
        if (!b.reported_bad_drag) {
          log().errorf("{}: drag {} and angular drag {} must be 0 or more and finite; using 0",
                       where(rb), drag, angular);
          b.reported_bad_drag = true;
        }
        if (!std::isfinite(drag) || drag < 0.0f) drag = 0.0f;
        if (!std::isfinite(angular) || angular < 0.0f) angular = 0.0f;
      }
      body->setLinearVelocity(body->getLinearVelocity() / (1.0f + drag * dt));
      body->setAngularVelocity(body->getAngularVelocity() / (1.0f + angular * dt));
    }
  }

  void write_back() {
    for (auto& bp : bodies) {
      PhysicsBody& b = *bp;
      if (b.kind != PhysicsBody::Kind::rigid || !b.in_world || b.applied_kinematic) continue;
      btRigidBody* body = b.rigid_body();
      const btTransform& wt = body->getWorldTransform();
      const glm::vec3 p = to_glm(wt.getOrigin());
      const glm::quat q = glm::normalize(to_glm(wt.getRotation()));
      if (!finite(p) || !std::isfinite(q.w) || !finite(glm::vec3(q.x, q.y, q.z)) ||
          !finite(body->getLinearVelocity())) {
        if (!b.reported_blow_up) {
          log().errorf("{}: the body's motion became non-finite; put back at rest at {}",
                       where(*b.rigid), str(b.pos));
          b.reported_blow_up = true;
        }
        body->setWorldTransform(body_pose(b, b.pos, b.rot));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        continue;
      }
      Transform& t = b.owner->transform();
      t.set_position(p);
      t.set_rotation(q);
      // What the transform holds after its own conversions, so that the next step does not
      // take it for a move by code.
      b.pos = t.position();
      b.rot = t.rotation();
    }
  }

  // Bodies riding on moving objects take their new poses before contacts are tested.
  void resync_moving_scenery() {
    for (auto& bp : bodies) {
      if (bp->kind == PhysicsBody::Kind::rigid) continue;
      if (bp->moving) sync_scenery(*bp);
    }
  }

  // --- triggers --------------------------------------------------------------------------

  struct ContactCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<std::pair<const btCollisionObjectWrapper*, int>> scratch;
    std::vector<std::pair<PhysicsBody*, int>> hits;  // other body, its part; probe part
    std::vector<int> probe_parts;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != probe;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      if (cp.getDistance() > 0.0f) return 0;
      const btCollisionObjectWrapper* mine = w0;
      const btCollisionObjectWrapper* other = w1;
      if (w0->getCollisionObject() != probe) std::swap(mine, other);
      auto* body = static_cast<PhysicsBody*>(other->getCollisionObject()->getUserPointer());
      if (!body) return 0;
      hits.emplace_back(body, std::max(0, other->getCollisionShape()->getUserIndex()));
      probe_parts.push_back(std::max(0, mine->getCollisionShape()->getUserIndex()));
      return 0;
    }
  };

  void find_contacts(std::map<PairKey, Pair<Collider>>& found) {
    ContactCollector cb;
    for (auto& bp : bodies) {
      PhysicsBody& probe = *bp;
      if (!probe.moving || !probe.in_world || probe.parts.empty()) continue;
      // A trigger volume moved by code finds only what moves itself (those find it).
      if (probe.kind == PhysicsBody::Kind::scenery && probe.trigger &&
          !probe.collider->attached_rigid_body()) {
        continue;
      }
      cb.probe = probe.object.get();
      cb.hits.clear();
      cb.probe_parts.clear();
      world->contactTest(probe.object.get(), cb);
      for (size_t i = 0; i < cb.hits.size(); ++i) {
        PhysicsBody& other = *cb.hits[i].first;
        const size_t op = static_cast<size_t>(cb.hits[i].second);
        const size_t pp = static_cast<size_t>(cb.probe_parts[i]);
        if (other.owner == probe.owner || op >= other.parts.size() || pp >= probe.parts.size()) {
          continue;
        }
        Collider* a = probe.parts[pp];
        Collider* b = other.parts[op];
        if (!a->isTrigger && !b->isTrigger) continue;
        if (a->is_mover() && b->is_mover()) continue;
        if (!live(a) || !live(b)) continue;
        // A mover's isTrigger means nothing: it is always the solid side.
        const bool a_trigger = a->isTrigger && !a->is_mover();
        const bool b_trigger = b->isTrigger && !b->is_mover();
        if (!a_trigger && !b_trigger) continue;
        if (!a_trigger || (b_trigger && b->sequence() < a->sequence())) std::swap(a, b);
        found[{a->sequence(), b->sequence()}] = {a, b};
      }
    }
  }

  void find_contacts_2d(std::map<PairKey, Pair<Collider2D>>& found) {
    struct Entry {
      Collider2D* c;
      Rect2D r;
    };
    std::vector<Entry> areas;
    areas.reserve(colliders_2d.size());
    for (Collider2D* c : colliders_2d) {
      if (!live(c)) continue;
      bool valid = false;
      const Rect2D r = c->area(&valid);
      if (!valid) {
        if (!c->reported_invalid_) {
          log().errorf("{}: its area has a zero, negative or non-finite size; it reports nothing",
                       where(*c));
          c->reported_invalid_ = true;
        }
        continue;
      }
      areas.push_back({c, r});
    }
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        Collider2D* a = areas[i].c;
        Collider2D* b = areas[j].c;
        if (!a->isTrigger && !b->isTrigger) continue;
        if (&a->object() == &b->object()) continue;
        const Rect2D& ra = areas[i].r;
        const Rect2D& rb = areas[j].r;
        const bool overlap = ra.min.x < rb.max.x && rb.min.x < ra.max.x && ra.min.y < rb.max.y &&
                             rb.min.y < ra.max.y;
        if (!overlap) continue;
        if (!a->isTrigger) std::swap(a, b);  // colliders_2d is in creation order already
        found[{a->sequence(), b->sequence()}] = {a, b};
      }
    }
  }

  template <class C>
  void report(std::map<PairKey, Pair<C>>& current, std::map<PairKey, Pair<C>> found) {
    struct Event {
      Contact kind;
      PairKey key;
      Pair<C> pair;
    };
    std::vector<Event> events;
    auto old_it = current.begin();
    auto new_it = found.begin();
    while (old_it != current.end() || new_it != found.end()) {
      if (new_it == found.end() || (old_it != current.end() && old_it->first < new_it->first)) {
        events.push_back({Contact::exit, old_it->first, old_it->second});
        ++old_it;
      } else if (old_it == current.end() || new_it->first < old_it->first) {
        events.push_back({Contact::enter, new_it->first, new_it->second});
        ++new_it;
      } else {
        events.push_back({Contact::stay, new_it->first, new_it->second});
        ++old_it;
        ++new_it;
      }
    }
    current = std::move(found);
    for (const Event& e : events) {
      // A hook earlier in this list may have switched either side off: that ends the contact
      // without any further event.
      if (!live(e.pair.a) || !live(e.pair.b)) continue;
      if (e.kind != Contact::exit && !current.contains(e.key)) continue;
      deliver(e.kind, *e.pair.a, *e.pair.b);
      deliver(e.kind, *e.pair.b, *e.pair.a);
    }
    // Drop what the hooks switched off.
    std::erase_if(current, [](const auto& kv) { return !live(kv.second.a) || !live(kv.second.b); });
  }

  template <class C>
  void deliver(Contact kind, C& receiver, C& other) {
    SceneObject& o = receiver.object();
    // The hooks may add components to the object: walk a copy.
    std::vector<Component*> list;
    list.reserve(o.components().size());
    for (const auto& c : o.components()) list.push_back(c.get());
    for (Component* c : list) {
      if (!live(&receiver) || !live(&other)) return;
      if (c->destroy_pending() || !c->is_active_and_enabled()) continue;
      call_hook(kind, *c, other);
    }
  }

  void call_hook(Contact kind, Component& c, Collider& other) {
    Runtime& rt = *self.runtime_;
    switch (kind) {
      case Contact::enter:
        rt.guard(&c, "on_trigger_enter", [&] { c.on_trigger_enter(other); });
        break;
      case Contact::stay:
        rt.guard(&c, "on_trigger_stay", [&] { c.on_trigger_stay(other); });
        break;
      case Contact::exit:
        rt.guard(&c, "on_trigger_exit", [&] { c.on_trigger_exit(other); });
        break;
    }
  }
  void call_hook(Contact kind, Component& c, Collider2D& other) {
    Runtime& rt = *self.runtime_;
    switch (kind) {
      case Contact::enter:
        rt.guard(&c, "on_trigger_enter_2d", [&] { c.on_trigger_enter_2d(other); });
        break;
      case Contact::stay:
        rt.guard(&c, "on_trigger_stay_2d", [&] { c.on_trigger_stay_2d(other); });
        break;
      case Contact::exit:
        rt.guard(&c, "on_trigger_exit_2d", [&] { c.on_trigger_exit_2d(other); });
        break;
    }
  }
};

// ---------------------------------------------------------------------------------------------

Physics::Physics(Runtime& runtime) : runtime_(&runtime), impl_(std::make_unique<Impl>(*this)) {
  runtime.add_fixed_step_hook([this] { fixed_step(); });
}

Physics::~Physics() {
  // Components that outlive the service (none should) must not call back into it.
  for (Collider* c : impl_->colliders) {
    c->body_ = nullptr;
    c->physics_ = nullptr;
  }
  for (Collider2D* c : impl_->colliders_2d) {
    c->registered_ = false;
    c->physics_ = nullptr;
  }
  for (auto& b : impl_->bodies) {
    if (b->rigid) {
      b->rigid->body_ = nullptr;
      b->rigid->physics_ = nullptr;
    }
  }
}

btDiscreteDynamicsWorld& Physics::bullet_world() { return *impl_->world; }

void Physics::set_gravity(const glm::vec3& g) {
  if (!finite(g)) {
    runtime_->log().errorf("physics: gravity {} is not finite; keeping {}", str(g), str(gravity_));
    return;
  }
  gravity_ = g;
  impl_->world->setGravity(to_bt(g));
}

std::vector<Collider*> Physics::colliders() const { return impl_->colliders; }
size_t Physics::contact_count() const { return impl_->contacts.size() + impl_->contacts_2d.size(); }

void Physics::add(Collider& c) { impl_->add_collider(c); }
void Physics::remove(Collider& c) { impl_->remove_collider(c); }
void Physics::add(RigidBody& rb) { impl_->add_rigid(rb); }
void Physics::remove(RigidBody& rb) { impl_->remove_rigid(rb); }

void Physics::add(Collider2D& c) {
  if (c.registered_) return;
  if (c.sequence_ == 0) c.sequence_ = impl_->next_sequence++;
  c.physics_ = this;
  c.registered_ = true;
  Impl::insert_sorted(impl_->colliders_2d, &c);
}

void Physics::remove(Collider2D& c) {
  if (!c.registered_) return;
  Impl::forget_contacts(c.sequence_, impl_->contacts_2d);
  std::erase(impl_->colliders_2d, &c);
  c.registered_ = false;
}

void Physics::mover_moved(CharacterMover& m) {
  if (m.body_) impl_->sync_scenery(*m.body_);
}

void Physics::sync_for_query() {
  const uint64_t frame = runtime_->time().frame_count();
  if (frame == impl_->last_query_sync_frame) return;
  impl_->last_query_sync_frame = frame;
  impl_->sync_from_scene();
}

void Physics::fixed_step() {
  constexpr float dt = Time::fixed_delta_time();
  impl_->sync_from_scene();
  for (auto& b : impl_->bodies) b->stepped = true;
  impl_->apply_forces_and_drag(dt);
  impl_->world->stepSimulation(dt, 0, dt);
  impl_->write_back();
  impl_->resync_moving_scenery();
  std::map<PairKey, Pair<Collider>> found;
  impl_->find_contacts(found);
  impl_->report(impl_->contacts, std::move(found));
  std::map<PairKey, Pair<Collider2D>> found_2d;
  impl_->find_contacts_2d(found_2d);
  impl_->report(impl_->contacts_2d, std::move(found_2d));
}

namespace {

struct LineCallback : btCollisionWorld::ClosestRayResultCallback {
  LineCallback(const btVector3& a, const btVector3& b, bool triggers, const SceneObject* skip)
      : ClosestRayResultCallback(a, b), hit_triggers(triggers), ignore(skip) {}
  bool hit_triggers;
  const SceneObject* ignore;
  int part = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hit_triggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
      return false;
    }
    const auto* body = static_cast<const PhysicsBody*>(obj->getUserPointer());
    return body && body->owner != ignore;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const btScalar f = ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    if (m_collisionObject == r.m_collisionObject) {
      part = r.m_localShapeInfo ? std::max(0, r.m_localShapeInfo->m_triangleIndex) : 0;
    }
    return f;
  }
};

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
    const btVector3 n = normal_in_world
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                  r.m_hitNormalLocal;
    // Surfaces we move away from do not stop us (we may start just touching them).
    if (n.dot(direction) >= 0.0f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }
};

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
    if (depth >= -1e-4f) return 0;
    // The normal points from the second object to the first.
    btVector3 n = cp.m_normalWorldOnB;
    if (w0->getCollisionObject() != self) n = -n;
    const btVector3 p = n * -depth;
    // Keep the deepest push along each axis.
    for (int i = 0; i < 3; ++i) {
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

std::optional<LineHit> Physics::cast(const glm::vec3& a, const glm::vec3& b, bool hit_triggers,
                                     const SceneObject* ignore) {
  if (!finite(a) || !finite(b)) {
    runtime_->log().errorf("physics: line cast from {} to {} is not finite; no hit", str(a),
                           str(b));
    return std::nullopt;
  }
  if (a == b) return std::nullopt;
  sync_for_query();
  LineCallback cb(to_bt(a), to_bt(b), hit_triggers, ignore);
  impl_->world->rayTest(to_bt(a), to_bt(b), cb);
  if (!cb.hasHit()) return std::nullopt;
  auto* body = static_cast<PhysicsBody*>(cb.m_collisionObject->getUserPointer());
  if (!body || body->parts.empty()) return std::nullopt;
  LineHit hit;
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
  const btTransform saved = b.object->getWorldTransform();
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
