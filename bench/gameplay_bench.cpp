// The gameplay scene of the content, headless: loading it against parsing its files (all the
// includes and prefabs), the cost of one frame with level 2 set up, of one frame of a car
// level (39) while the family car drives up the east road with the traffic about, and of the
// follow camera's placement while the mother walks through the house.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "game/car/car_player.h"
#include "game/characters/rpg_camera.h"
#include "platform/data/content.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"

namespace hollyfen {
namespace {

const std::string kGameplay = std::string(HOLLYFEN_CONTENT_DIR) + "/scenes/Gameplay.json";

RuntimeOptions quiet() {
  RuntimeOptions ro;
  ro.echo_level = LogLevel::off;
  ro.content_dir = HOLLYFEN_CONTENT_DIR;
  return ro;
}

void BM_GameplayParse(benchmark::State& state) {
  Runtime rt(quiet());
  for (auto _ : state) {
    SceneSource s = parse_scene(kGameplay, *rt.content());
    benchmark::DoNotOptimize(s.objects.size());
  }
}
BENCHMARK(BM_GameplayParse)->Unit(benchmark::kMillisecond);

void BM_GameplayLoad(benchmark::State& state) {
  Runtime rt(quiet());
  size_t objects = 0;
  for (auto _ : state) {
    std::vector<LoadError> errors;
    if (!rt.scenes().load_file_now(kGameplay, errors)) {
      state.SkipWithError("the gameplay scene does not load");
      return;
    }
    objects = rt.scene().objects().size();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_GameplayLoad)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameLevel2(benchmark::State& state) {
  Runtime rt(quiet());
  rt.prefs().set_int("Level", 2);
  std::vector<LoadError> errors;
  if (!rt.scenes().load_file_now(kGameplay, errors)) {
    state.SkipWithError("the gameplay scene does not load");
    return;
  }
  rt.run_for(1.0);
  for (auto _ : state) rt.step();
}
BENCHMARK(BM_GameplayFrameLevel2)->Unit(benchmark::kMicrosecond);

// One placement of the follow camera (its wall lines, the search for a pitch, the sight
// checks) as the mother walks a round of the ground floor: the hall, through the living-room
// door, past the stairs and back, a few centimetres a frame, looking along her way.
void BM_FollowCameraWalkingTheHouse(benchmark::State& state) {
  Runtime rt(quiet());
  rt.prefs().set_int("Level", 0);
  std::vector<LoadError> errors;
  if (!rt.scenes().load_file_now(kGameplay, errors)) {
    state.SkipWithError("the gameplay scene does not load");
    return;
  }
  rt.run_for(1.0);
  SceneObject* cam = rt.scene().find_by_id("mainCam");
  SceneObject* mother = rt.scene().find_by_id("mother");
  RPGCamera* follow = cam ? cam->get_component<RPGCamera>() : nullptr;
  if (!follow || !mother) {
    state.SkipWithError("no follow camera or no mother");
    return;
  }
  const glm::vec3 round[] = {{0.9f, 0.2f, 1.0f},  {0.9f, 0.2f, 6.0f},  {-1.2f, 0.2f, 1.6f},
                             {-5.0f, 0.2f, 1.6f}, {-5.0f, 0.2f, 4.0f}, {0.9f, 0.2f, 1.0f}};
  constexpr float kStep = 0.04f;  // metres a frame: a walk
  int leg = 0;
  float along = 0.0f;
  for (auto _ : state) {
    const glm::vec3 from = round[leg];
    const glm::vec3 to = round[leg + 1];
    const glm::vec3 way = to - from;
    mother->transform().set_position(from + way * (along / glm::length(way)));
    follow->x = glm::degrees(std::atan2(way.x, way.z));
    follow->late_update();
    along += kStep;
    if (along > glm::length(way)) {
      along = 0.0f;
      leg = (leg + 1) % 5;
    }
  }
}
BENCHMARK(BM_FollowCameraWalkingTheHouse)->Unit(benchmark::kMicrosecond);

// Puts the driven car at the foot of the east road, heading north at 10 m/s.
void put_on_east_road(SceneObject& car) {
  car.transform().set_position({53.25f, 0.3f, -5.0f});
  car.transform().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (RigidBody* body = car.get_component<RigidBody>()) {
    body->set_velocity({0.0f, 0.0f, 10.0f});
    body->set_angular_velocity({0.0f, 0.0f, 0.0f});
  }
}

void BM_GameplayFrameDrivingInTraffic(benchmark::State& state) {
  Runtime rt(quiet());
  rt.prefs().set_int("Level", 39);
  std::vector<LoadError> errors;
  if (!rt.scenes().load_file_now(kGameplay, errors)) {
    state.SkipWithError("the gameplay scene does not load");
    return;
  }
  rt.run_for(3.0);
  // The instruction holds game time until its OK is pressed.
  SceneObject* ok = rt.scene().find_by_id("okBtn");
  if (!ok || !rt.service<Ui>().click(*ok)) {
    state.SkipWithError("no instruction to answer");
    return;
  }
  rt.run_for(0.5);
  SceneObject* car = rt.scene().find_by_id("car");
  CarPlayer* driver = car ? car->get_component<CarPlayer>() : nullptr;
  if (!driver) {
    state.SkipWithError("the gameplay scene has no drivable car");
    return;
  }
  driver->EnterInCar();
  rt.run_for(1.2);
  put_on_east_road(*car);
  rt.service<Input>().set_axis("Vertical", 0.6f);
  for (auto _ : state) {
    rt.step();
    if (car->transform().position().z > 150.0f) {
      state.PauseTiming();
      put_on_east_road(*car);
      state.ResumeTiming();
    }
  }
  state.counters["z"] = car->transform().position().z;
}
BENCHMARK(BM_GameplayFrameDrivingInTraffic)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hollyfen
