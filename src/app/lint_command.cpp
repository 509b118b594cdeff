// `hollyfen lint [DIR]`: loads every scene of the content with every check and lists each
// problem as file:pointer: message.
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/app_paths.h"
#include "app/commands.h"
#include "platform/data/content.h"
#include "platform/data/scene_loader.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

namespace fs = std::filesystem;

namespace {

// Gathers the faults of a whole content folder into one list before printing them. Opening the
// content, looking for each listed scene's file and building the scenes all append to that same
// list, so one run reports on all three stages. The status that reaches the command's callback is
// 1 when the list holds anything and 0 when it is empty.
int lint(const CommonOptions& common, const std::string& dir_option) {
  const fs::path dir = dir_option.empty() ? resolve_content_dir(common) : fs::path(dir_option);
  std::vector<LoadError> problems;
  Content content = Content::open(dir, problems);
  // The scenes of the list, then the demo scenes that `hollyfen run` plays.
  std::vector<fs::path> files;
  for (const auto& name : content.scene_names()) {
    const fs::path f = *content.scene_file(name);
    if (!fs::exists(f)) {
      problems.push_back({(dir / "scenes.json").string(), "/scenes",
                          "scene \"" + name + "\" has no file " + f.string()});
      continue;
    }
    files.push_back(f);
  }
  if (fs::is_directory(dir / "demos")) {
    std::vector<fs::path> demos;
    for (const auto& e : fs::directory_iterator(dir / "demos")) {
      const auto name = e.path().filename().string();
      // extension() sees only the last suffix, so "walk.input.json" counts as ".json" too and
      // needs the second test to stay out of the scenes.
      if (e.path().extension() == ".json" && !name.ends_with(".input.json"))
        demos.push_back(e.path());
    }
    // Directory order is unspecified; sorting lets two runs over the same folder report in the
    // same order.
    std::sort(demos.begin(), demos.end());
    files.insert(files.end(), demos.begin(), demos.end());
  }
  RuntimeOptions ro;
  ro.echo_level = LogLevel::off;
  Runtime runtime(ro);
  for (const auto& f : files) {
    SceneSource source = parse_scene(f, content);
    // The build is wanted for what it appends to problems; the scene goes at the end of each pass,
    // while one runtime serves them all.
    auto scene = build_scene(source, runtime, content, problems, BuildOptions{.lint = true});
    (void)scene;
  }
  for (const auto& p : problems) std::cout << p.str() << "\n";
  if (!problems.empty()) {
    std::cerr << "lint: " << problems.size() << " problem(s) in " << dir.string() << "\n";
    return 1;
  }
  std::cout << "lint: " << files.size() << " scene file(s) in " << dir.string()
            << ", no problems\n";
  return 0;
}

}  // namespace

void add_lint_command(CLI::App& app, CommonOptions& common, int& exit_code) {
  auto dir = std::make_shared<std::string>();
  CLI::App* cmd =
      app.add_subcommand("lint", "Check the content: every scene, prefab and asset name");
  cmd->add_option("dir", *dir, "Content folder (default: the game's)");
  // Parsing writes into *dir after this function has returned, so the callback holds a share of
  // it.
  cmd->callback([&common, &exit_code, dir] { exit_code = lint(common, *dir); });
}

}  // namespace hollyfen
