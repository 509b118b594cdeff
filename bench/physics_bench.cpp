// The physics world's fixed step with many trigger volumes: 1,000 boxes on a 32 x 32 grid and
// 50 kinematic probes sweeping through them, every step reporting enter / stay / exit.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {
namespace {

// Times one fixed physics step while kinematic probes move through a grid of trigger boxes. Every
// box carries a component that adds its enter, stay and exit calls to one shared total, which
// becomes the events per step. The loop first places the probes through their transforms, then
// steps the world, so both are in the measured time.
class Counter : public Behaviour {
 public:
  long* count = nullptr;
  void on_trigger_enter(Collider&) override { ++*count; }
  void on_trigger_stay(Collider&) override { ++*count; }
  void on_trigger_exit(Collider&) override { ++*count; }
};

void BM_PhysicsStep(benchmark::State& state) {
  RuntimeOptions o;
  o.echo_level = LogLevel::off;
  Runtime rt(o);
  Scene& scene = rt.scene();
  long events = 0;
  for (int i = 0; i < 1000; ++i) {
    SceneObject& v = scene.create_object("volume");
    // Boxes of size 2 every 3 units leave gaps of 1, so probes leave volumes as well as enter
    // them. The last box, i = 999, is at x 21, z 93.
    v.transform().set_position(
        {static_cast<float>(i % 32) * 3.0f, 0.0f, static_cast<float>(i / 32) * 3.0f});
    auto& box = v.add_component<BoxCollider>();
    box.size = glm::vec3(2.0f);
    box.isTrigger = true;
    v.add_component<Counter>().count = &events;
  }
  std::vector<SceneObject*> probes;
  for (int i = 0; i < 50; ++i) {
    SceneObject& p = scene.create_object("probe");
    p.add_component<RigidBody>().isKinematic = true;
    p.add_component<SphereCollider>().radius = 0.4f;
    probes.push_back(&p);
  }
  Physics& physics = rt.service<Physics>();
  physics.fixed_step();
  double t = 0.0;
  for (auto _ : state) {
    t += 0.02;
    for (size_t i = 0; i < probes.size(); ++i) {
      // The angle grows by 0.02 × 0.5 = 0.01 a step, and neighbouring probes are 1 radian apart.
      // Both coordinates stay within 48 ± 40, so 8 to 88, inside the grid's span.
      const float a = static_cast<float>(t * 0.5 + static_cast<double>(i));
      probes[i]->transform().set_position(
          {48.0f + 40.0f * std::cos(a), 0.0f, 48.0f + 40.0f * std::sin(a * 1.3f)});
    }
    physics.fixed_step();
  }
  state.counters["events_per_step"] =
      benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hollyfen
