#pragma once
// The animation module's service: it advances every animation controller and clip player once a
// frame, at frame step 5 (after routines and delayed calls), so a bool set in update() or by a
// routine shows in the same frame; and it reads controller assets and clip entries of the
// manifest once and shares them.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/controller_asset.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class AnimationController;
class ClipPlayer;

// An entry of the manifest's "clips" section: { "seconds": 1.5, "loop": false }.
struct ClipDef {
  float seconds = 1.0f;  // length at clip speed 1
  bool loop = false;     // false: the clip stops at its end
};

class Animation : public Service {
 public:
  explicit Animation(Runtime& runtime);

  // Components join when they awake; destroyed ones drop out by themselves.
  void add(AnimationController& controller);
  void add(ClipPlayer& player);

  // The parsed controller asset, or nullptr when the manifest has no such entry. Problems in
  // the entry are logged once, when it is first read.
  [[nodiscard]] std::shared_ptr<const ControllerDef> controller(const std::string& name);
  // The clip entry, or nullopt when the manifest has none (malformed values keep defaults and
  // are logged once).
  [[nodiscard]] std::optional<ClipDef> clip(const std::string& name);

  // One frame of animation (the runtime calls it; tests need not).
  void tick();

 private:
  Runtime& runtime_;
  std::vector<Ref<AnimationController>> controllers_;
  std::vector<Ref<ClipPlayer>> players_;
  std::unordered_map<std::string, std::shared_ptr<const ControllerDef>> controller_defs_;
  std::unordered_map<std::string, std::optional<ClipDef>> clip_defs_;
};

}  // namespace hollyfen
