/*
 * Keeps the Bullet objects in line with the scene. Components enter and leave through the add and
 * remove functions, which make, share or drop a PhysicsBody; sync_from_scene then carries poses,
 * shapes and flags over before a step or a query. In a step, forces and drag, the simulation,
 * write_back and resync_moving_scenery follow, working from the moving_bodies list that the sync
 * filled. Still scenery takes a short check until code moves it. Whatever makes or drops a body,
 * or changes its moving flag, must also set body_lists_stale, or the lists keep a dead or
 * misplaced entry.
 */
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "platform/physics/physics_impl.h"

namespace hollyfen {

// The bodies list owns the result; each body has its own allocation, so the reference holds while
// the list grows. The caller still has to give it a Bullet object and add it to the world.
PhysicsBody& Physics::Impl::new_body(PhysicsBody::Kind kind, SceneObject& owner) {
  auto b = std::make_unique<PhysicsBody>();
  b->kind = kind;
  b->owner = &owner;
  b->sequence = next_sequence++;
  b->compound = std::make_unique<btCompoundShape>(false, 1);
  PhysicsBody& ref = *b;
  bodies.push_back(std::move(b));
  body_lists_stale = true;
  return ref;
}

void Physics::Impl::drop_body(PhysicsBody& b) {
  // The callback is moved out before it runs, so a call that leads back here cannot run it twice.
  // It comes first because the Bullet object must still exist for whoever lets go of it. After
  // this function the reference is dead.
  if (b.on_drop) {
    auto call = std::move(b.on_drop);
    b.on_drop = nullptr;
    call();
  }
  if (b.in_world) remove_from_world(b);
  std::erase_if(bodies, [&](const auto& p) { return p.get() == &b; });
  body_lists_stale = true;
}

void Physics::Impl::add_to_world(PhysicsBody& b) {
  if (b.in_world) return;
  // A trigger that has never moved goes into the index and not into Bullet's world; in_world is
  // true for both places.
  if (b.trigger && !b.moving) {
    still_triggers.add(b);
    b.in_world = true;
    return;
  }
  // Bullet's usual filter tests a pair only when each side's group is in the other's mask, so the
  // two must be changed together. For example, a riding trigger and static scenery name each other
  // and are tested, while a trigger moved by code and static scenery do not and are skipped.
  int group = kStaticGroup;
  int mask = kDynamicGroup | kRidingTriggerGroup;
  if (b.trigger) {
    if (b.moving && b.collider->attached_rigid_body()) {
      group = kRidingTriggerGroup;
      mask = kDynamicGroup | kStaticGroup | kKinematicGroup | kAnyTrigger;
    } else {
      group = kTriggerGroup;
      mask = kDynamicGroup | kKinematicGroup | kRidingTriggerGroup;
    }
  } else if (b.kind == PhysicsBody::Kind::rigid) {
    // The group follows the setting last given to Bullet, not the component's field, so
    // apply_rigid_settings has to store applied_kinematic before it adds the body again.
    const bool kinematic = b.applied_kinematic;
    group = kinematic ? kKinematicGroup : kDynamicGroup;
    mask = kinematic ? kDynamicGroup | kAnyTrigger
                     : (kDynamicGroup | kStaticGroup | kKinematicGroup | kAnyTrigger);
  } else if (b.moving) {
    group = kKinematicGroup;
    mask = kDynamicGroup | kAnyTrigger;
  }
  if (auto* rb = b.rigid_body()) {
    world->addRigidBody(rb, group, mask);
  } else {
    world->addCollisionObject(b.object.get(), group, mask);
  }
  // The box the world's step gives a body (with room for contacts), which a static body keeps
  // from now on: wheel rays that end just above the ground count on that room.
  world->updateSingleAabb(b.object.get());
  b.in_world = true;
}

void Physics::Impl::remove_from_world(PhysicsBody& b) {
  if (!b.in_world) return;
  // The slot, not the trigger and moving flags, tells where the body is: add_rigid sets moving
  // before it calls this, when the body is still in the index.
  if (b.index_slot >= 0) {
    still_triggers.remove(b);
    b.in_world = false;
    return;
  }
  if (auto* rb = b.rigid_body()) {
    world->removeRigidBody(rb);
  } else {
    world->removeCollisionObject(b.object.get());
  }
  b.in_world = false;
}

void Physics::Impl::update_box(PhysicsBody& b) {
  if (!b.in_world) return;
  if (b.index_slot >= 0) {
    still_triggers.update(b);
  } else {
    world->updateSingleAabb(b.object.get());
  }
}

// Triggers and movers keep a body of their own even beside a rigid body; only solid colliders
// become parts of its compound.
bool Physics::Impl::joins_rigid_body(const Collider& c) const {
  return !c.isTrigger && !c.is_mover() && c.attached_rigid_body() &&
         c.attached_rigid_body()->in_world();
}

void Physics::Impl::add_collider(Collider& c) {
  if (c.body_) return;
  std::string why;
  // An invalid collider stays without a body and is reported once; the flag is cleared when a
  // later add finds the shape valid.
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
    // The compound is rebuilt at the next sync, so several colliders joining before then cost one
    // rebuild.
    rb.parts_dirty = true;
    return;
  }
  const auto kind = c.is_mover() ? PhysicsBody::Kind::mover : PhysicsBody::Kind::scenery;
  PhysicsBody& b = new_body(kind, c.object());
  b.collider = &c;
  b.parts = {&c};
  b.trigger = c.isTrigger && !c.is_mover();
  // A collider beside a rigid body that it did not join, such as a trigger, counts as moving from
  // the start.
  b.moving = kind == PhysicsBody::Kind::mover || c.attached_rigid_body() != nullptr;
  auto obj = std::make_unique<btCollisionObject>();
  obj->setUserPointer(&b);
  int flags =
      b.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  obj->setActivationState(DISABLE_DEACTIVATION);
  b.object = std::move(obj);
  const Transform& t = c.transform();
  rebuild_shape(b, t.lossy_scale());
  // The pose is set before the body enters the world, so its first box is in the right place, and
  // storing the stamp lets the next sync skip it if nothing has changed.
  b.pos = t.position();
  b.rot = t.rotation();
  b.pose_seen = t.pose_stamp();
  b.object->setWorldTransform(body_pose(b, b.pos, b.rot));
  b.placed = true;
  c.body_ = &b;
  add_to_world(b);
  if (c.walkable || c.obstacle) ++self.scenery_version_;
}

