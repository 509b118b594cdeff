#pragma once
// Plays a scene headless through `hollyfen run` with its scripted input and keeps its dumps:
// the one way the demo tests run a demo.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hollyfen::testing {

struct DemoRun {
  int status = -1;                                 // exit status of `hollyfen run`
  std::string out;                                 // what it printed
  nlohmann::json dumps = nlohmann::json::array();  // one per dump time, in order

  [[nodiscard]] const nlohmann::json& at(size_t i) const { return dumps.at(i); }
  [[nodiscard]] const nlohmann::json& end() const { return dumps.at(dumps.size() - 1); }
};

struct DemoPlay {
  std::string scene;      // relative to the repository, e.g. "content/demos/carry_chain.json"
  std::string input;      // the scripted input, relative likewise; empty for none
  double seconds = 10.0;  // game seconds to run
  std::string dump_at;    // comma-separated game seconds, e.g. "1.5,1000" (1000: the end)
};

// Runs it with the repository's content and a store in memory (nothing is saved).
[[nodiscard]] DemoRun run_demo(const DemoPlay& play);

// The "fault in" lines of a dump's log.
[[nodiscard]] std::vector<std::string> faults_in(const nlohmann::json& dump);

}  // namespace hollyfen::testing
