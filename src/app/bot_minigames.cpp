/*
 * Tries its skills in a fixed order and stops at the first that presses something, so one call
 * makes at most one successful press. Between calls it remembers only which one-time buttons were
 * pressed and since when the ball has been still; the digits typed so far are read back from the
 * screen. Progress therefore comes from calling it again and again.
 */
#include "app/bot_minigames.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/keys.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

// What the bot types at a cash machine.
constexpr std::string_view kAmount = "50";
constexpr std::string_view kPassPrompt = "Pass the Ball to Your ";
// The ball counts as back and settled after this long without moving (game seconds).
constexpr double kStillFor = 1.5;
constexpr float kStillSpeed = 0.05f;

const PressableInfo* shown_named(const std::vector<PressableInfo>& shown, std::string_view name) {
  for (const PressableInfo& p : shown) {
    const SceneObject* o = p.object.try_get();
    if (o && p.kind == PressableInfo::Kind::button && (o->name() == name || o->id() == name))
      return &p;
  }
  return nullptr;
}

const Text* shown_text(Runtime& runtime, std::string_view name) {
  for (Text* t : runtime.scene().find_all<Text>()) {
    if (t->object().name() == name && Ui::shown(t->object())) return t;
  }
  return nullptr;
}

bool click(Runtime& runtime, const PressableInfo& p, const char* why) {
  SceneObject* o = p.object.try_get();
  if (!o || !runtime.service<Ui>().click(*o)) return false;
  if (std::getenv("HOLLYFEN_BOT_TRACE")) {
    std::fprintf(stderr, "[bot] %.2f press %s (%s)\n", runtime.time().unscaled_time(),
                 o->path().c_str(), why);
  }
  return true;
}

}  // namespace

bool MinigameSkills::press(Runtime& runtime, const std::vector<PressableInfo>& shown) {
  return once(runtime, shown) || keypad(runtime, shown) || pass(runtime, shown);
}

bool MinigameSkills::once(Runtime& runtime, const std::vector<PressableInfo>& shown) {
  static constexpr std::string_view kOnce[] = {"ThumbPad", "WithdrawButton"};
  // Forget what has left the screen: shown again later, it is a new screen.
  std::erase_if(pressed_,
                [&](const std::string& name) { return shown_named(shown, name) == nullptr; });
  for (std::string_view name : kOnce) {
    const PressableInfo* p = shown_named(shown, name);
    if (!p || std::find(pressed_.begin(), pressed_.end(), name) != pressed_.end()) continue;
    if (click(runtime, *p, "screen")) {
      // Noted only once the click is accepted, so a refused press is tried again on the next call.
      pressed_.emplace_back(name);
      return true;
    }
  }
  return false;
}

bool MinigameSkills::keypad(Runtime& runtime, const std::vector<PressableInfo>& shown) {
  const PressableInfo* enter = shown_named(shown, "Enter");
  if (!enter) return false;  // before the look through every text for the field
  const Text* amount = shown_text(runtime, "AmountText");
  if (!amount) return false;
  const std::string& typed = amount->text;
  // An empty field asks for "Key5", and "5" asks for "Key0". "50" is no longer shorter than the
  // amount and falls through to Enter, which also keeps the index below in range. A field such as
  // "7" is no prefix and gets cleared.
  if (typed.size() < kAmount.size() && std::string_view(kAmount).starts_with(typed)) {
    const std::string key = std::string("Key") + kAmount[typed.size()];
    if (const PressableInfo* k = shown_named(shown, key)) return click(runtime, *k, "keypad");
    return false;
  }
  if (typed != kAmount) {
    // Something else is in the field: clear it and type again.
    if (const PressableInfo* clear = shown_named(shown, "Clear"); clear && !typed.empty()) {
      return click(runtime, *clear, "keypad");
    }
  }
  return click(runtime, *enter, "keypad");
}

bool MinigameSkills::pass(Runtime& runtime, const std::vector<PressableInfo>& shown) {
  std::string who;
  for (Text* t : runtime.scene().find_all<Text>()) {
    if (t->text.starts_with(kPassPrompt) && Ui::shown(t->object())) {
      // Everything after the prompt is taken as the name to look for in the button labels. A text
      // that ends right at the prompt leaves it empty, which counts as no instruction.
      who = t->text.substr(kPassPrompt.size());
      break;
    }
  }
  if (who.empty()) {
    still_since_ = -1.0;
    return false;
  }
  // Wait for the ball to lie still: a kick while the return still rolls sends it astray.
  const double now = runtime.time().time();
  // One moving ball is enough to hold the pass back. A ball without a rigid body does not count as
  // moving, nor does a scene without an active ball.
  bool still = true;
  for (const auto& o : runtime.scene().objects()) {
    if (!o->compare_tag(tags::FootBall) || !o->active_in_hierarchy()) continue;
    if (const RigidBody* rb = o->get_component<RigidBody>();
        rb && glm::length(rb->velocity()) > kStillSpeed)
      still = false;
  }
  if (!still) {
    still_since_ = -1.0;
    return false;
  }
  // Starts the count at the first still look and keeps it afterwards: still since 20.0, the pass
  // may go from 21.5 on. Movement seen in between starts it over.
  if (still_since_ < 0.0) still_since_ = now;
  if (now - still_since_ < kStillFor) return false;
  for (const PressableInfo& p : shown) {
    if (p.kind == PressableInfo::Kind::button && p.label.find(who) != std::string::npos &&
        p.label.starts_with("Pass")) {
      if (click(runtime, p, "pass")) {
        // The next pass has to earn its own full wait.
        still_since_ = -1.0;
        return true;
      }
    }
  }
  return false;
}

}  // namespace hollyfen
