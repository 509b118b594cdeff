#include "game/core/success.h"

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Success, GM, Target);
HOLLYFEN_REQUIRED(Success, GM);
HOLLYFEN_LINT(Success, [](const Success& s, LintReport& r) {
  if (s.Target.length() < 40) {
    r.problem("Target",
              "needs a target for each of the 40 levels, has " + std::to_string(s.Target.length()));
  }
});

bool Success::is_car_level(int level) { return levels::is_one_of(level, levels::kCarLevels); }

void Success::start() {
  const Ref<SceneObject>& from = is_car_level(GM->Level) ? GM->CarCamera : GM->MainCamera;
  transform().set_position(from->transform().position());
}

void Success::update() {
  Transform& target = *Target[GM->Level];
  transform().look_at(target.position());
  transform().rotate_around(target.position(), glm::vec3(0.0f, 1.0f, 0.0f),
                            20.0f * time().delta_time());
}

}  // namespace hollyfen