void Physics::Impl::remove_collider(Collider& c) {
  if (!c.body_) return;
  forget_contacts(c.sequence_, contacts);
  PhysicsBody& b = *c.body_;
  c.body_ = nullptr;
  std::erase(colliders, &c);
  // A rigid body outlives the loss of a part and only rebuilds its compound later; a scenery or
  // mover body exists for this collider alone and goes with it.
  if (b.kind == PhysicsBody::Kind::rigid) {
    b.parts_dirty = true;
  } else {
    drop_body(b);
  }
  if (c.walkable || c.obstacle) ++self.scenery_version_;
}

void Physics::Impl::add_rigid(RigidBody& rb) {
  if (rb.body_) return;
  rb.physics_ = &self;
  PhysicsBody& b = new_body(PhysicsBody::Kind::rigid, rb.object());
  b.rigid = &rb;
  b.moving = true;
  const Transform& t = rb.transform();
  b.pos = t.position();
  b.rot = t.rotation();
  b.scale = t.lossy_scale();
  // The mass of 1 and the empty compound are placeholders: rebuild_rigid at the end fills in the
  // parts, the real mass and the inertia.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(&b);
  body->setActivationState(DISABLE_DEACTIVATION);
  // Without this flag Bullet would set the world's gravity on the body each time it is added,
  // undoing useGravity. Damping is zero because apply_forces_and_drag does that work.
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
        body_lists_stale = true;
        remove_from_world(*c->body_);
        c->body_->object->setCollisionFlags(c->body_->object->getCollisionFlags() |
                                            btCollisionObject::CF_KINEMATIC_OBJECT);
        add_to_world(*c->body_);
      }
      continue;
    }
    // Only the scenery body goes. The collider's contacts are kept under its sequence and are not
    // cleared, so changing bodies does not end them.
    drop_body(*c->body_);
    c->body_ = &b;
  }
  rebuild_rigid(b);
}

