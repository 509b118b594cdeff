#include "app/bot_shop.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

// The shop screen of the gameplay scene (tools/content/frame_shop.py): each garment button with
// the buy button of its side. The dearest shirt first: with the coins of ten won levels it is
// refused, and the bot goes on to one it can afford.
struct Garment {
  const char* button;
  const char* buy;
};
constexpr std::array<Garment, 4> kTries = {{{"shopShirt2", "shirtBuy"},
                                            {"shopShirt1", "shirtBuy"},
                                            {"shopPant1", "pantBuy"},
                                            {"shopPant2", "pantBuy"}}};
constexpr const char* kDone = "shopDone";

// Before leaving, a look at the fitting stand's model as a player would have one: turn her with
// the turning slider, walk her forwards, switch to running and walk her again, switch back.
// Each step is one decision; a slider held stays where it was put until the next step lets go.
struct StandStep {
  const char* control;
  enum Kind { hold, let_go, press } kind;
  float value;
};
constexpr std::array<StandStep, 8> kStand = {{{"standTurn", StandStep::hold, 0.9f},
                                              {"standTurn", StandStep::let_go, 0.0f},
                                              {"standWalk", StandStep::hold, 0.9f},
                                              {"standWalk", StandStep::let_go, 0.0f},
                                              {"standRun", StandStep::press, 0.0f},
                                              {"standWalk", StandStep::hold, 0.9f},
                                              {"standWalk", StandStep::let_go, 0.0f},
                                              {"standRun", StandStep::press, 0.0f}}};

SceneObject* shown_object(const std::vector<PressableInfo>& shown, const char* id) {
  for (const PressableInfo& p : shown) {
    SceneObject* o = p.object.try_get();
    if (o && (o->id() == id || o->name() == id)) return o;
  }
  return nullptr;
}

}  // namespace

void BotShop::reset() {
  next_try_ = 0;
  next_stand_ = 0;
  waiting_buy_ = false;
  done_ = false;
}

void BotShop::trace(const std::string& what) const {
  if (std::getenv("HOLLYFEN_BOT_TRACE")) std::fprintf(stderr, "[bot] shop: %s\n", what.c_str());
}

bool BotShop::tick(Ui& ui, const std::vector<PressableInfo>& shown, double now,
                   double decide_every) {
  SceneObject* done = shown_object(shown, kDone);
  if (!done) {
    reset();
    return false;
  }
  if (now < next_) return true;
  next_ = now + decide_every;

  if (waiting_buy_) {
    waiting_buy_ = false;
    const Garment& g = kTries[next_try_ - 1];
    SceneObject* buy = shown_object(shown, g.buy);
    if (buy && ui.click(*buy)) {
      ++bought_;
      done_ = true;
      trace(std::string("bought ") + g.button);
    } else {
      // Owned already (no buy button) or refused (shown, not pressable): the next one.
      trace(std::string("no buy button to press for ") + g.button);
    }
    return true;
  }
  if (!done_ && next_try_ < kTries.size()) {
    const Garment& g = kTries[next_try_++];
    if (SceneObject* garment = shown_object(shown, g.button); garment && ui.click(*garment)) {
      waiting_buy_ = true;
      trace(std::string("trying on ") + g.button);
    }
    return true;
  }
  if (next_stand_ < kStand.size()) {
    const StandStep& step = kStand[next_stand_++];
    // A shop screen without the stand (or a control not shown) skips the step.
    if (SceneObject* control = shown_object(shown, step.control)) {
      switch (step.kind) {
        case StandStep::hold: ui.set_slider(*control, step.value); break;
        case StandStep::let_go: ui.release_slider(*control); break;
        case StandStep::press: ui.click(*control); break;
      }
      trace(std::string("fitting stand: ") + step.control);
    }
    return true;
  }
  trace("done");
  ui.click(*done);
  return true;
}

}  // namespace hollyfen
