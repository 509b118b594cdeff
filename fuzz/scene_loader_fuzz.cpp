// Feeds arbitrary bytes to the scene loader as a scene file: it must refuse or accept, never
// crash, hang or leak.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/data/content.h"
#include "platform/data/scene_loader.h"
#include "platform/runtime/runtime.h"

namespace {

std::filesystem::path folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("hollyfen-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d / "scenes");
    std::filesystem::create_directories(d / "prefabs");
    std::ofstream(d / "scenes.json") << R"({ "scenes": [] })";
    std::ofstream(d / "prefabs" / "box.json")
        << R"({ "id": "root", "children": [ { "id": "kid" } ] })";
    std::ofstream(d / "scenes" / "part.json") << R"({ "objects": [ { "id": "inc" } ] })";
    std::ofstream(d / "scenes" / "loop.json") << R"({ "objects": [ { "include": "loop.json" } ] })";
    // Shapes that multiply: a long chain of prefabs, each one instance of the next; thirty,
    // each two of the next; one that holds itself (the seeds in fuzz/corpus use them).
    for (int i = 0; i < 40; ++i) {
      std::ofstream(d / "prefabs" / ("chain" + std::to_string(i) + ".json"))
          << R"({ "id": "r", "children": [ { "prefab": "chain)" << i + 1 << R"(" } ] })";
      std::ofstream(d / "prefabs" / ("bomb" + std::to_string(i) + ".json"))
          << R"({ "id": "r", "children": [ { "prefab": "bomb)" << i + 1
          << R"(" }, { "prefab": "bomb)" << i + 1 << R"(" } ] })";
    }
    std::ofstream(d / "prefabs" / "chain40.json") << R"({ "id": "r" })";
    std::ofstream(d / "prefabs" / "bomb40.json") << R"({ "id": "r" })";
    std::ofstream(d / "prefabs" / "self.json")
        << R"({ "id": "r", "children": [ { "prefab": "self" } ] })";
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hollyfen;
  const auto dir = folder();
  const auto file = dir / "scenes" / "input.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  RuntimeOptions options;
  options.echo_level = LogLevel::off;
  options.content_dir = dir;
  Runtime runtime(options);
  std::vector<LoadError> errors;
  SceneSource source = parse_scene(file, *runtime.content());
  auto scene = build_scene(source, runtime, *runtime.content(), errors, BuildOptions{.lint = true});
  if (scene) {
    runtime.set_scene(std::move(scene));
    runtime.run_frames(2);
  }
  return 0;
}
