// The gameplay scene of the content, headless: loading it against parsing its files (all the
// includes and prefabs), and the cost of one frame with level 2 set up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/data/content.h"
#include "platform/data/scene_loader.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"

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

}  // namespace
}  // namespace hollyfen
