#pragma once
// A loaded scene: its objects in creation order, the lifecycle of their components and the
// deferred destroys. The runtime holds two: the loaded scene and the scene of objects kept
// across loads.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene_object.h"

namespace hollyfen {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] Runtime& runtime() const { return *runtime_; }

  // Makes an object (active) at the root or under `parent`. In a live scene components added
  // later get their hooks at once.
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  // A copy of `original` and its children with every component's declared fields; references
  // inside the copied subtree point at the copies.
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  // At the end of the frame: on_disable, on_destroy, routines and delayed calls cancelled,
  // children destroyed.
  void destroy(SceneObject& object);
  void destroy(Component& component);

  [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& objects() const {
    return objects_;
  }
  [[nodiscard]] std::vector<SceneObject*> roots() const;
  [[nodiscard]] SceneObject* find_by_id(std::string_view id) const;
  // An active object by name (or "/A/B" path from the root).
  [[nodiscard]] SceneObject* find_object(std::string_view name) const;

  // The first live component of type T on an active object, in creation order.
  template <class T>
  [[nodiscard]] T* find(bool include_inactive = false) const {
    if (auto it = by_type_.find(typeid(T)); it != by_type_.end()) {
      for (Component* c : it->second) {
        if (usable(c, include_inactive)) return static_cast<T*>(c);
      }
    }
    // A base class, or a class with subclasses: its index in scene order.
    for (Component* c : indexed<T>()) {
      if (usable(c, include_inactive)) return static_cast<T*>(c);
    }
    return nullptr;
  }
  // find() for a type known by its id and its "is a" test (Component::find uses it).
  [[nodiscard]] Component* find_erased(std::type_index type, bool (*is_a)(const Component&),
                                       bool include_inactive = false) const;
  // Every live component of type T (or derived from it), in scene order: objects in creation
  // order, each object's components in the order they were added.
  template <class T>
  [[nodiscard]] std::vector<T*> find_all(bool include_inactive = false) const {
    std::vector<T*> out;
    for (Component* c : indexed<T>()) {
      if (usable(c, include_inactive)) out.push_back(static_cast<T*>(c));
    }
    return out;
  }

  // The components that override update(), late_update(), physics_update(), in creation order.
  [[nodiscard]] const std::vector<Component*>& update_list() const { return update_list_; }
  [[nodiscard]] const std::vector<Component*>& late_update_list() const { return late_list_; }
  [[nodiscard]] const std::vector<Component*>& physics_update_list() const { return physics_list_; }

  // Lifecycle driving, for the runtime.
  [[nodiscard]] bool live() const { return live_; }
  void go_live();           // awake/on_enable for every active object, in order
  bool run_starts();        // returns whether any start() ran
  void process_destroys();  // frame step 9
  void unload();            // destroys everything now
  [[nodiscard]] bool has_pending_destroys() const {
    return !destroy_objects_.empty() || !destroy_components_.empty();
  }

  // Moves a root object (and its subtree) into `target`, for objects kept across loads.
  void move_to(SceneObject& object, Scene& target);
  void assign_id(SceneObject& object, const std::string& id);

 private:
  friend class SceneObject;
  friend class Component;

  // The components that are a T, kept in scene order as components come and go: made by one
  // walk of the scene the first time T is asked for.
  struct TypeIndex {
    bool (*is_a)(const Component&);
    std::vector<Component*> members;
  };
  template <class T>
  const std::vector<Component*>& indexed() const {
    if (auto it = type_indexes_.find(typeid(T)); it != type_indexes_.end()) {
      return it->second.members;
    }
    return build_index(typeid(T),
                       [](const Component& c) { return component_cast<T>(&c) != nullptr; });
  }
  const std::vector<Component*>& build_index(std::type_index type,
                                             bool (*is_a)(const Component&)) const;
  void index_component(Component& c);
  static bool in_scene_order(const Component* a, const Component* b);
  void unindex_component(Component& c);

  static bool usable(const Component* c, bool include_inactive) {
    return c && !c->destroy_pending_ && (include_inactive || c->object_->active_in_hierarchy());
  }
  void register_component(Component& c);
  void on_attached(Component& c);
  void activate_hooks(SceneObject& o);
  void deactivate_hooks(SceneObject& o);
  void enable_hook(Component& c);
  void disable_hook(Component& c);
  void destroy_now(SceneObject& o);
  void destroy_component_now(Component& c);
  void forget_component(Component& c);
  void mark_pending(SceneObject& o);
  void compact();

  Runtime* runtime_;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> update_list_;
  std::vector<Component*> late_list_;
  std::vector<Component*> physics_list_;
  std::unordered_map<std::type_index, std::vector<Component*>> by_type_;
  mutable std::unordered_map<std::type_index, TypeIndex> type_indexes_;
  // For each concrete component type met, the indexes it belongs to.
  mutable std::unordered_map<std::type_index, std::vector<TypeIndex*>> indexes_of_type_;
  uint32_t next_object_order_ = 0;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::vector<Component*> start_queue_;
  std::vector<Ref<SceneObject>> destroy_objects_;
  std::vector<Ref<Component>> destroy_components_;
  bool needs_compaction_ = false;
  // Destroyed components wait here until the lists that point at them are compacted.
  std::vector<std::unique_ptr<Component>> graveyard_;
};

}  // namespace hollyfen
