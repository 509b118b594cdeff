/*
 * Runs a small cycle across ticks: a finished talk makes a visit due, pressing the gear opens the
 * sheet and sets its earliest closing time, and pressing OK ends the visit. The caller supplies
 * the press, and a refused one leaves the state unchanged for another try.
 */
#include "app/bot_settings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/scene/scene_object.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

constexpr const char* kSettingsGear = "settingsBtn";
constexpr const char* kSettingsOk = "infoOk";
// Longer than the layout check waits for the interface to stand still.
constexpr double kSheetStands = 1.0;

const PressableInfo* shown_settings_button(const std::vector<PressableInfo>& shown,
                                           const char* id) {
  for (const PressableInfo& p : shown) {
    const SceneObject* o = p.object.try_get();
    if (o && o->id() == id && p.kind == PressableInfo::Kind::button && p.reachable) return &p;
  }
  return nullptr;
}

void trace_settings(double now, const char* what) {
  if (std::getenv("HOLLYFEN_BOT_TRACE")) std::fprintf(stderr, "[bot] %.2f %s\n", now, what);
}

}  // namespace

bool BotSettings::tick(const std::vector<PressableInfo>& shown, double now, const Press& press) {
  if (open_) {
    const PressableInfo* ok = shown_settings_button(shown, kSettingsOk);
    if (!ok) {
      open_ = false;  // closed some other way (the level ended)
      return false;
    }
    // Nothing is pressed yet, but true keeps the bot waiting: a sheet opened at 12.0 stays until
    // 13.0.
    if (now < close_at_) return true;
    if (press(*ok)) {
      trace_settings(now, "settings closed");
      open_ = false;
    }
    return true;
  }
  if (!due_) return false;
  const PressableInfo* gear = shown_settings_button(shown, kSettingsGear);
  // The visit stays due until the gear is shown and its press succeeds.
  if (!gear || !press(*gear)) return false;
  trace_settings(now, "settings opened after a talk");
  due_ = false;
  open_ = true;
  close_at_ = now + kSheetStands;
  return true;
}

}  // namespace hollyfen