void Physics::Impl::remove_rigid(RigidBody& rb) {
  if (!rb.body_) return;
  PhysicsBody& b = *rb.body_;
  rb.body_ = nullptr;
  std::vector<Collider*> parts;
  for (Collider* c : colliders) {
    if (c->body_ == &b) parts.push_back(c);
  }
  // The parts are gathered first because this loop edits the colliders list. Each must lose its
  // body pointer, or add_collider would return at once, and leave the list, or it would be
  // inserted twice.
  for (Collider* c : parts) {
    c->body_ = nullptr;
    std::erase(colliders, c);
  }
  drop_body(b);
  // Its colliders stay in the world as scenery; their contacts go on.
  for (Collider* c : parts) add_collider(*c);
  // A push not yet applied is dropped, so it does not act when the body is enabled again.
  rb.pending_force_ = glm::vec3(0.0f);
  rb.pending_torque_ = glm::vec3(0.0f);
}

void Physics::Impl::rebuild_rigid(PhysicsBody& b) {
  b.parts.clear();
  // Walking the sorted collider list gives the compound's children the same order in every run.
  for (Collider* c : colliders) {
    if (c->body_ == &b) b.parts.push_back(c);
  }
  const bool was = b.in_world;
  remove_from_world(b);
  rebuild_shape(b, b.scale);
  b.parts_dirty = false;
  // valid_mass returns only positive values, so -1 never matches and the mass and inertia are
  // worked out again even when the mass is unchanged.
  b.applied_mass = -1.0f;  // inertia follows the shape
  apply_rigid_settings(b);
  if (was || !b.in_world) add_to_world(b);
}

// Bullet takes a mass of 0 as immovable, so 0, -3 or NaN all give 1 here. The error is logged once
// per bad spell: a valid mass clears the flag.
float Physics::Impl::valid_mass(PhysicsBody& b) {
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

void Physics::Impl::apply_rigid_settings(PhysicsBody& b) {
  RigidBody& rb = *b.rigid;
  btRigidBody* body = b.rigid_body();
  const float mass = valid_mass(b);
  const bool kinematic = rb.isKinematic;
  if (kinematic != b.applied_kinematic || mass != b.applied_mass) {
    const bool was = b.in_world;
    // The group and mask are chosen when a body is added, so a change between kinematic and
    // dynamic needs it taken out and put back.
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
        // With mass 2 this gives 0.2 about each axis; zero inertia would leave the body unable to
        // turn.
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // no shape: a small solid ball
      }
      body->setMassProps(mass, inertia);
    }
    body->updateInertiaTensor();
    // Storing the opposite value makes the next comparison fail for certain, so the angular factor
    // is set again after the mass change.
    b.applied_freeze = !rb.freezeRotation;  // re-apply below
    if (was) add_to_world(b);
  }
  if (rb.freezeRotation != b.applied_freeze) {
    b.applied_freeze = rb.freezeRotation;
    body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    if (rb.freezeRotation) body->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Bodies ignore the world's own gravity, so a change made by set_gravity reaches them through
  // this comparison at the next sync.
  if (rb.useGravity != b.applied_gravity || b.applied_world_gravity != self.gravity_) {
    b.applied_gravity = rb.useGravity;
    b.applied_world_gravity = self.gravity_;
    body->setGravity(rb.useGravity ? to_bt(self.gravity_) : btVector3(0, 0, 0));
  }
}

