/*
 * Lets scene code hold targets that may be destroyed at any time, and arrays where a bad index
 * raises a fault. A Ref notes the generation of its target's slot when it is set, and compares the
 * two before it gives out the stored pointer, so a target need not know who refers to it. A Ref
 * neither owns its target nor keeps it alive.
 */
#pragma once
// Ref<T>: a handle to a scene object, a transform or a component, set in the scene or at run
// time. An empty or destroyed handle tests false; dereferencing it throws MissingReference.
// List<T>: a scene array whose indexing is bounds-checked (IndexOutOfRange).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/fault.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_name.h"

namespace hollyfen {

class SceneObject;
class Transform;
class Component;

[[nodiscard]] Slot* slot_of(const SceneObject* object);
[[nodiscard]] Slot* slot_of(const Transform* transform);
[[nodiscard]] Slot* slot_of(const Component* component);

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): `ref = nullptr` reads well
  Ref(T* target) { reset(target); }   // NOLINT(google-explicit-constructor)
  Ref(T& target) { reset(&target); }  // NOLINT(google-explicit-constructor)

  void reset(T* target = nullptr) {
    ptr_ = target;
    slot_ = target ? slot_of(target) : nullptr;
    // If the slot is at generation 5, 5 is stored. Releasing the slot makes it 6, so valid() fails
    // from then on, even once the slot serves a new target at generation 6.
    generation_ = slot_ ? slot_->generation : 0;
  }

  [[nodiscard]] bool valid() const noexcept {
    return slot_ != nullptr && slot_->generation == generation_;
  }
  explicit operator bool() const noexcept { return valid(); }

  // The target, or nullptr when empty or destroyed.
  [[nodiscard]] T* try_get() const noexcept { return valid() ? ptr_ : nullptr; }
  [[nodiscard]] T* get() const {
    if (!valid()) throw MissingReference(std::string(type_name<T>()));
    return ptr_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // Both sides are compared as live targets, so an empty Ref equals a destroyed one, and either
  // equals nullptr.
  friend bool operator==(const Ref& a, const Ref& b) { return a.try_get() == b.try_get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.try_get() == b; }

 private:
  T* ptr_ = nullptr;
  Slot* slot_ = nullptr;
  unsigned generation_ = 0;
};

template <class T>
class List {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}
  explicit List(std::vector<T> items) : items_(std::move(items)) {}

  [[nodiscard]] size_t size() const noexcept { return items_.size(); }
  [[nodiscard]] int length() const noexcept { return static_cast<int>(items_.size()); }
  [[nodiscard]] bool empty() const noexcept { return items_.empty(); }

  T& operator[](long long index) { return items_[checked(index)]; }
  const T& operator[](long long index) const { return items_[checked(index)]; }

  void push_back(T item) { items_.push_back(std::move(item)); }
  void clear() { items_.clear(); }
  void resize(size_t n) { items_.resize(n); }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  // Gives the plain vector: indexing through it, like iterating, skips the check that operator[]
  // makes.
  [[nodiscard]] std::vector<T>& items() { return items_; }
  [[nodiscard]] const std::vector<T>& items() const { return items_; }

 private:
  size_t checked(long long index) const {
    // The sign is tested before the cast, and the fault reports the index as the caller gave it,
    // such as -1. An empty list rejects every index.
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) {
      throw IndexOutOfRange(index, items_.size());
    }
    return static_cast<size_t>(index);
  }
  std::vector<T> items_;
};

}  // namespace hollyfen
