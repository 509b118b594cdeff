#pragma once
// The components of one scene object, in the order they were added. Most objects hold a single
// component: that one is kept inside the list itself, so such an object has no separate block
// for its list; more spill into a block from the scene pool. 16 bytes, where a std::vector with
// its block would take 24 plus 16.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "platform/scene/pool.h"

namespace hollyfen {

class Component;

class ComponentList {
 public:
  using value_type = std::unique_ptr<Component>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  ComponentList() : one_() {}
  ~ComponentList() {
    clear();
    if (spilled()) {
      pool_free(many_, capacity_ * sizeof(value_type));
    } else {
      one_.~value_type();
    }
  }
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] iterator begin() { return data(); }
  [[nodiscard]] iterator end() { return data() + size_; }
  [[nodiscard]] const_iterator begin() const { return data(); }
  [[nodiscard]] const_iterator end() const { return data() + size_; }
  [[nodiscard]] value_type& operator[](std::size_t i) { return data()[i]; }
  [[nodiscard]] const value_type& operator[](std::size_t i) const { return data()[i]; }
  [[nodiscard]] const value_type& front() const { return data()[0]; }
  [[nodiscard]] const value_type& back() const { return data()[size_ - 1]; }

  void push_back(value_type item) {
    if (size_ == capacity_) grow();
    new (data() + size_) value_type(std::move(item));
    ++size_;
  }
  // Removes one element, keeping the order of the others; returns the element after it.
  iterator erase(const_iterator at) {
    value_type* p = data();
    const auto i = static_cast<std::size_t>(at - p);
    for (std::size_t k = i; k + 1 < size_; ++k) p[k] = std::move(p[k + 1]);
    --size_;
    if (spilled()) {
      p[size_].~value_type();
    } else {
      p[size_].reset();  // the inline element stays constructed
    }
    return p + i;
  }
  void clear() {
    value_type* p = data();
    for (uint32_t i = 0; i < size_; ++i) {
      if (spilled()) {
        p[i].~value_type();
      } else {
        p[i].reset();  // the inline element stays constructed
      }
    }
    size_ = 0;
  }

 private:
  [[nodiscard]] bool spilled() const { return capacity_ > 1; }
  [[nodiscard]] value_type* data() { return spilled() ? many_ : &one_; }
  [[nodiscard]] const value_type* data() const { return spilled() ? many_ : &one_; }

  void grow() {
    const uint32_t capacity = capacity_ * 2;
    auto* block = static_cast<value_type*>(pool_allocate(capacity * sizeof(value_type)));
    value_type* old = data();
    for (uint32_t i = 0; i < size_; ++i) {
      new (block + i) value_type(std::move(old[i]));
      old[i].~value_type();
    }
    if (spilled()) pool_free(many_, capacity_ * sizeof(value_type));
    many_ = block;
    capacity_ = capacity;
  }

  union {
    value_type one_;
    value_type* many_;
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = 1;
};

}  // namespace hollyfen
