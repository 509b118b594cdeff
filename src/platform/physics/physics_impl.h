#pragma once
// Inside the physics module: the world, its bodies and contacts, shared by the module's
// sources, one per concern: physics.cpp (the service and its fixed step), physics_bodies.cpp
// (bodies for colliders, movers and rigid bodies, and their sync with the scene each step),
// physics_shapes.cpp (Bullet shapes from collider shapes), physics_contacts.cpp (trigger
// contacts and their hooks) and physics_queries.cpp (line casts, sweeps, depenetration).
// Not for code outside the module.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_overlap.h"
#include "platform/physics/trigger_index.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

namespace physics_detail {

// Broadphase groups: scenery never pairs with scenery. Trigger volumes pair with what can find
// them (what moves, and for a volume riding on a rigid body also the scenery), so that the
// broadphase's pairs are the candidates of the contact tests after the step; they never take
// part in the world's own step (StepDispatcher).
inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
inline constexpr int kRidingTriggerGroup = btBroadphaseProxy::CharacterFilter << 1;
inline constexpr int kAnyTrigger = kTriggerGroup | kRidingTriggerGroup;

inline bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

inline std::string str(const glm::vec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

inline glm::vec3 abs3(const glm::vec3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline bool same_shape(const ColliderShape& a, const ColliderShape& b) {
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

inline bool scale_shape(const ColliderShape& s, const glm::vec3& scale, Scaled& out,
                        std::string* why) {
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
        return fail(
            fmt::format("radius {} and height {} must be positive and finite", s.radius, s.height));
      }
      if (s.axis < 0 || s.axis > 2)
        return fail(fmt::format("direction {} is not 0, 1 or 2", s.axis));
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

inline std::unique_ptr<btCollisionShape> make_shape(const Scaled& d, ColliderShape::Kind kind) {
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
    case ColliderShape::Kind::sphere: shape = std::make_unique<btSphereShape>(d.radius); break;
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

inline std::string where(const Component& c) { return c.type_name() + " on " + c.object().path(); }

// A contact between two colliders, trigger first (the lower creation number first when both
// are triggers).
struct PairKey {
  uint64_t a = 0;
  uint64_t b = 0;
  friend bool operator<(const PairKey& x, const PairKey& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  }
  friend bool operator==(const PairKey&, const PairKey&) = default;
};

template <class C>
struct Pair {
  C* a = nullptr;
  C* b = nullptr;
};

// Pairs in contact, sorted by key, each once.
template <class C>
using ContactList = std::vector<std::pair<PairKey, Pair<C>>>;

template <class C>
void sort_contacts(ContactList<C>& list) {
  std::sort(list.begin(), list.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  list.erase(std::unique(list.begin(), list.end(),
                         [](const auto& x, const auto& y) { return x.first == y.first; }),
             list.end());
}

enum class Contact { enter, stay, exit };

template <class C>
bool live(const C* c) {
  return c && c->in_world() && !c->destroy_pending() && !c->object().destroy_pending() &&
         c->is_active_and_enabled();
}

// Scenery that has not moved keeps its box in the broadphase: it is refreshed where a body is
// placed, moved or reshaped (sync_scenery, add_to_world), not for all bodies in every step.
class StepDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!o->isStaticObject() && o->isActive()) updateSingleAabb(o);
    }
  }
};

}  // namespace physics_detail
using namespace physics_detail;

struct Physics::Impl {
  explicit Impl(Physics& owner) : self(owner) {
    dispatcher = std::make_unique<StepDispatcher>(&config);
    world = std::make_unique<StepWorld>(dispatcher.get(), &broadphase, &solver, &config);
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
  TriggerIndex still_triggers;                       // trigger volumes that never moved
  std::vector<Collider*> colliders;                  // creation order
  std::vector<Collider2D*> colliders_2d;             // creation order
  uint64_t next_sequence = 1;
  uint64_t last_query_sync_frame = ~uint64_t{0};

  ContactList<Collider> contacts;
  ContactList<Collider2D> contacts_2d;
  // Kept between steps so that finding contacts allocates nothing once warm.
  ContactList<Collider> found;
  ContactList<Collider2D> found_2d;
  std::vector<PhysicsBody*> nearby;
  // The bodies that move, in creation order, gathered by sync_from_scene for the rest of the
  // step (no game code runs between the two).
  std::vector<PhysicsBody*> moving_bodies;
  // Scenery that has not moved, with what its last check saw, side by side so that the check
  // each step reads little more than each one's transform and collider; every other body (and
  // the colliders not on a still body) in creation order. Made again when a body comes, goes
  // or starts moving.
  struct StillBody {
    PhysicsBody* body;
    const Transform* transform;
    Collider* collider;
    const BoxCollider* box;  // the collider when it is a box (most scenery): compared in place
    uint64_t pose_seen;
    ColliderShape shape;
    bool stepped;
  };
  std::vector<StillBody> still_bodies;
  std::vector<PhysicsBody*> other_bodies;
  std::vector<Collider*> other_colliders;
  bool body_lists_stale = true;
  std::vector<PlacedShape> probe_shapes;

  Log& log() { return self.runtime_->log(); }

  // --- bodies ----------------------------------------------------------------------------

  PhysicsBody& new_body(PhysicsBody::Kind kind, SceneObject& owner);

  void drop_body(PhysicsBody& b);

  void add_to_world(PhysicsBody& b);
  // Its box changed where the world or the index keeps it.
  void update_box(PhysicsBody& b);

  void remove_from_world(PhysicsBody& b);

  // Rebuilds the compound of a body from its parts at the given scale; false if a part is bad.
  void rebuild_shape(PhysicsBody& b, const glm::vec3& scale);

  btTransform body_pose(const PhysicsBody& b, const glm::vec3& pos, const glm::quat& rot) const;

  // --- colliders -------------------------------------------------------------------------

  bool joins_rigid_body(const Collider& c) const;

  void add_collider(Collider& c);

  void remove_collider(Collider& c);

  template <class C>
  static void insert_sorted(std::vector<C*>& list, C* c) {
    auto it = std::lower_bound(list.begin(), list.end(), c, [](const C* x, const C* y) {
      return x->sequence() < y->sequence();
    });
    list.insert(it, c);
  }

  template <class List>
  static void forget_contacts(uint64_t sequence, List& list) {
    std::erase_if(list,
                  [&](const auto& kv) { return kv.first.a == sequence || kv.first.b == sequence; });
  }

  // --- rigid bodies ----------------------------------------------------------------------

  void add_rigid(RigidBody& rb);

  void remove_rigid(RigidBody& rb);

  // Collects the body's solid colliders again and rebuilds its shape and mass.
  void rebuild_rigid(PhysicsBody& b);

  float valid_mass(PhysicsBody& b);

  void apply_rigid_settings(PhysicsBody& b);

  // --- per-step work ---------------------------------------------------------------------

  // Scenery and kinematic bodies take their objects' poses; a dynamic body whose transform was
  // set by code since the last step is moved there (keeping its velocity).
  // `stepping`: for a fixed step, after which the bodies count as stepped.
  void sync_from_scene(bool stepping = false);
  void make_body_lists();
  // Whether the collider was switched between trigger and solid (collected in `changed`), and
  // keeps the walkable mesh's version up with its walkable and obstacle marks.
  void check_flags(Collider& c, std::vector<Collider*>& changed);

  bool parts_changed(const PhysicsBody& b, const glm::vec3& scale) const;

  // Applies size changes made at run time; a bad new size keeps the old shape.
  bool refresh_shape(PhysicsBody& b, const glm::vec3& scale);

  void sync_scenery(PhysicsBody& b);

  void sync_rigid(PhysicsBody& b);

  void apply_forces_and_drag(float dt);

  void write_back();

  // Bodies riding on moving objects take their new poses before contacts are tested.
  void resync_moving_scenery();

  // --- triggers --------------------------------------------------------------------------

  // Finds the contacts of this step and reports enter, stay and exit (3D, then 2D).
  void report_contacts();
  void find_contacts(ContactList<Collider>& found);
  // The contacts between the parts of a body that looks for them and another body's.
  void test_parts(const PhysicsBody& probe, const PhysicsBody& other, ContactList<Collider>& out);

  void find_contacts_2d(ContactList<Collider2D>& found);

  template <class C>
  void report(ContactList<C>& current, ContactList<C>& found);

  template <class C>
  void deliver(Contact kind, C& receiver, C& other);

  // The hook of each kind of contact, for 3D volumes and 2D areas alike.
  template <class C>
  void call_hook(Contact kind, Component& c, C& other);
};

}  // namespace hollyfen
