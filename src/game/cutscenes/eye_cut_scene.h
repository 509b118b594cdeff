#pragma once
// The eye-blink overlay that covers a passage of time: two eyelid images close over the view, a
// line of text shows while they are closed, and the lids open again before the overlay hides
// itself. GameManager activates the overlay and hands it the line and how long it stays.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Image;
class Text;

class EyeCutScene : public Behaviour {
 public:
  // The two eyelids: filled images, fill amount 0 = open, 1 = closed. Lid 0 is measured and
  // lid 1 follows it.
  List<Ref<Image>> Fill_Images;
  Ref<Text> SceneText;    // the line shown while the eyes are closed
  float TextTime = 0;     // seconds the line stays, set by the caller
  std::string Statement;  // the line, set by the caller

  void start() override;
  void update() override;
  void dump_state(nlohmann::json& out) const override;

 private:
  bool fillUp = false;    // the lids are closing
  bool FillDown = false;  // the lids are opening

  Routine TextRoutine();
};

}  // namespace hollyfen