// Splits the bodies so that unmoved scenery can be checked against copies of its last pose stamp
// and shape. A collider of such a body is left out of other_colliders because its flags are
// checked in the still_bodies loop.
void Physics::Impl::make_body_lists() {
  still_bodies.clear();
  other_bodies.clear();
  other_colliders.clear();
  for (const auto& p : bodies) {
    PhysicsBody& b = *p;
    if (b.kind == PhysicsBody::Kind::scenery && !b.moving && b.placed && b.collider) {
      // Exactly a box: a class made from it could give its shape another way.
      const auto* box = typeid(*b.collider) == typeid(BoxCollider)
                            ? static_cast<const BoxCollider*>(b.collider)
                            : nullptr;
      still_bodies.push_back(
          {&b, &b.owner->transform(), b.collider, box, b.pose_seen, b.first_shape, b.stepped});
    } else {
      other_bodies.push_back(&b);
    }
  }
  for (Collider* c : colliders) {
    PhysicsBody* b = c->body_;
    if (!b || b->kind != PhysicsBody::Kind::scenery || b->moving || !b->placed) {
      other_colliders.push_back(c);
    }
  }
  body_lists_stale = false;
}

void Physics::Impl::check_flags(Collider& c, std::vector<Collider*>& changed) {
  // The collider is only noted: adding it again here would change lists the caller is walking.
  // Walkable and obstacle need no new body, just a new scenery version.
  if (c.isTrigger != c.applied_trigger_) changed.push_back(&c);
  if (c.walkable != c.applied_walkable_ || c.obstacle != c.applied_obstacle_) {
    c.applied_walkable_ = c.walkable;
    c.applied_obstacle_ = c.obstacle;
    ++self.scenery_version_;
  }
}

void Physics::Impl::sync_from_scene(bool stepping) {
  if (body_lists_stale) make_body_lists();
  // A collider switched between trigger and solid at run time goes back in as the new kind
  // (its contacts start over).
  std::vector<Collider*> changed;
  auto flags_applied = [](const Collider& c) {
    return c.isTrigger == c.applied_trigger_ && c.walkable == c.applied_walkable_ &&
           c.obstacle == c.applied_obstacle_;
  };
  for (Collider* c : other_colliders) {
    if (!flags_applied(*c)) check_flags(*c, changed);
  }
  // Still scenery whose transform chain and shape are as the last check saw them is where it
  // was; only the others are synced the long way.
  for (StillBody& s : still_bodies) {
    Collider& c = *s.collider;
    if (!flags_applied(c)) check_flags(c, changed);
    const bool same = s.box ? s.box->center == s.shape.center && s.box->size == s.shape.size
                            : same_shape(c.shape(), s.shape);
    if (s.transform->pose_stamp() != s.pose_seen || !same) {
      // This may turn the body into a moving one. The list stays as it is during the loop and is
      // rebuilt below, where the body joins other_bodies in the same pass.
      sync_scenery(*s.body);
      s.pose_seen = s.body->pose_seen;
      s.shape = s.body->first_shape;
    }
    // Marked after the sync, so a crate created at 0 and set to 5 before the first step stays
    // static; set to 6 after that step, it becomes kinematic.
    if (stepping && !s.stepped) s.body->stepped = s.stepped = true;
  }
  for (Collider* c : changed) {
    remove_collider(*c);
    add_collider(*c);
  }
  if (body_lists_stale) make_body_lists();
  // The later stages of the step walk these bare pointers, so no body may be dropped between this
  // sync and the last of them.
  moving_bodies.clear();
  for (PhysicsBody* bp : other_bodies) {
    PhysicsBody& b = *bp;
    if (b.kind == PhysicsBody::Kind::rigid) {
      if (b.parts_dirty) rebuild_rigid(b);
      sync_rigid(b);
    } else {
      sync_scenery(b);
    }
    if (stepping) b.stepped = true;
    if (b.moving) moving_bodies.push_back(&b);
  }
}

