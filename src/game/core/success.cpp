#include "game/core/success.h"

#include <glm/gtc/quaternion.hpp>

#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "game/core/wall_line.h"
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

namespace {

// Gap kept between the success camera and a wall it is pulled in front of, metres.
constexpr float kSuccessWallGap = 0.1f;

}  // namespace

void Success::start() {
  const Ref<SceneObject>& from = is_car_level(GM->Level) ? GM->CarCamera : GM->MainCamera;
  orbit_ = from->transform().position();
  transform().set_position(orbit_);
}

void Success::update() {
  const glm::vec3 centre = Target[GM->Level]->position();
  // The circle itself is kept apart from where the camera stands: indoors the camera is pulled
  // in front of the walls the circle runs through, and goes back out as the room opens up.
  const glm::quat turn =
      glm::angleAxis(glm::radians(20.0f * time().delta_time()), glm::vec3(0.0f, 1.0f, 0.0f));
  orbit_ = centre + turn * (orbit_ - centre);
  glm::vec3 position = orbit_;
  if (auto hit = first_wall_on_line(physics(), nullptr, centre, orbit_))
    position = hit->point + kSuccessWallGap * hit->normal;
  transform().set_position(position);
  transform().look_at(centre);
}

}  // namespace hollyfen
