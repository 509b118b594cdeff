#pragma once
// The cash machine's full-screen panel: scan a thumb, pick the withdrawal, type an amount on the
// keypad and confirm. Confirming closes the panel and wins the level; no money is counted, and
// with nothing typed the machine types 100 by itself first.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;
class Text;

class ATM : public Behaviour {
 public:
  Ref<SceneObject> Scanner;       // thumb-scanner screen, controller state "ScanThumb3"
  Ref<SceneObject> SelectType;    // transaction-type screen with the withdraw button
  Ref<SceneObject> EnterAmout;    // amount screen with the keypad
  Ref<SceneObject> WidthdrawBtn;  // controller state "WidthdrawClick"
  Ref<SceneObject> heading;       // controller state "ATM Heading Move"
  Ref<Text> Amount;               // the typed amount

  void start() override;

  void ScanThumb();
  void SelectWidthDraw();
  void AmountEnter(int val);
  void Clear();
  void ATMClose();

 private:
  Routine Scan();
  Routine Select();
  Routine Close();

  Ref<GameManager> GM;
};

}  // namespace hollyfen
