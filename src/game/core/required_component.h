#pragma once
// The component of a given type on an object, where the game cannot go on without it: a
// missing one is a MissingReference naming the type and the object's path, which the runtime
// logs as the operation's fault. The one way game code says "this component must be there".

#include <string>
#include <type_traits>

#include "platform/scene/component.h"
#include "platform/scene/fault.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_name.h"

namespace hollyfen {

template <class T>
[[nodiscard]] T& required_component(SceneObject& object) {
  T* c = object.get_component<T>();
  if (!c) throw MissingReference(std::string(type_name<T>()) + " on " + object.path());
  return *c;
}

// On the calling component's own object: required_component<AudioSource>(*this).
template <class T>
[[nodiscard]] T& required_component(const Component& self) {
  return required_component<T>(self.object());
}

template <class T, class Target>
[[nodiscard]] T& required_component(const Ref<Target>& target) {
  if constexpr (std::is_same_v<Target, SceneObject>) {
    return required_component<T>(*target);
  } else {
    return required_component<T>(target->object());
  }
}

}  // namespace hollyfen
