// `hollyfen lint DIR` over a copy of the real content, broken in one realistic way per case:
// the command fails and its output names the level file and the JSON pointer of the fault.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "support/app_run.h"

namespace hollyfen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Where the fault must be reported: "scenes/levels/level_02.json:/objects/0/components/0",
// and a part of the message on that line.
struct Expected {
  std::string where;
  std::string message;
};

// The pointer of the level zone's component in a level file (the object that carries a
// LevelEnbalesDisables), so that the cases follow the files when objects move about.
std::string zone_pointer(const json& level) {
  const json& objects = level.at("objects");
  for (size_t i = 0; i < objects.size(); ++i) {
    const json& comps = objects[i].value("components", json::array());
    for (size_t k = 0; k < comps.size(); ++k) {
      if (comps[k].value("type", "") == "LevelEnbalesDisables") {
        return "/objects/" + std::to_string(i) + "/components/" + std::to_string(k);
      }
    }
  }
  ADD_FAILURE() << "the level file has no zone";
  return "/no-zone";
}

json& zone_of(json& level, const std::string& pointer) {
  return level[json::json_pointer(pointer)];
}

struct BrokenCase {
  const char* name;
  const char* file;  // under the content folder
  Expected (*breakit)(json& doc);
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class LintBrokenContent : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    // Parameterised test names carry '/': keep the folder one path element.
    std::string leaf = "hollyfen-lint-" + std::to_string(getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : leaf) {
      if (ch == '/') ch = '_';
    }
    dir_ = fs::temp_directory_path() / leaf;
    fs::remove_all(dir_);
    fs::copy(testing::source_dir() / "content", dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  json read(const std::string& file) {
    std::ifstream in(dir_ / file);
    return json::parse(in);
  }
  void write(const std::string& file, const json& doc) {
    std::ofstream(dir_ / file) << doc.dump(1);
  }

  fs::path dir_;
};

TEST_F(LintBrokenContent, TheUnbrokenCopyIsClean) {
  const auto r = testing::run_hollyfen("lint " + dir_.string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("no problems"), std::string::npos) << r.out;
}

TEST_P(LintBrokenContent, FailsNamingTheFileAndPointer) {
  const BrokenCase& c = GetParam();
  json doc = read(c.file);
  const Expected e = c.breakit(doc);
  write(c.file, doc);

  const auto r = testing::run_hollyfen("lint " + dir_.string());
  EXPECT_EQ(r.status, 1) << r.out;
  bool found = false;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    // The line starts with the copied file's full path, then ":pointer: message".
    const auto at = line.find(e.where + ": ");
    if (at != std::string::npos && line.find(e.message, at) != std::string::npos) found = true;
  }
  EXPECT_TRUE(found) << "no line with " << e.where << " and \"" << e.message << "\" in:\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    LintBroken, LintBrokenContent,
    ::testing::Values(BrokenCase{"DanglingReference", "scenes/levels/level_03.json",
                                 [](json& level) {
                                   const std::string z = zone_pointer(level);
                                   zone_of(level, z)["LevelPosition"] = "@nope";
                                   return Expected{
                                       "scenes/levels/level_03.json:" + z + "/LevelPosition",
                                       "dangling reference @nope"};
                                 }},
                      BrokenCase{"UnknownField", "scenes/levels/level_01.json",
                                 [](json& level) {
                                   const std::string z = zone_pointer(level);
                                   zone_of(level, z)["Level_Enabels"] = json::array();
                                   return Expected{
                                       "scenes/levels/level_01.json:" + z + "/Level_Enabels",
                                       "unknown field \"Level_Enabels\""};
                                 }},
                      BrokenCase{"WinningLineNoLongerAllowsTheWin", "scenes/levels/level_02.json",
                                 [](json& level) {
                                   const std::string z = zone_pointer(level);
                                   json& lines = zone_of(level, z)["talk"].back()["chatNum"];
                                   EXPECT_TRUE(lines.back().value("AllowWin", false));
                                   lines.back().erase("AllowWin");
                                   return Expected{"scenes/levels/level_02.json:" + z,
                                                   "zone 2: no step chain ends in a win"};
                                 }},
                      BrokenCase{"SpeakerPictureMissingFromTheAssets", "assets.json",
                                 [](json& assets) {
                                   EXPECT_EQ(assets["sprites"].erase("speaker_daughter"), 1u);
                                   // Level 0's first line shows the daughter.
                                   std::ifstream in(testing::source_dir() /
                                                    "content/scenes/levels/level_00.json");
                                   const std::string z = zone_pointer(json::parse(in));
                                   return Expected{
                                       "scenes/levels/level_00.json:" + z + "/talk/0/chatNum/0/img",
                                       "unknown asset \"speaker_daughter\""};
                                 }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hollyfen
