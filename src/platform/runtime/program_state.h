#pragma once
// State that lives for one program run and survives scene loads: the static fields of game
// classes. Owned by the runtime, so every test starts as a fresh program run.

#include <any>
#include <typeindex>
#include <unordered_map>

namespace hollyfen {

class ProgramState {
 public:
  // The run's single value of T, default-constructed on first use.
  template <class T>
  [[nodiscard]] T& get() {
    auto& slot = values_[typeid(T)];
    if (!slot.has_value()) slot = T{};
    return std::any_cast<T&>(slot);
  }
  void clear() { values_.clear(); }

 private:
  std::unordered_map<std::type_index, std::any> values_;
};

}  // namespace hollyfen
