#pragma once
// Registration of the fields every collider shares, listed with each concrete collider's own
// (the registration macro names members of the class itself only).

#include <vector>

#include "platform/data/reflect.h"
#include "platform/physics/collider.h"

namespace hollyfen {

template <class T, class V>
FieldInfo collider_field(const char* name, V Collider::*member) {
  return make_field<T>(name, static_cast<V T::*>(member));
}

template <class T>
std::vector<FieldInfo> with_collider_fields(std::vector<FieldInfo> own) {
  std::vector<FieldInfo> all = {
      collider_field<T>("center", &Collider::center),
      collider_field<T>("isTrigger", &Collider::isTrigger),
      collider_field<T>("walkable", &Collider::walkable),
      collider_field<T>("obstacle", &Collider::obstacle),
  };
  for (auto& f : own) all.push_back(std::move(f));
  return all;
}

}  // namespace hollyfen
