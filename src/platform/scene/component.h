#pragma once
// Components and behaviours, and the order in which the runtime calls them.
//
// Hooks (all optional):
//   awake()            once, the first time the object is active in the hierarchy
//   on_enable()        each time the behaviour becomes enabled on an active object
//   start()            once, before the first frame in which it is enabled and active
//   physics_update()   every fixed step of 0.02 s of game time
//   on_trigger_*()     trigger contacts, after each fixed step
//   update()           every frame
//   late_update()      every frame, after routines and delayed calls
//   on_disable()       each time it stops being enabled and active
//   on_destroy()       once, when it or its object is destroyed (only if it was awoken)
//
// One frame: input; start(); fixed steps; update(); routines, delayed calls, tweens;
// late_update(); render; end-of-frame routines; deferred destroys and scene load; prefs commit.
// Inside each step components run in creation order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/pool.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class SceneObject;
class Transform;
class Scene;
class Runtime;
class Time;
class Log;
class PrefStore;
class Device;
class SceneManager;
class Ui;
class Audio;
class Input;
class Physics;
class Ads;
class Collider;
class Collider2D;
struct TypeInfo;

class Component {
 public:
  Component();
  virtual ~Component();
  // Components come from the scene pool (see pool.h); the virtual destructor passes the size.
  static void* operator new(std::size_t bytes) { return pool_allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { pool_free(block, bytes); }
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  [[nodiscard]] SceneObject& object() const { return *object_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] Runtime& runtime() const;

  // The registered type, or nullptr for a component class that was never registered.
  [[nodiscard]] const TypeInfo* type_info() const;
  [[nodiscard]] std::string type_name() const;

  // Enabled flag: always true for plain components; behaviours can switch it.
  [[nodiscard]] bool enabled() const { return enabled_; }
  // Enabled, and its object is active in the hierarchy.
  [[nodiscard]] bool is_active_and_enabled() const;

  // Services of the runtime this component lives in.
  [[nodiscard]] Time& time() const;
  [[nodiscard]] Log& log() const;
  [[nodiscard]] PrefStore& prefs() const;
  [[nodiscard]] Device& device() const;
  [[nodiscard]] SceneManager& scenes() const;
  [[nodiscard]] Ui& ui() const;
  [[nodiscard]] Audio& audio() const;
  [[nodiscard]] Input& input() const;
  [[nodiscard]] Physics& physics() const;
  [[nodiscard]] Ads& ads() const;

  // Searches the loaded scene and the objects kept across loads for the single live component
  // of that type (on an active object); nullptr when there is none.
  template <class T>
  [[nodiscard]] T* find() const;
  template <class T>
  [[nodiscard]] T* get_component() const;
  template <class T>
  [[nodiscard]] T* get_component_in_children(bool include_inactive = false) const;

  // Routines run synchronously up to their first co_await; they stop when this component's
  // object is deactivated or destroyed.
  void start_routine(Routine routine);
  void stop_all_routines();

  // A call by name after `seconds` of game time. It survives deactivation and is cancelled when
  // this component is destroyed.
  void invoke(std::string name, float seconds, std::function<void()> call);
  void cancel_invoke(std::string_view name);
  [[nodiscard]] bool is_invoking(std::string_view name) const;

  // Destroys at the end of the frame.
  void destroy(SceneObject& target) const;
  void destroy_self();

  // Runtime state beyond the declared fields, for state dumps (animator state, text...).
  virtual void dump_state(nlohmann::json& out) const;

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void physics_update() {}
  virtual void on_trigger_enter(Collider& /*other*/) {}
  virtual void on_trigger_stay(Collider& /*other*/) {}
  virtual void on_trigger_exit(Collider& /*other*/) {}
  virtual void on_trigger_enter_2d(Collider2D& /*other*/) {}
  virtual void on_trigger_stay_2d(Collider2D& /*other*/) {}
  virtual void on_trigger_exit_2d(Collider2D& /*other*/) {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

  [[nodiscard]] bool destroy_pending() const { return destroy_pending_; }

 protected:
  void set_enabled_flag(bool enabled);

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Runtime;
  friend class Scheduler;
  friend Slot* slot_of(const Component* component);

  // The runtime's own bookkeeping: the handle slot, and whether awake() and start() have run.
  [[nodiscard]] Slot* slot() const { return slot_; }
  [[nodiscard]] bool awoken() const { return awoken_; }
  [[nodiscard]] bool started() const { return started_; }

  // Type-erased find: the loaded scene, then the objects kept across loads.
  [[nodiscard]] Component* find_of_type(std::type_index type, bool (*is_a)(const Component&)) const;

  SceneObject* object_ = nullptr;
  Slot* slot_ = nullptr;
  void refresh_runnable() { runnable_ = started_ && enabled_ && active_; }

  // The flag the frame passes test stays a whole byte; the rest share one, so that with the
  // order the bookkeeping ends within 8 bytes of the pointers and a subclass's first fields
  // fill the tail (a one-behaviour component stays in the 48-byte size class).
  bool runnable_ = false;  // started, enabled and active: the one flag the frame passes test
  bool enabled_ = true;
  bool started_ : 1 = false;
  bool active_ : 1 =
      false;  // mirrors the object's active-in-hierarchy: passes stay on the component
  bool awoken_ : 1 = false;
  bool start_queued_ : 1 = false;
  bool destroy_pending_ : 1 = false;
  bool dead_ : 1 = false;           // destroyed; memory freed at the scene's next compaction
  bool routines_live_ : 1 = false;  // some routine or delayed call of ours may be scheduled
  uint32_t order_ = 0;  // place among its object's components, for the scene's type indexes
};

// --- component_cast<T>: dynamic_cast<T*> for components, remembered ------------------------
//
// A dynamic_cast that fails walks the component's whole class hierarchy and compares type
// names (a strcmp at each class), and "which of this object's components is a Canvas, a
// Button, an Image" is asked thousands of times a frame by the interface and the game. Where
// a T sits inside a given most-derived class is fixed, so each target type remembers, for
// every concrete class it was asked about, the offset of its T there or that there is none.
// The memory is per thread and per target type: nothing is shared, nothing is locked.
class CastMemo {
 public:
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  // The offset remembered for `type` (kNone: not a T); false when it was never asked.
  bool find(const std::type_info* type, std::ptrdiff_t& offset) const {
    if (slots_.empty()) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(type) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.type == type) {
        offset = s.offset;
        return true;
      }
      if (!s.type) return false;
    }
  }
  void remember(const std::type_info* type, std::ptrdiff_t offset);

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  static std::size_t hash(const std::type_info* type) {
    const auto p = reinterpret_cast<std::uintptr_t>(type);
    return static_cast<std::size_t>((p >> 4) ^ (p >> 13));
  }
  std::vector<Slot> slots_;  // open addressing; the size a power of two, at most half full
  std::size_t used_ = 0;
};

template <class T>
const T* component_cast(const Component* c) {
  using Bare = std::remove_cv_t<T>;
  if constexpr (std::is_base_of_v<Bare, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    static thread_local CastMemo memo;
    const std::type_info* type = &typeid(*c);
    std::ptrdiff_t offset = 0;
    if (!memo.find(type, offset)) {
      const Bare* t = dynamic_cast<const Bare*>(c);
      offset =
          t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : CastMemo::kNone;
      memo.remember(type, offset);
    }
    if (offset == CastMemo::kNone) return nullptr;
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(c) + offset);
  }
}

template <class T>
T* component_cast(Component* c) {
  return const_cast<T*>(component_cast<T>(static_cast<const Component*>(c)));
}

template <class T>
T* Component::find() const {
  return static_cast<T*>(
      find_of_type(typeid(T), [](const Component& c) { return component_cast<T>(&c) != nullptr; }));
}

// A component the scene or the game can switch on and off.
class Behaviour : public Component {
 public:
  void set_enabled(bool enabled) { set_enabled_flag(enabled); }
};

}  // namespace hollyfen
