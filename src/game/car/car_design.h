#pragma once
// The car workshop: the driven car rolls in and halts, a presentation camera shows it, the
// player orders new parts (an eye-blink while they are fitted) and then picks a paint; the
// pick is stored and later car levels show it. Confirming the paint wins the level.

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class GameManager;

class CarDesign : public Behaviour {
 public:
  Ref<SceneObject> Car;             // the family car (its rigid body is halted)
  Ref<SceneObject> CarBody;         // the body's renderer: material slot 6 is the paint
  Ref<SceneObject> CarMergedParts;  // the new parts, shown after the order
  Ref<SceneObject> Tire;            // the new tyres, shown with the parts
  Ref<GameManager> GM;
  List<Ref<SceneObject>> Particles;  // the workshop's target markers, hidden on arrival
  List<Material> NewMat;             // the paints, index = paint number (as CarMats)
  Ref<SceneObject> CarDesignCanvas;  // the workshop's screen
  Ref<SceneObject> PartsPanel;       // with the order-parts button
  Ref<SceneObject> PaintPanel;       // with the paint buttons and the confirm button
  AudioClip CarPartsMergeSound;

  void start() override;
  void on_trigger_enter(Collider& other) override;

  void CarParts();
  void CarPaint(int val);
  void CarPaintOk();

 private:
  Routine ChangingCarDesign();
  Routine CarPartsMerge();
};

}  // namespace hollyfen
