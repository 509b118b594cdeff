#include <algorithm>
#include <utility>

#include "platform/physics/physics_impl.h"

namespace hollyfen {

namespace {

// The bodies whose boxes in the broadphase meet a box, the asking body left out.
struct Nearby : btBroadphaseAabbCallback {
  const btCollisionObject* self = nullptr;
  std::vector<PhysicsBody*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == self) return true;
    if (auto* body = static_cast<PhysicsBody*>(obj->getUserPointer())) out->push_back(body);
    return true;
  }
};

// A body's part as it stands in the world now.
PlacedShape placed(const PhysicsBody& b, int part) {
  const btTransform pose = b.object->getWorldTransform() * b.compound->getChildTransform(part);
  const btCollisionShape* shape = b.compound->getChildShape(part);
  const glm::vec3 at = to_glm(pose.getOrigin());
  const btMatrix3x3& basis = pose.getBasis();
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      glm::mat3 axes;
      for (int i = 0; i < 3; ++i) axes[i] = to_glm(basis.getColumn(i));
      // The box's own size: its margin lies inside it.
      const auto* box = static_cast<const btBoxShape*>(shape);
      return PlacedShape::box(at, axes, to_glm(box->getHalfExtentsWithMargin()));
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const glm::vec3 along = to_glm(basis.getColumn(capsule->getUpAxis())) *
                              static_cast<float>(capsule->getHalfHeight());
      return PlacedShape::capsule(at - along, at + along, static_cast<float>(capsule->getRadius()));
    }
    default:  // the sphere, the one shape left
      return PlacedShape::sphere(
          at, static_cast<float>(static_cast<const btSphereShape*>(shape)->getRadius()));
  }
}

int part_count(const PhysicsBody& b) {
  return std::min(b.compound->getNumChildShapes(), static_cast<int>(b.parts.size()));
}

}  // namespace

// The three hooks of a kind of contact, by the collider type the other side is.
template <class C>
struct TriggerHooks;
template <>
struct TriggerHooks<Collider> {
  static constexpr void (Component::*hook[3])(Collider&) = {
      &Component::on_trigger_enter, &Component::on_trigger_stay, &Component::on_trigger_exit};
  static constexpr const char* name[3] = {"on_trigger_enter", "on_trigger_stay", "on_trigger_exit"};
};
template <>
struct TriggerHooks<Collider2D> {
  static constexpr void (Component::*hook[3])(Collider2D&) = {&Component::on_trigger_enter_2d,
                                                              &Component::on_trigger_stay_2d,
                                                              &Component::on_trigger_exit_2d};
  static constexpr const char* name[3] = {"on_trigger_enter_2d", "on_trigger_stay_2d",
                                          "on_trigger_exit_2d"};
};

template <class C>
void Physics::Impl::call_hook(Contact kind, Component& c, C& other) {
  const auto k = static_cast<size_t>(kind);
  self.runtime_->guard(&c, TriggerHooks<C>::name[k], [&] { (c.*TriggerHooks<C>::hook[k])(other); });
}

namespace {

// Bodies that look for contacts: what moves, except a trigger volume moved by code, which finds
// only what moves itself (those find it).
bool finds_contacts(const PhysicsBody& b) {
  if (!b.moving || !b.in_world || b.parts.empty()) return false;
  return !(b.kind == PhysicsBody::Kind::scenery && b.trigger && !b.collider->attached_rigid_body());
}

// A body the solver moves: the broadphase holds its box from before this step's motion.
bool moved_by_solver(const PhysicsBody& b) {
  return b.kind == PhysicsBody::Kind::rigid && !b.applied_kinematic;
}

}  // namespace

void Physics::Impl::test_parts(const PhysicsBody& probe, const PhysicsBody& other,
                               ContactList<Collider>& out) {
  if (other.owner == probe.owner) return;
  const int probe_parts = part_count(probe);
  const int other_parts = part_count(other);
  bool placed_probe = false;
  for (int op = 0; op < other_parts; ++op) {
    Collider* b_side = other.parts[static_cast<size_t>(op)];
    bool placed_other = false;
    PlacedShape other_shape;
    for (int pp = 0; pp < probe_parts; ++pp) {
      Collider* a = probe.parts[static_cast<size_t>(pp)];
      Collider* b = b_side;
      // A mover's isTrigger means nothing: it is always the solid side.
      const bool a_trigger = a->isTrigger && !a->is_mover();
      const bool b_trigger = b->isTrigger && !b->is_mover();
      if (!a_trigger && !b_trigger) continue;
      if (!placed_probe) {
        probe_shapes.clear();
        for (int i = 0; i < probe_parts; ++i) probe_shapes.push_back(placed(probe, i));
        placed_probe = true;
      }
      if (!placed_other) {
        other_shape = placed(other, op);
        placed_other = true;
      }
      if (!shapes_overlap(probe_shapes[static_cast<size_t>(pp)], other_shape)) continue;
      if (!live(a) || !live(b)) continue;
      if (!a_trigger || (b_trigger && b->sequence() < a->sequence())) std::swap(a, b);
      out.push_back({{a->sequence(), b->sequence()}, {a, b}});
    }
  }
}

