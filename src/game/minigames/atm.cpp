#include "game/minigames/atm.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/core/required_component.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(ATM, Scanner, SelectType, EnterAmout, WidthdrawBtn, heading, Amount);
HOLLYFEN_OPERATIONS(ATM, ScanThumb, SelectWidthDraw, AmountEnter, Clear, ATMClose);
HOLLYFEN_REQUIRED(ATM, Scanner, SelectType, EnterAmout, WidthdrawBtn, heading, Amount);

namespace {
// The amount field holds ten characters; a key pressed on a full field does nothing.
constexpr size_t kLongestAmount = 9;
constexpr float kTypingStep = 0.4f;
constexpr float kShowTyped = 2.0f;
}  // namespace

void ATM::start() { GM = find<GameManager>(); }

void ATM::ScanThumb() { start_routine(Scan()); }

Routine ATM::Scan() {
  required_component<AnimationController>(Scanner).play("ScanThumb3");
  co_await wait(2.0f);
  Scanner->set_active(false);
  co_await wait(1.0f);
  SelectType->set_active(true);
}

void ATM::SelectWidthDraw() { start_routine(Select()); }

Routine ATM::Select() {
  required_component<AnimationController>(WidthdrawBtn).play("WidthdrawClick");
  co_await wait(1.0f);
  SelectType->set_active(false);
  required_component<AnimationController>(heading).play("ATM Heading Move");
  co_await wait(1.0f);
  EnterAmout->set_active(true);
}

void ATM::AmountEnter(int val) {
  if (Amount->text.size() > kLongestAmount) return;
  Amount->text += std::to_string(val);
}

void ATM::Clear() { Amount->text.clear(); }

void ATM::ATMClose() { start_routine(Close()); }

Routine ATM::Close() {
  if (Amount->text.empty()) {
    // Nothing typed: the machine types a hundred itself, digit by digit, and shows it.
    for (const char* shown : {"1", "10", "100"}) {
      co_await wait(kTypingStep);
      Amount->text = shown;
    }
    co_await wait(kShowTyped);
  }
  GM->LevelComplete();
  // Closing the panel stops any other closing routine still waiting on it, so a second
  // confirm during the typing cannot win the level twice.
  object().set_active(false);
}

}  // namespace hollyfen
