/*
 * Resolves animation controller and clip definitions from the asset manifest and ticks the
 * registered components once a frame, from a hook that runs after the routines. Definitions are
 * parsed on first request and cached by name, failed lookups included, so a problem is logged once
 * and not on every request. Components are held through Ref, and entries whose target has gone are
 * dropped after each pass.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/data/content.h"

namespace hollyfen {

namespace {

const nlohmann::json* manifest_entry(Runtime& runtime, AssetKind kind, const std::string& name) {
  const Content* content = runtime.content();
  return content ? content->assets().get(kind, name) : nullptr;
}

template <class T>
void tick_all(Runtime& runtime, std::vector<Ref<T>>& list, float dt, std::string_view operation) {
  // Index loop: a tick never adds components, but keep it safe against it anyway.
  for (size_t i = 0; i < list.size(); ++i) {
    T* c = list[i].try_get();
    // Inactive or disabled components are skipped but stay listed, so they resume ticking once
    // enabled again.
    if (!c || !c->is_active_and_enabled()) continue;
    runtime.guard(c, operation, [&] { c->tick(dt); });
  }
  // Erasing waits until the loop is over, because removing entries during it would shift the
  // indices and skip components.
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

Animation::Animation(Runtime& runtime) : runtime_(runtime) {
  runtime_.add_after_routines_hook([this] { tick(); });
}

void Animation::add(AnimationController& controller) {
  // A second entry for the same component would tick it twice a frame and play it at double speed.
  if (std::find(controllers_.begin(), controllers_.end(), &controller) == controllers_.end()) {
    controllers_.emplace_back(&controller);
  }
}

void Animation::add(ClipPlayer& player) {
  if (std::find(players_.begin(), players_.end(), &player) == players_.end()) {
    players_.emplace_back(&player);
  }
}

std::shared_ptr<const ControllerDef> Animation::controller(const std::string& name) {
  if (auto it = controller_defs_.find(name); it != controller_defs_.end()) return it->second;
  std::shared_ptr<const ControllerDef> def;
  if (const nlohmann::json* entry = manifest_entry(runtime_, AssetKind::controller, name)) {
    std::vector<std::string> problems;
    def = std::make_shared<const ControllerDef>(parse_controller(*entry, problems));
    for (const auto& p : problems) {
      runtime_.log().warnf("assets.json: controllers/{}/{}", name, p);
    }
  } else {
    runtime_.log().warnf("assets.json: no controller \"{}\"", name);
  }
  // A missing controller is stored as null, so later calls return null from the cache without
  // another warning.
  controller_defs_.emplace(name, def);
  return def;
}

// An empty result means the manifest has no such clip. An entry with bad contents still gives a
// ClipDef, with defaults wherever a value was rejected: {"seconds": 0, "loop": true} warns about
// seconds, keeps the default length and sets loop.
std::optional<ClipDef> Animation::clip(const std::string& name) {
  if (auto it = clip_defs_.find(name); it != clip_defs_.end()) return it->second;
  std::optional<ClipDef> def;
  if (const nlohmann::json* entry = manifest_entry(runtime_, AssetKind::clip, name)) {
    def = ClipDef{};
    const auto warn = [&](const char* what) {
      runtime_.log().warnf("assets.json: clips/{}: {}", name, what);
    };
    if (!entry->is_object()) {
      warn("expected an object with seconds and loop");
    } else {
      for (const auto& [key, value] : entry->items()) {
        if (key == "seconds") {
          if (value.is_number() && std::isfinite(value.get<double>()) &&
              value.get<double>() > 0.0) {
            def->seconds = value.get<float>();
          } else {
            warn("seconds: expected a number above 0");
          }
        } else if (key == "loop") {
          if (value.is_boolean()) def->loop = value.get<bool>();
          else warn("loop: expected true or false");
        } else {
          runtime_.log().warnf("assets.json: clips/{}/{}: unknown key", name, key);
        }
      }
    }
  }
  clip_defs_.emplace(name, def);
  return def;
}

// Controllers tick before clip players, both with the same delta_time().
void Animation::tick() {
  const float dt = runtime_.time().delta_time();
  tick_all(runtime_, controllers_, dt, "animation");
  tick_all(runtime_, players_, dt, "clip playback");
}

}  // namespace hollyfen
