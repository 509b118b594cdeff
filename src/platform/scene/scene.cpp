/*
 * Owns the objects of one scene and drives their components through the lifecycle hooks.
 * Components are registered in lists for the frame passes and in indexes by type, and their hooks
 * run once the scene is live. Destroying has three stages: destroy() marks and queues,
 * process_destroys() runs the hooks, and compact() drops the raw pointers and then frees the
 * memory. Until that last stage the lists may still hold dead components, so their memory has to
 * stay.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/data/clone.h"
#include "platform/data/type_registry.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Scene::~Scene() {
  // Objects still here were never unloaded through the lifecycle (a scene that failed to
  // build, or the runtime shutting down): tear down without hooks.
  live_ = false;
  for (auto& o : objects_) {
    if (!o) continue;
    for (auto& c : o->components_) runtime_->scheduler().cancel_routines(*c);
  }
  // All child links are cut before any object is freed, so the objects can go in list order
  // without a transform still pointing at a freed child.
  for (auto& o : objects_) {
    if (o) o->transform_.children_.clear();
  }
  objects_.clear();
}

SceneObject& Scene::create_object(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *owned;
  // Numbers only rise and new objects go at the end, which keeps objects_ sorted by order_;
  // build_index() relies on that.
  o.order_ = next_object_order_++;
  objects_.push_back(std::move(owned));
  if (parent) {
    o.transform_.parent_ = &parent->transform_;
    o.transform_.touch();
    parent->transform_.children_.push_back(&o.transform_);
    o.active_in_hierarchy_ = parent->active_in_hierarchy_;
  }
  return o;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
  return clone_object(original, *this, parent);
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (o && !o->dead_ && !o->transform_.parent()) out.push_back(o.get());
  }
  return out;
}

SceneObject* Scene::find_by_id(std::string_view id) const {
  auto it = ids_.find(std::string(id));
  return it != ids_.end() && !it->second->destroy_pending_ ? it->second : nullptr;
}

// An id belongs to one object at a time, and the last to claim it wins. If A holds "door" and B is
// given "door", A falls back to no id and the entry now points at B. An empty id only removes the
// object's present one.
void Scene::assign_id(SceneObject& object, const std::string& id) {
  if (!object.id_->empty()) {
    ids_.erase(*object.id_);
    object.id_ = &SceneObject::no_id();
  }
  if (id.empty()) return;
  auto [it, fresh] = ids_.try_emplace(id, &object);
  if (!fresh) {
    it->second->id_ = &SceneObject::no_id();
    it->second = &object;
  }
  object.id_ = &it->first;  // node keys stay put while the table grows
}

// A leading slash means a path from a root: "/Rig/Arm/Hand" looks for active roots named "Rig" and
// asks each for "Arm/Hand" until one has an active match. Without the slash, the first active
// object of that name at any depth is returned.
SceneObject* Scene::find_object(std::string_view name) const {
  if (!name.empty() && name.front() == '/') {
    const std::string_view rest = name.substr(1);
    const auto slash = rest.find('/');
    const std::string_view head = rest.substr(0, slash);
    for (SceneObject* r : roots()) {
      if (r->name_ != head || !r->active_in_hierarchy_) continue;
      if (slash == std::string_view::npos) return r;
      Transform* t = r->transform_.find(std::string(rest.substr(slash + 1)));
      if (t && t->object().active_in_hierarchy_) return &t->object();
    }
    return nullptr;
  }
  for (const auto& o : objects_) {
    if (o && o->name_ == name && o->active_in_hierarchy_ && !o->destroy_pending_) return o.get();
  }
  return nullptr;
}

// --- Lifecycle ---------------------------------------------------------------------------

// --- Indexes by type ---------------------------------------------------------------------

bool Scene::in_scene_order(const Component* a, const Component* b) {
  const uint32_t oa = a->object_->order_;
  const uint32_t ob = b->object_->order_;
  return oa != ob ? oa < ob : a->order_ < b->order_;
}

// Walking the objects in order yields members already sorted as in_scene_order() demands, which
// the binary search in index_component() needs. Inactive components go in as well, because
// usable() filters them at each query.
const std::vector<Component*>& Scene::build_index(std::type_index type,
                                                  bool (*is_a)(const Component&)) const {
  TypeIndex& index = type_indexes_[type];
  index.is_a = is_a;
  for (const auto& o : objects_) {
    if (!o) continue;
    for (const auto& c : o->components()) {
      if (is_a(*c)) index.members.push_back(c.get());
    }
  }
  // Which indexes a concrete type belongs to is worked out again as types come.
  indexes_of_type_.clear();
  return index.members;
}

Component* Scene::find_erased(std::type_index type, bool (*is_a)(const Component&),
                              bool include_inactive) const {
  // The same two looks as find<T>(): components of exactly that type first, then its index.
  if (auto it = by_type_.find(type); it != by_type_.end()) {
    // A component of exactly the requested class is preferred to one of a subclass, even if the
    // subclass component comes earlier in the scene.
    for (Component* c : it->second) {
      if (usable(c, include_inactive)) return c;
    }
  }
  auto it = type_indexes_.find(type);
  const std::vector<Component*>& members =
      it != type_indexes_.end() ? it->second.members : build_index(type, is_a);
  for (Component* c : members) {
    if (usable(c, include_inactive)) return c;
  }
  return nullptr;
}

void Scene::index_component(Component& c) {
  // Indexes are built by the first query for a type, so until then there is nothing to keep up to
  // date.
  if (type_indexes_.empty()) return;
  auto [it, fresh] = indexes_of_type_.try_emplace(typeid(c));
  // The is_a tests run once for each concrete class; later components of that class reuse the
  // list, which may be empty.
  if (fresh) {
    for (auto& [type, index] : type_indexes_) {
      if (index.is_a(c)) it->second.push_back(&index);
    }
  }
  for (TypeIndex* index : it->second) {
    auto& m = index->members;
    // Nearly always a new object, which comes last.
    if (m.empty() || in_scene_order(m.back(), &c)) {
      m.push_back(&c);
    } else {
      // Reached when a component joins an older object: with members on objects 1, 2 and 4, one
      // added to object 3 goes in before the last.
      m.insert(std::upper_bound(m.begin(), m.end(), &c, in_scene_order), &c);
    }
  }
}

void Scene::unindex_component(Component& c) {
  if (auto it = indexes_of_type_.find(typeid(c)); it != indexes_of_type_.end()) {
    for (TypeIndex* index : it->second) std::erase(index->members, &c);
  } else {
    for (auto& [type, index] : type_indexes_) std::erase(index.members, &c);
  }
}

void Scene::register_component(Component& c) {
  by_type_[typeid(c)].push_back(&c);
  index_component(c);
  const TypeInfo* info = c.type_info();
  // A class that was never registered has no record of its hooks, so it joins all three lists and
  // none of its updates is missed.
  const uint8_t hooks = info ? info->hooks : static_cast<uint8_t>(hook_all);
  if (hooks & hook_update) update_list_.push_back(&c);
  if (hooks & hook_late_update) late_list_.push_back(&c);
  if (hooks & hook_physics_update) physics_list_.push_back(&c);
}

// Does nothing before the scene is live; go_live() then runs the hooks. The active state is read
// again after awake(), because that hook may deactivate its own object.
void Scene::on_attached(Component& c) {
  if (!live_ || !c.object_->active_in_hierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    runtime_->guard(&c, "awake", [&] { c.awake(); });
  }
  if (c.enabled_ && c.object_->active_in_hierarchy()) enable_hook(c);
}

void Scene::activate_hooks(SceneObject& o) {
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Tested for each component, since a hook of an earlier one may have deactivated the object;
    // the rest then wait for the next activation.
    if (!o.active_in_hierarchy_) return;
    if (c.destroy_pending_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      runtime_->guard(&c, "awake", [&] { c.awake(); });
    }
    if (c.enabled_ && o.active_in_hierarchy_) enable_hook(c);
  }
}

void Scene::deactivate_hooks(SceneObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (o.active_in_hierarchy_) return;
    if (c.awoken_ && c.enabled_) disable_hook(c);
    // Only routines stop here. Delayed calls survive deactivation and are cancelled in
    // forget_component().
    if (c.routines_live_) runtime_->scheduler().cancel_routines(c);
  }
}

void Scene::enable_hook(Component& c) {
  runtime_->guard(&c, "on_enable", [&] { c.on_enable(); });
  // start_queued_ keeps a component that is switched off and on again before its start() from
  // entering the queue twice.
  if (!c.started_ && !c.start_queued_) {
    c.start_queued_ = true;
    start_queue_.push_back(&c);
  }
}

void Scene::disable_hook(Component& c) {
  runtime_->guard(&c, "on_disable", [&] { c.on_disable(); });
}

void Scene::go_live() {
  if (live_) return;
  live_ = true;
  // Parents before children, in the order of the file.
  std::vector<SceneObject*> order;
  std::vector<SceneObject*> stack;
  const auto rs = roots();
  // Pushed in reverse so that the stack pops them in order. Roots A and B, where A has children A1
  // and A2, come out as A, A1, A2, B.
  for (auto it = rs.rbegin(); it != rs.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    const auto& kids = o->transform_.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
  }
  // Held as Refs because the hooks run arbitrary code: an object that is gone by its turn is
  // skipped.
  std::vector<Ref<SceneObject>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    if (SceneObject* o = r.try_get(); o && o->active_in_hierarchy_) activate_hooks(*o);
  }
}

bool Scene::run_starts() {
  bool any = false;
  // A start() may enable more components: they join the queue and start in this same pass.
  for (size_t i = 0; i < start_queue_.size(); ++i) {
    Component* c = start_queue_[i];
    if (!c) continue;
    // Cleared before the checks, so that a component skipped for being disabled or inactive can be
    // queued again by enable_hook().
    c->start_queued_ = false;
    if (c->started_ || c->destroy_pending_) continue;
    if (!c->enabled_ || !c->object_->active_in_hierarchy()) continue;  // queued again on enable
    // Set before the call, so nothing that start() does can make it run twice, and the component
    // is runnable for the frame passes at once.
    c->started_ = true;
    c->refresh_runnable();
    any = true;
    runtime_->guard(c, "start", [&] { c->start(); });
  }
  start_queue_.clear();
  return any;
}

// Marks the whole subtree at once, so lookups by id stop returning these objects immediately
// although their hooks and memory wait for process_destroys().
void Scene::mark_pending(SceneObject& o) {
  o.destroy_pending_ = true;
  for (auto& c : o.components_) c->destroy_pending_ = true;
  for (Transform* t : o.transform_.children()) mark_pending(t->object());
}

void Scene::destroy(SceneObject& object) {
  if (object.destroy_pending_) return;
  mark_pending(object);
  destroy_objects_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
  if (component.destroy_pending_) return;
  component.destroy_pending_ = true;
  destroy_components_.emplace_back(&component);
}

void Scene::process_destroys() {
  // on_destroy may destroy more: keep going until nothing is left.
  while (has_pending_destroys()) {
    // Taken out of the members first, because on_destroy() may queue more while these are being
    // walked; those are handled in the next round.
    auto objects = std::move(destroy_objects_);
    auto components = std::move(destroy_components_);
    destroy_objects_.clear();
    destroy_components_.clear();
    for (const auto& c : components) {
      if (Component* p = c.try_get()) destroy_component_now(*p);
    }
    for (const auto& o : objects) {
      if (SceneObject* p = o.try_get()) destroy_now(*p);
    }
  }
  compact();
}

// The lists that point at the component drop it at the next compaction, all at once: a scene
// unload or a frame with many destroys stays linear.
void Scene::forget_component(Component& c) {
  if (c.routines_live_) {
    runtime_->scheduler().cancel_routines(c);
    runtime_->scheduler().cancel_invokes(c);
  }
  c.dead_ = true;
  needs_compaction_ = true;
}

void Scene::destroy_component_now(Component& c) {
  SceneObject& o = *c.object_;
  if (live_ && c.awoken_) {
    if (c.enabled_ && o.active_in_hierarchy_) disable_hook(c);
    runtime_->guard(&c, "on_destroy", [&] { c.on_destroy(); });
  }
  forget_component(c);
  // Searched for only after the hooks, which may have added components to the object and moved its
  // list.
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](const auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) {
    // The component is kept alive here because the frame lists still point at it; compact() frees
    // it once they have let go.
    graveyard_.push_back(std::move(*it));
    o.components_.erase(it);
  }
}

void Scene::destroy_now(SceneObject& o) {
  // Children first go with their parent; each keeps the order of its hooks: disable, destroy.
  while (!o.transform_.children_.empty()) destroy_now(o.transform_.children_.back()->object());
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (live_ && c.awoken_) {
      if (c.enabled_ && o.active_in_hierarchy_) disable_hook(c);
      runtime_->guard(&c, "on_destroy", [&] { c.on_destroy(); });
    }
  }
  // Runs after all the hooks of the object, so that its components stay usable to one another
  // during on_destroy().
  for (auto& c : o.components_) forget_component(*c);
  assign_id(o, "");
  o.transform_.detach_from_parent();
  o.dead_ = true;
  needs_compaction_ = true;
}

void Scene::unload() {
  // Everything is marked before any hook runs, so a hook that calls destroy() on one of these
  // objects returns at once instead of queuing it.
  for (auto& o : objects_) {
    if (o) mark_pending(*o);
  }
  for (SceneObject* r : roots()) destroy_now(*r);
  destroy_objects_.clear();
  destroy_components_.clear();
  compact();
  // Turned off last, because destroy_now() runs the disable and destroy hooks only while the scene
  // is live.
  live_ = false;
}

void Scene::compact() {
  if (!needs_compaction_) return;
  needs_compaction_ = false;
  const auto gone = [](const Component* c) { return c == nullptr || c->dead_; };
  // The lists must be pruned before anything is freed, since the test reads dead_ through the
  // pointers themselves. It also drops the null entries that move_to() leaves in the start queue.
  for (auto* list : {&update_list_, &late_list_, &physics_list_, &start_queue_}) {
    std::erase_if(*list, gone);
  }
  for (auto& [type, list] : by_type_) std::erase_if(list, gone);
  for (auto& [type, index] : type_indexes_) std::erase_if(index.members, gone);
  // Objects last: their components are freed with them.
  std::erase_if(objects_, [](const auto& p) { return p == nullptr || p->dead_; });
  graveyard_.clear();
}

void Scene::move_to(SceneObject& object, Scene& target) {
  if (&target == this) return;
  // Only the top object leaves its parent and becomes a root; links inside the subtree stay as
  // they are.
  object.transform_.detach_from_parent();
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (Transform* t : o->transform_.children()) stack.push_back(&t->object());
  }
  for (SceneObject* o : subtree) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
    if (it == objects_.end()) continue;
    target.objects_.push_back(std::move(*it));
    objects_.erase(it);
    // Copied first, because the next call erases the map entry that holds the text of the id.
    const std::string id = o->id();
    assign_id(*o, "");
    o->scene_ = &target;
    // The new number has to be set before register_component(), which sorts by it, and it matches
    // the object's place at the end of the target's list.
    o->order_ = target.next_object_order_++;
    target.assign_id(*o, id);
    for (auto& c : o->components_) {
      Component* cp = c.get();
      // Removed at once instead of at compaction, which drops only null and dead entries, while
      // this component lives on in the target.
      for (auto* list : {&update_list_, &late_list_, &physics_list_}) std::erase(*list, cp);
      auto& same = by_type_[typeid(*cp)];
      std::erase(same, cp);
      unindex_component(*cp);
      target.register_component(*cp);
      if (auto q = std::find(start_queue_.begin(), start_queue_.end(), cp);
          q != start_queue_.end()) {
        *q = nullptr;
        // A start still owed moves along and is run by the target scene. The old entry is nulled,
        // not erased, so the positions in a queue that run_starts() may be walking do not shift.
        target.start_queue_.push_back(cp);
      }
    }
  }
}

}  // namespace hollyfen