// Serves scenery and movers alike. The stamp check is the cheap way out; the later comparison
// catches a changed stamp that left the world pose and shape the same.
void Physics::Impl::sync_scenery(PhysicsBody& b) {
  const Transform& t = b.owner->transform();
  // Nothing up the chain moved and no size changed: the body is where it was.
  const uint64_t stamp = t.pose_stamp();
  if (b.placed && stamp == b.pose_seen && !parts_changed(b, b.scale)) return;
  b.pose_seen = stamp;
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  const bool reshaped = refresh_shape(b, t.lossy_scale());
  if (!reshaped && b.placed && p == b.pos && q == b.rot) return;
  // Read before the flag can change below, so the move that ends a collider's static life still
  // counts for the walkable mesh, while later moves do not.
  const bool was_static = !b.moving;
  // Placing things before the first fixed step (a start() that sets positions) is layout,
  // not motion.
  if (b.placed && b.stepped && !b.moving && !reshaped) {
    // Moved by code: from now on it is a kinematic body that trigger volumes see (a trigger
    // volume leaves the index for the world).
    remove_from_world(b);
    b.moving = true;
    body_lists_stale = true;
    if (!b.trigger) {
      b.object->setCollisionFlags(
          (b.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
          btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    add_to_world(b);
  }
  b.pos = p;
  b.rot = q;
  b.placed = true;
  b.object->setWorldTransform(body_pose(b, p, q));
  b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
  update_box(b);
  // The walkable mesh is built from static scenery only: it changes when that does.
  if (was_static && b.collider && (b.collider->walkable || b.collider->obstacle)) {
    ++self.scenery_version_;
  }
}

void Physics::Impl::sync_rigid(PhysicsBody& b) {
  const Transform& t = b.owner->transform();
  refresh_shape(b, t.lossy_scale());
  apply_rigid_settings(b);
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  btRigidBody* body = b.rigid_body();
  // write_back stores the pose it gave the transform, so a difference here means that code moved
  // the object. Only the pose is taken over: a dynamic body keeps its velocity through the jump.
  if (p != b.pos || q != b.rot) {
    b.pos = p;
    b.rot = q;
    body->setWorldTransform(body_pose(b, p, q));
    // Bullet reads a kinematic body's speed from the gap between these two transforms; setting
    // both keeps a jump from looking like a very fast move.
    body->setInterpolationWorldTransform(body->getWorldTransform());
    if (b.in_world) world->updateSingleAabb(body);
  }
}

void Physics::Impl::apply_forces_and_drag(float dt) {
  for (PhysicsBody* bp : moving_bodies) {
    PhysicsBody& b = *bp;
    if (b.kind != PhysicsBody::Kind::rigid || !b.in_world) continue;
    RigidBody& rb = *b.rigid;
    btRigidBody* body = b.rigid_body();
    // Forces given to a kinematic body are thrown away, not saved up, so they do not burst out
    // when it turns dynamic.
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
      // Only the bad value becomes 0: drag -1 with angular drag 0.05 leaves the angular drag at
      // 0.05.
      if (!std::isfinite(drag) || drag < 0.0f) drag = 0.0f;
      if (!std::isfinite(angular) || angular < 0.0f) angular = 0.0f;
    }
    // Dividing can slow a body but not reverse it, however large the drag. With drag 5 and a step
    // of 0.02 s the divisor is 1.1, so 11 m/s becomes 10. This step's forces are added later, in
    // the simulation, and are not damped yet.
    body->setLinearVelocity(body->getLinearVelocity() / (1.0f + drag * dt));
    body->setAngularVelocity(body->getAngularVelocity() / (1.0f + angular * dt));
  }
}

void Physics::Impl::write_back() {
  for (PhysicsBody* bp : moving_bodies) {
    PhysicsBody& b = *bp;
    // Kinematic bodies are left out because their transforms lead and the body follows.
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
      // The pose from the last sync is still good, and skipping the rest keeps the non-finite
      // values out of the transform and its children.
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

// Rigid bodies are skipped since they have just written their own poses. A trigger on a body that
// fell 0.1 m moves down by the same 0.1 m here; scenery that counts as still waits for the next
// sync.
void Physics::Impl::resync_moving_scenery() {
  for (PhysicsBody* bp : moving_bodies) {
    if (bp->kind != PhysicsBody::Kind::rigid) sync_scenery(*bp);
  }
}

}  // namespace hollyfen
