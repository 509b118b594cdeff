/*
 * Runs a runtime over a temporary folder that lives as long as the World. Scene text is first
 * written there as a file and then read back by the platform's own loader. load() goes through the
 * runtime's scene manager and refreshes errors_, while lint() builds a separate scene and returns
 * its own list.
 */
#include "support/world.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "platform/data/content.h"
#include "platform/data/scene_loader.h"

namespace hollyfen::testing {

namespace fs = std::filesystem;

namespace {
// Together with the process id this keeps folders apart, both between worlds in one process and
// between test processes running at once.
std::atomic<int> counter{0};
}

World::World(RuntimeOptions options) {
  folder_ = fs::temp_directory_path() /
            ("hollyfen-world-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(folder_ / "scenes");
  fs::create_directories(folder_ / "prefabs");
  // With a content folder supplied by the caller, the private folder still holds the fixtures but
  // is not the content folder.
  if (options.content_dir.empty()) {
    std::ofstream(folder_ / "scenes.json") << R"({ "scenes": [] })";
    options.content_dir = folder_;
  }
  runtime_ = std::make_unique<Runtime>(std::move(options));
}

World::~World() {
  // The runtime goes first, while its folder still exists. The error_code form below keeps a
  // failed removal from throwing out of the destructor.
  runtime_.reset();
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

void World::write_file(const std::string& relative, std::string_view text) {
  const fs::path p = folder_ / relative;
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens the file.
  std::ofstream(p, std::ios::binary) << text;
}

void World::set_assets(const nlohmann::json& manifest) {
  runtime_->content()->set_assets(AssetManifest(manifest));
}

bool World::load(std::string_view scene_json) {
  write_file("scenes/fixture.json", scene_json);
  errors_.clear();
  return runtime_->scenes().load_file_now(folder_ / "scenes" / "fixture.json", errors_);
}

std::vector<LoadError> World::lint(std::string_view scene_json) {
  write_file("scenes/lint.json", scene_json);
  std::vector<LoadError> problems;
  const SceneSource source = parse_scene(folder_ / "scenes" / "lint.json", *runtime_->content());
  auto scene =
      build_scene(source, *runtime_, *runtime_->content(), problems, BuildOptions{.lint = true});
  return problems;
}

std::string World::error_text() const {
  std::string out;
  for (const auto& e : errors_) out += e.str() + "\n";
  return out;
}

}  // namespace hollyfen::testing
