/*
 * Fronts the Bullet world kept in Impl: components join and leave through add and remove, and a
 * hook on the runtime's fixed step drives the simulation. Colliders and rigid bodies are handed on
 * to Impl, while 2D areas are only listed and sorted here, without a Bullet object. A step reads
 * the scene, simulates, writes poses back and reports contacts last, so contacts are judged on the
 * poses the step ended with.
 */
#include "platform/physics/physics.h"

#include "platform/physics/character_mover.h"
#include "platform/physics/physics_impl.h"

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
  // The number is given once and kept after removal, so an area that is disabled and enabled again
  // keeps its place in the reports.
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
  // A second query in the same frame stops here, so it does not see moves made by code since the
  // first.
  if (frame == impl_->last_query_sync_frame) return;
  impl_->last_query_sync_frame = frame;
  impl_->sync_from_scene();
}

void Physics::fixed_step() {
  constexpr float dt = Time::fixed_delta_time();
  impl_->sync_from_scene(true);
  impl_->apply_forces_and_drag(dt);
  // With 0 as the substep limit Bullet makes one step of exactly dt, with no clock of its own to
  // carry time over.
  impl_->world->stepSimulation(dt, 0, dt);
  impl_->write_back();
  // Triggers riding on a body must follow the pose just written back before contacts are looked
  // for.
  impl_->resync_moving_scenery();
  impl_->report_contacts();
}

}  // namespace hollyfen
