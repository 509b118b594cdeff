#pragma once
// A scene object: name, tag, active flag, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace hollyfen {

class Scene;
class Runtime;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  // The id the scene file gave it ("" for objects made at run time); prefab ids are prefixed.
  [[nodiscard]] const std::string& id() const { return id_; }
  void set_id(std::string id) { id_ = std::move(id); }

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

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }
  template <class T>
  [[nodiscard]] T* get_component() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) out.push_back(t);
    }
    return out;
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
  void refresh_active(bool parent_active);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string id_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Slot* slot_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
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