void Physics::Impl::find_contacts(ContactList<Collider>& out) {
  out.clear();
  // The broadphase's pairs are up to date for everything placed from the scene (scenery,
  // movers, kinematic bodies and what rides on them): its pairs are the candidates.
  btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (o0->hasContactResponse() && o1->hasContactResponse()) continue;  // no trigger in it
    const auto* b0 = static_cast<const PhysicsBody*>(o0->getUserPointer());
    const auto* b1 = static_cast<const PhysicsBody*>(o1->getUserPointer());
    if (!b0 || !b1) continue;
    if (finds_contacts(*b0) && !moved_by_solver(*b0)) {
      test_parts(*b0, *b1, out);
    } else if (finds_contacts(*b1) && !moved_by_solver(*b1)) {
      test_parts(*b1, *b0, out);
    }
  }
  // Whatever looks for contacts looks up the trigger volumes that never moved; bodies the
  // solver moved also look around the world from where they are now.
  Nearby query;
  query.out = &nearby;
  for (PhysicsBody* bp : moving_bodies) {
    PhysicsBody& probe = *bp;
    if (!finds_contacts(probe)) continue;
    const bool solver = moved_by_solver(probe);
    if (!solver && still_triggers.empty()) continue;
    btVector3 lo;
    btVector3 hi;
    probe.object->getCollisionShape()->getAabb(probe.object->getWorldTransform(), lo, hi);
    if (solver) {
      nearby.clear();
      query.self = probe.object.get();
      world->getBroadphase()->aabbTest(lo, hi, query);
      for (PhysicsBody* other : nearby) test_parts(probe, *other, out);
    }
    still_triggers.query(to_glm(lo), to_glm(hi),
                         [&](const PhysicsBody& other) { test_parts(probe, other, out); });
  }
  moving_bodies.clear();  // the hooks about to run may drop bodies
  sort_contacts(out);
}

void Physics::Impl::find_contacts_2d(ContactList<Collider2D>& found) {
  found.clear();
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
      const bool overlap =
          ra.min.x < rb.max.x && rb.min.x < ra.max.x && ra.min.y < rb.max.y && rb.min.y < ra.max.y;
      if (!overlap) continue;
      if (!a->isTrigger) std::swap(a, b);  // colliders_2d is in creation order already
      found.push_back({{a->sequence(), b->sequence()}, {a, b}});
    }
  }
  sort_contacts(found);
}

template <class C>
void Physics::Impl::report(ContactList<C>& current, ContactList<C>& found) {
  struct Event {
    Contact kind;
    PairKey key;
    Pair<C> pair;
  };
  std::vector<Event> events;
  events.reserve(current.size() + found.size());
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
  std::swap(current, found);
  auto still_in = [&](const PairKey& key) {
    auto it = std::lower_bound(current.begin(), current.end(), key,
                               [](const auto& x, const PairKey& k) { return x.first < k; });
    return it != current.end() && it->first == key;
  };
  for (const Event& e : events) {
    // A hook earlier in this list may have switched either side off: that ends the contact
    // without any further event.
    if (!live(e.pair.a) || !live(e.pair.b)) continue;
    if (e.kind != Contact::exit && !still_in(e.key)) continue;
    deliver(e.kind, *e.pair.a, *e.pair.b);
    deliver(e.kind, *e.pair.b, *e.pair.a);
  }
  // Drop what the hooks switched off.
  std::erase_if(current, [](const auto& kv) { return !live(kv.second.a) || !live(kv.second.b); });
}

template <class C>
void Physics::Impl::deliver(Contact kind, C& receiver, C& other) {
  SceneObject& o = receiver.object();
  // The hooks may add or destroy components of the object: walk a copy (on the stack for the
  // usual few).
  constexpr size_t kFew = 16;
  Component* few[kFew];
  std::vector<Component*> many;
  const size_t n = o.components().size();
  Component** list = few;
  if (n > kFew) {
    many.resize(n);
    list = many.data();
  }
  for (size_t i = 0; i < n; ++i) list[i] = o.components()[i].get();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!live(&receiver) || !live(&other)) return;
    if (c->destroy_pending() || !c->is_active_and_enabled()) continue;
    call_hook(kind, *c, other);
  }
}

void Physics::Impl::report_contacts() {
  find_contacts(found);
  report(contacts, found);
  find_contacts_2d(found_2d);
  report(contacts_2d, found_2d);
}

}  // namespace hollyfen
