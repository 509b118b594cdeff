/*
 * Connects a component to the world around it. Service accessors, routines and delayed calls go
 * through object_ to the runtime, so they need a component that is already attached; during
 * construction object_ is still null. Enabling, disabling and destroying are handed to the scene,
 * which runs the hooks. The hash table behind component_cast grows here too.
 */
#include "platform/scene/component.h"

#include <nlohmann/json.hpp>

#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/data/type_registry.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace hollyfen {

Component::Component() : slot_(acquire_slot()) {}

// Releasing the slot raises its generation, so Refs to this component test false from here on;
// until the destructor runs they still test true.
Component::~Component() { release_slot(slot_); }

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->runtime(); }

Component* Component::find_of_type(std::type_index type, bool (*is_a)(const Component&)) const {
  if (Component* c = runtime().scene().find_erased(type, is_a)) return c;
  return runtime().persistent_scene().find_erased(type, is_a);
}

const TypeInfo* Component::type_info() const { return TypeRegistry::global().find(typeid(*this)); }

std::string Component::type_name() const {
  if (const TypeInfo* t = type_info()) return t->name;
  return demangled_name(typeid(*this));
}

bool Component::is_active_and_enabled() const {
  return enabled_ && object_ && object_->active_in_hierarchy() && !destroy_pending_;
}

Time& Component::time() const { return runtime().time(); }
Log& Component::log() const { return runtime().log(); }
PrefStore& Component::prefs() const { return runtime().prefs(); }
Device& Component::device() const { return runtime().device(); }
SceneManager& Component::scenes() const { return runtime().scenes(); }
Ui& Component::ui() const { return runtime().service<Ui>(); }
Audio& Component::audio() const { return runtime().service<Audio>(); }
Input& Component::input() const { return runtime().service<Input>(); }
Physics& Component::physics() const { return runtime().service<Physics>(); }
Ads& Component::ads() const { return runtime().service<Ads>(); }

void Component::start_routine(Routine routine) {
  runtime().scheduler().start(*this, std::move(routine));
}

void Component::stop_all_routines() { runtime().scheduler().cancel_routines(*this); }

void Component::invoke(std::string name, float seconds, std::function<void()> call) {
  runtime().scheduler().invoke(*this, std::move(name), seconds, std::move(call));
}

void Component::cancel_invoke(std::string_view name) {
  runtime().scheduler().cancel_invoke(*this, name);
}

bool Component::is_invoking(std::string_view name) const {
  return runtime().scheduler().is_invoking(*this, name);
}

// The request goes to the target's own scene, which may differ from this component's scene,
// because each scene keeps its own queue of destroys.
void Component::destroy(SceneObject& target) const { target.scene().destroy(target); }

void Component::destroy_self() { object_->scene().destroy(*this); }

void Component::dump_state(nlohmann::json& /*out*/) const {}

// Call this only after find() has missed: the probe takes the first free slot without comparing
// types. Staying at most half full guarantees that probing ends at an empty slot. The first call
// makes 16 slots; with 8 used, 2 * 9 > 16 doubles them to 32.
void CastMemo::remember(const std::type_info* type, std::ptrdiff_t offset) {
  if (2 * (used_ + 1) > slots_.size()) {
    const std::vector<Slot> before = std::move(slots_);
    slots_.assign(before.empty() ? 16 : 2 * before.size(), Slot{});
    used_ = 0;
    for (const Slot& s : before) {
      if (s.type) remember(s.type, s.offset);
    }
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash(type) & mask;
  while (slots_[i].type) i = (i + 1) & mask;
  slots_[i] = {type, offset};
  ++used_;
}

void Component::set_enabled_flag(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Refreshed before the early return, so runnable_ is right even when no hook runs. On an
  // inactive object only the flags change, and activate_hooks() reads enabled_ later.
  refresh_runnable();
  if (!object_ || !object_->scene().live() || !object_->active_in_hierarchy()) return;
  if (enabled) {
    object_->scene().enable_hook(*this);
  } else {
    object_->scene().disable_hook(*this);
  }
}

}  // namespace hollyfen
