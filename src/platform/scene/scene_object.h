#pragma once
// A scene object: name, tag, active flag, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_list.h"
#include "platform/scene/transform.h"

namespace hollyfen {

class Scene;
class Runtime;

// The one copy of a tag's text, shared by every object that carries it.
[[nodiscard]] const std::string& intern_tag(std::string_view tag);

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  static void* operator new(std::size_t bytes) { return pool_allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { pool_free(block, bytes); }
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return *tag_; }
  void set_tag(std::string_view tag) { tag_ = &intern_tag(tag); }
  [[nodiscard]] bool compare_tag(std::string_view tag) const { return *tag_ == tag; }
  // The id the scene file gave it ("" for objects made at run time); prefab ids are prefixed.
  [[nodiscard]] const std::string& id() const { return *id_; }
  // Ids are unique in a scene: giving this object an id another object has takes it from it.
  void set_id(const std::string& id);

  [[nodiscard]] bool active_self() const { return active_self_; }
  [[nodiscard]] bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }
  [[nodiscard]] Runtime& runtime() const;
  // "/Root/Child/Name", for log lines.
  [[nodiscard]] std::string path() const;

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& attach(std::unique_ptr<Component> component);

  [[nodiscard]] const ComponentList& components() const { return components_; }
  template <class T>
  [[nodiscard]] T* get_component() const {
    for (const auto& c : components_) {
      if (auto* t = component_cast<T>(c.get()); t && !c->destroy_pending()) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = component_cast<T>(c.get()); t && !c->destroy_pending()) out.push_back(t);
    }
    return out;
  }
  // get_components without the list: f(T*) for each, in order (per-frame walks use it).
  template <class T, class F>
  void each_component(F&& f) const {
    for (const auto& c : components_) {
      if (auto* t = component_cast<T>(c.get()); t && !c->destroy_pending()) f(t);
    }
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  [[nodiscard]] T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (const Transform* c : transform_.children()) {
      if (T* t = c->object().get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_inactive);
    return out;
  }

  [[nodiscard]] Slot* slot() const { return slot_; }
  [[nodiscard]] bool destroy_pending() const { return destroy_pending_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class Component;

  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (T* t : get_components<T>()) out.push_back(t);
    for (const Transform* c : transform_.children()) {
      c->object().collect_in_children<T>(out, include_inactive);
    }
  }
  // Recomputes active-in-hierarchy for this subtree after an activation or reparenting, and
  // runs the enable/disable hooks of whatever changed.
  void on_hierarchy_changed(bool was_active);
  static const std::string& no_id();
  void refresh_active(bool parent_active);

  Scene* scene_;
  std::string name_;
  const std::string* tag_;  // interned: a scene has a handful of tags and thousands of objects
  const std::string* id_;   // the key of the scene's id table, or a shared empty string
  Transform transform_;
  ComponentList components_;
  Slot* slot_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool dead_ = false;
  uint32_t order_ = 0;  // place in its scene's creation order, for the type indexes
};

// --- Component templates that need SceneObject ---------------------------------------------

template <class T>
T* Component::get_component() const {
  return object_->get_component<T>();
}

template <class T>
T* Component::get_component_in_children(bool include_inactive) const {
  return object_->get_component_in_children<T>(include_inactive);
}

}  // namespace hollyfen
