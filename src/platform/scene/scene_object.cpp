/*
 * Keeps scene objects' tags, paths, components and active state. An object is active in the
 * hierarchy when its own flag and its parent's state are both true. That result is cached on the
 * object and copied to its components, so activation and reparenting must push it down the
 * subtree. In a live scene, the scene's enable or disable hooks run only after the flags of the
 * whole subtree are settled.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace hollyfen {

Slot* slot_of(const SceneObject* object) { return object->slot(); }
Slot* slot_of(const Transform* transform) { return transform->object().slot(); }
Slot* slot_of(const Component* component) { return component->slot(); }

const std::string& intern_tag(std::string_view tag) {
  static std::mutex mutex;
  static auto* tags = new std::set<std::string, std::less<>>();  // never freed: objects of any
                                                                 // runtime may point into it
  std::lock_guard lock(mutex);
  auto it = tags->find(tag);
  // Set nodes stay where they are when others are inserted, so the returned reference stays good
  // after the lock is released.
  if (it == tags->end()) it = tags->emplace(tag).first;
  return *it;
}

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      tag_(&intern_tag("Untagged")),
      id_(&no_id()),
      transform_(*this),
      slot_(acquire_slot()) {}

SceneObject::~SceneObject() { release_slot(slot_); }

const std::string& SceneObject::no_id() {
  static const std::string* empty = new std::string();
  return *empty;
}

void SceneObject::set_id(const std::string& id) { scene_->assign_id(*this, id); }

Runtime& SceneObject::runtime() const { return scene_->runtime(); }

std::string SceneObject::path() const {
  std::string p = "/" + name_;
  // Each step puts an ancestor in front: for C under B under A, /C becomes /B/C, then /A/B/C.
  for (const Transform* t = transform_.parent(); t; t = t->parent()) {
    p = "/" + t->object().name() + p;
  }
  return p;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.active_ = active_in_hierarchy_;
  c.refresh_runnable();
  // One past the last component's number, so orders still rise along the list after a removal:
  // with 0 and 2 left, the next gets 3.
  c.order_ = components_.empty() ? 0 : components_.back()->order_ + 1;
  components_.push_back(std::move(component));
  scene_->register_component(c);
  scene_->on_attached(c);
  return c;
}

void SceneObject::set_active(bool active) {
  if (active_self_ == active) return;
  const bool was = active_in_hierarchy_;
  active_self_ = active;
  on_hierarchy_changed(was);
}

void SceneObject::refresh_active(bool parent_active) {
  active_in_hierarchy_ = parent_active && active_self_;
  for (auto& c : components_) {
    c->active_ = active_in_hierarchy_;
    c->refresh_runnable();
  }
  for (Transform* c : transform_.children()) c->object().refresh_active(active_in_hierarchy_);
}

void SceneObject::on_hierarchy_changed(bool was_active) {
  const Transform* p = transform_.parent();
  const bool parent_active = p ? p->object().active_in_hierarchy() : true;
  const bool now = parent_active && active_self_;
  if (now == was_active) {
    // Children may still differ (reparenting keeps this object's state but not theirs).
    refresh_active(parent_active);
    return;
  }
  // Collect the subtree first: the hooks may change the hierarchy they are called for.
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    const auto& kids = o->transform_.children();
    // Pushed in reverse so that children come off the stack in sibling order, each parent before
    // its children.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
  }
  std::vector<std::pair<SceneObject*, bool>> before;
  before.reserve(subtree.size());
  for (SceneObject* o : subtree) before.emplace_back(o, o->active_in_hierarchy_);
  refresh_active(parent_active);
  if (!scene_->live()) return;
  // Held as Refs because a hook may destroy an object still waiting in this list.
  std::vector<Ref<SceneObject>> changed;
  for (auto& [o, was] : before) {
    if (o->active_in_hierarchy_ != was) changed.emplace_back(o);
  }
  for (auto& ref : changed) {
    SceneObject* o = ref.try_get();
    if (!o) continue;
    // An earlier hook may have switched this object back, so its present state must still match
    // the direction of the change.
    if (now && o->active_in_hierarchy_) {
      o->scene_->activate_hooks(*o);
    } else if (!now && !o->active_in_hierarchy_) {
      o->scene_->deactivate_hooks(*o);
    }
  }
}

}  // namespace hollyfen
