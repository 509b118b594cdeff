/*
 * Plays a demo scene through the built program and returns its exit status, output and JSON dumps;
 * a second helper picks the fault lines out of a dump's log.
 */
#include "support/demo_run.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/app_run.h"

namespace hollyfen::testing {

DemoRun run_demo(const DemoPlay& play) {
  const std::filesystem::path root = source_dir();
  const std::filesystem::path scene(play.scene);
  const auto dir = fresh_data_dir("demo_" + scene.stem().string());
  const auto dump = dir / "dump.json";
  std::ostringstream args;
  args << "run --content " << (root / "content").string() << " --scene " << (root / scene).string();
  if (!play.input.empty()) args << " --input " << (root / play.input).string();
  args << " --seconds " << play.seconds << " --dump-at " << play.dump_at << " --dump "
       << dump.string();
  const AppResult r = run_hollyfen(args.str());
  DemoRun run;
  run.status = r.status;
  run.out = r.out;
  if (std::ifstream in(dump); in) {
    // With exceptions turned off, broken JSON gives a discarded value that is_object() rejects, so
    // run.dumps keeps its initial value.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("dumps")) run.dumps = doc.at("dumps");
  }
  // The dump lives in this folder, so it can go only after being read.
  std::filesystem::remove_all(dir);
  return run;
}

std::vector<std::string> faults_in(const nlohmann::json& dump) {
  std::vector<std::string> out;
  for (const auto& line : dump.at("log")) {
    const std::string text = line.get<std::string>();
    if (text.find("fault in") != std::string::npos) out.push_back(text);
  }
  return out;
}

}  // namespace hollyfen::testing
