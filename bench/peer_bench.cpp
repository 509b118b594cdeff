// Our side of the side-by-side workloads (bench/peer/generate.py writes their data, the same
// files the peer engine reads): loading the 2,000-object scene, the trigger field with its
// probes, and 10,000 counting behaviours. The data folder is $HOLLYFEN_PEER_DATA, else the
// build's peer/ folder.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/data/content.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {
namespace {

// Runs workloads read from generated data files: loading a scene whole and in its two halves,
// stepping a field of triggers, and updating many counting behaviours. The scene cases hand a file
// to parse_scene and the result to build_scene, while the other two read their settings as JSON
// and create the objects in code. Where a case needs data that isn't there, it is skipped with a
// message. The trigger and dispatch cases also keep their own clock around the steps, for the
// per-step and per-behaviour counters.
std::filesystem::path data_dir() {
  const char* env = std::getenv("HOLLYFEN_PEER_DATA");
  // A variable that is set but empty counts as unset.
  return env && *env ? std::filesystem::path(env) : std::filesystem::path(HOLLYFEN_PEER_DATA);
}

// Never throws on bad data: a file that doesn't open gives a JSON null and a malformed one a
// discarded value. Neither is an object, so callers test is_object() for both.
nlohmann::json read_json(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

RuntimeOptions quiet() {
  RuntimeOptions o;
  o.echo_level = LogLevel::off;
  return o;
}

void BM_PeerSceneLoad(benchmark::State& state) {
  const auto file = data_dir() / "scenes" / "scene_2000.json";
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("no peer data: run bench/peer/generate.py");
    return;
  }
  RuntimeOptions o = quiet();
  o.content_dir = data_dir();
  Runtime rt(o);
  size_t objects = 0;
  for (auto _ : state) {
    std::vector<LoadError> errors;
    SceneSource source = parse_scene(file, *rt.content());
    auto scene = build_scene(source, rt, *rt.content(), errors);
    if (!scene) {
      state.SkipWithError("scene refused");
      return;
    }
    objects = scene->objects().size();
    // The scene and its source are destroyed at the end of the loop's body, so freeing them is
    // part of the measured time.
    benchmark::DoNotOptimize(scene);
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_PeerSceneLoad)->Unit(benchmark::kMillisecond);

// The load's two halves apart: reading and parsing the file (and freeing what it read), then
// building the objects from one parse again and again.
void BM_PeerSceneParse(benchmark::State& state) {
  const auto file = data_dir() / "scenes" / "scene_2000.json";
  RuntimeOptions o = quiet();
  o.content_dir = data_dir();
  Runtime rt(o);
  for (auto _ : state) {
    SceneSource source = parse_scene(file, *rt.content());
    // No check for the file comes before this, so a missing one has to show up here, as an error
    // or an empty list.
    if (!source.errors.empty() || source.objects.empty()) {
      state.SkipWithError("scene refused (no peer data? run bench/peer/generate.py)");
      return;
    }
    benchmark::DoNotOptimize(source);
  }
}
BENCHMARK(BM_PeerSceneParse)->Unit(benchmark::kMillisecond);

void BM_PeerSceneBuild(benchmark::State& state) {
  const auto file = data_dir() / "scenes" / "scene_2000.json";
  RuntimeOptions o = quiet();
  o.content_dir = data_dir();
  Runtime rt(o);
  // Parsed once outside the loop and const, so every build starts from the same data and the
  // timing leaves the parsing out.
  const SceneSource source = parse_scene(file, *rt.content());
  for (auto _ : state) {
    std::vector<LoadError> errors;
    auto scene = build_scene(source, rt, *rt.content(), errors);
    if (!scene) {
      state.SkipWithError("scene refused (no peer data? run bench/peer/generate.py)");
      return;
    }
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_PeerSceneBuild)->Unit(benchmark::kMillisecond);

// All volumes add to one shared total. The pointer is followed without a check, so it must be set
// before the first physics step, and the total must outlive the runtime.
class EnterCounter : public Behaviour {
 public:
  long* enters = nullptr;
  void on_trigger_enter(Collider&) override { ++*enters; }
};

// Probes fold back at the field's edges, as the generator moves them.
float folded(float x, float extent) {
  // The path there and back is one period. With extent 10, x = 13 gives 20 - 13 = 7. fmod keeps
  // the sign, so x = -3 stays -3, becomes 17 and folds to 3. The extent must be above zero.
  const float period = 2.0f * extent;
  x = std::fmod(x, period);
  if (x < 0.0f) x += period;
  return x > extent ? period - x : x;
}

// One whole run of the field per iteration; the time is reported per step.
void BM_PeerTriggers(benchmark::State& state) {
  const nlohmann::json d = read_json(data_dir() / "triggers.json");
  if (!d.is_object()) {
    state.SkipWithError("no peer data: run bench/peer/generate.py");
    return;
  }
  const int steps = d.at("steps").get<int>();
  const float dt = d.at("dt").get<float>();
  const float extent = d.at("fold").get<float>();
  long enters = 0;
  double stepping = 0.0;  // seconds in the steps themselves
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = std::make_unique<Runtime>(quiet());
    Scene& scene = rt->scene();
    // Reset for each run, so the counter reported at the end covers the last run alone and can be
    // held against expected_enters, which is also for one run.
    enters = 0;
    for (const auto& v : d.at("volumes")) {
      SceneObject& o = scene.create_object("volume");
      o.transform().set_position({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
      auto& box = o.add_component<BoxCollider>();
      box.size = glm::vec3(d.at("box").get<float>());
      box.isTrigger = true;
      o.add_component<EnterCounter>().enters = &enters;
    }
    struct Probe {
      // Owned by the scene, so it is valid only until rt.reset() below.
      SceneObject* object;
      glm::vec3 start;
      glm::vec3 velocity;
    };
    std::vector<Probe> probes;
    for (const auto& p : d.at("probes")) {
      SceneObject& o = scene.create_object("probe");
      o.add_component<RigidBody>().isKinematic = true;
      o.add_component<SphereCollider>().radius = d.at("probe_radius").get<float>();
      const auto& s = p.at("start");
      const auto& v = p.at("velocity");
      probes.push_back({&o,
                        {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()},
                        {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}});
      // Above the field until the first step: the generator counts what overlaps after that
      // step as entered, as it counts nothing inside before it.
      o.transform().set_position(probes.back().start + glm::vec3(0.0f, 10.0f, 0.0f));
    }
    Physics& physics = rt->service<Physics>();
    physics.fixed_step();  // everything takes its place
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    for (int step = 1; step <= steps; ++step) {
      for (const Probe& p : probes) {
        // Worked out from the start each time rather than added up, so rounding errors don't pile
        // up over the steps. Counting from 1 puts the first step one dt along the way. Only x and
        // z are folded.
        const glm::vec3 at = p.start + p.velocity * (dt * static_cast<float>(step));
        p.object->transform().set_position({folded(at.x, extent), at.y, folded(at.z, extent)});
      }
      physics.fixed_step();
    }
    stepping += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Tearing down the runtime stays out of the time, as building it did. The timer must be
    // running again before the loop goes round, hence the resume after the reset.
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  // Example: 3 seconds over 5 runs of 600 steps is 3,000,000 / 3,000 = 1,000 microseconds a step.
  state.counters["us_per_step"] =
      stepping * 1e6 / (static_cast<double>(steps) * static_cast<double>(state.iterations()));
  state.counters["enters"] = static_cast<double>(enters);
  state.counters["expected_enters"] = d.at("expected_enters").get<double>();
}
BENCHMARK(BM_PeerTriggers)->Unit(benchmark::kMillisecond)->Iterations(5);

class Counting : public Behaviour {
 public:
  long long count = 0;
  void update() override { ++count; }
};

void BM_PeerDispatch(benchmark::State& state) {
  const nlohmann::json d = read_json(data_dir() / "counters.json");
  // This case needs only a number, so without the file it still runs, with 10,000 behaviours.
  const int n = d.is_object() ? d.at("behaviours").get<int>() : 10000;
  Runtime rt(quiet());
  for (int i = 0; i < n; ++i) rt.scene().create_object("o").add_component<Counting>();
  rt.step();  // start()
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) rt.step();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  state.SetItemsProcessed(state.iterations() * n);
  // The whole step is divided among the behaviours, its fixed costs included: 0.2 seconds for
  // 1,000 steps of 10,000 behaviours is 20 ns each.
  state.counters["ns_per_behaviour"] =
      seconds * 1e9 / (static_cast<double>(state.iterations()) * static_cast<double>(n));
}
BENCHMARK(BM_PeerDispatch);

}  // namespace
}  // namespace hollyfen
