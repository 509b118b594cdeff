// Scene files built to be expensive: many parent chains as deep as a scene may nest, and a
// flat list past the object limit. Time per object must stay the same however many objects
// the file holds (parent links are checked once for the whole file, then applied at a cost of
// the depth each), and a refused file must cost no more than reading it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/data/scene_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"

namespace hollyfen {
namespace {

namespace fs = std::filesystem;

fs::path write_scene(const std::string& name, const std::string& text) {
  const fs::path file = fs::temp_directory_path() /
                        ("hollyfen-bench-" + std::to_string(getpid()) + "-" + name + ".json");
  std::ofstream(file) << text;
  return file;
}

// `objects` objects in chains of the deepest nesting allowed, each naming the one before.
std::string chains(int objects) {
  std::string text = R"({ "objects": [ )";
  for (int i = 0; i < objects; ++i) {
    if (i > 0) text += ", ";
    text += R"({ "id": "o)" + std::to_string(i) + '"';
    if (i % kMaxNestingDepth != 0) text += R"(, "parent": "@o)" + std::to_string(i - 1) + '"';
    text += " }";
  }
  return text + " ] }";
}

void BM_LoadParentChains(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const fs::path file = write_scene("chains" + std::to_string(objects), chains(objects));
  RuntimeOptions ro;
  ro.echo_level = LogLevel::off;
  Runtime rt(ro);
  for (auto _ : state) {
    std::vector<LoadError> errors;
    if (!rt.scenes().load_file_now(file, errors)) {
      state.SkipWithError("the chains do not load");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * objects);
  fs::remove(file);
}
BENCHMARK(BM_LoadParentChains)
    ->RangeMultiplier(4)
    ->Range(1024, 16384)
    ->Unit(benchmark::kMillisecond);

void BM_RefuseObjectsPastTheLimit(benchmark::State& state) {
  std::string text = R"({ "objects": [ {})";
  for (size_t i = 0; i < kMaxSceneObjects * 2; ++i) text += ", {}";
  const fs::path file = write_scene("flat", text + " ] }");
  RuntimeOptions ro;
  ro.echo_level = LogLevel::off;
  Runtime rt(ro);
  for (auto _ : state) {
    std::vector<LoadError> errors;
    if (rt.scenes().load_file_now(file, errors)) {
      state.SkipWithError("a scene past the limit was loaded");
      break;
    }
  }
  fs::remove(file);
}
BENCHMARK(BM_RefuseObjectsPastTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollyfen
