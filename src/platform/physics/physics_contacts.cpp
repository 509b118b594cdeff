#include "platform/physics/physics_impl.h"

#include <algorithm>
#include <utility>

namespace hollyfen {

namespace {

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

}  // namespace

// The three hooks of a kind of contact, by the collider type the other side is.
template <class C>
struct TriggerHooks;
template <>
struct TriggerHooks<Collider> {
  static constexpr void (Component::*hook[3])(Collider&) = {
      &Component::on_trigger_enter, &Component::on_trigger_stay, &Component::on_trigger_exit};
  static constexpr const char* name[3] = {"on_trigger_enter", "on_trigger_stay",
                                          "on_trigger_exit"};
};
template <>
struct TriggerHooks<Collider2D> {
  static constexpr void (Component::*hook[3])(Collider2D&) = {
      &Component::on_trigger_enter_2d, &Component::on_trigger_stay_2d,
      &Component::on_trigger_exit_2d};
  static constexpr const char* name[3] = {"on_trigger_enter_2d", "on_trigger_stay_2d",
                                          "on_trigger_exit_2d"};
};

template <class C>
void Physics::Impl::call_hook(Contact kind, Component& c, C& other) {
  const auto k = static_cast<size_t>(kind);
  self.runtime_->guard(&c, TriggerHooks<C>::name[k],
                       [&] { (c.*TriggerHooks<C>::hook[k])(other); });
}

void Physics::Impl::find_contacts(std::map<PairKey, Pair<Collider>>& found) {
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

void Physics::Impl::find_contacts_2d(std::map<PairKey, Pair<Collider2D>>& found) {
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
void Physics::Impl::report(std::map<PairKey, Pair<C>>& current, std::map<PairKey, Pair<C>> found) {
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
void Physics::Impl::deliver(Contact kind, C& receiver, C& other) {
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

void Physics::Impl::report_contacts() {
  std::map<PairKey, Pair<Collider>> found;
  find_contacts(found);
  report(contacts, std::move(found));
  std::map<PairKey, Pair<Collider2D>> found_2d;
  find_contacts_2d(found_2d);
  report(contacts_2d, std::move(found_2d));
}

}  // namespace hollyfen
