/*
 * Starts the built program through a shell and judges it by its exit status, its merged output and
 * the JSON dump it writes. The fixture lays out a minimal content folder for each test; the tests
 * add scenes, input scripts and demos to it, then hand it over with --content or as the argument
 * of lint. In these tests 0 means success, 1 means content that was refused and 2 means a wrong
 * command line. Running the command and decoding its status rely on POSIX calls.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What one run left behind: the exit code, or -1 if the shell did not exit normally, and
// everything that was printed.
struct Result {
  int status;
  std::string out;
};

// Runs the built hollyfen with `args` (already shell-safe: only test-made paths), stdout and
// stderr together.
Result hollyfen(const std::string& args) {
  const std::string cmd = std::string(HOLLYFEN_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // Closing waits for the child, so it comes after the output has been read to its end; a child
  // blocked on a full pipe would otherwise never finish. The result is a packed wait status, which
  // the macros on the next line turn into the exit code.
  const int st = pclose(p);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

class RunCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep folders apart when several tests run at once in
    // separate processes.
    dir_ = fs::temp_directory_path() /
           ("hollyfen-run-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creates dir_ along with its subfolder. This has to come first, because an output stream does
    // not create missing folders and the writes below would silently do nothing.
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes.json") << R"({ "scenes": [] })";
    std::ofstream(dir_ / "assets.json") << R"({})";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream is closed at the end of its statement, so the file is complete before a
  // command reads it. An existing file of that name is replaced. The returned path goes straight
  // into a command line.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  std::string content() const { return "--content " + dir_.string(); }
  fs::path dir_;
};

TEST_F(RunCommand, HelpAndVersionExitZeroUnknownOptionExitsTwoWithUsage) {
  EXPECT_EQ(hollyfen("--help").status, 0);
  auto v = hollyfen("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_THAT(v.out, ::testing::HasSubstr("hollyfen"));
  auto bad = hollyfen("--no-such-option");
  EXPECT_EQ(bad.status, 2);
  EXPECT_THAT(bad.out, ::testing::HasSubstr("Usage"));
}

TEST_F(RunCommand, DumpsObjectsAtTheAskedGameTimesAndMarksUnreachedOnes) {
  const auto scene = write("s.json", R"({ "objects": [
    { "id": "panel", "name": "Panel", "transform": { "position": [1, 2, 3] },
      "children": [ { "id": "btn", "name": "Button" } ] } ] })");
  const auto out = (dir_ / "dump.json").string();
  // The run lasts 1 s but dumps are asked for at 0.5 s and 5 s. The second can't be reached, and
  // it must still have its entry in the file, marked as such.
  auto r = hollyfen("run " + content() + " --scene " + scene +
                    " --seconds 1 --dump-at 0.5,5 --dump " + out);
  ASSERT_EQ(r.status, 0) << r.out;
  auto j = nlohmann::json::parse(std::ifstream(out));
  ASSERT_EQ(j["dumps"].size(), 2u);
  const auto& first = j["dumps"][0];
  EXPECT_TRUE(first["reached"].get<bool>());
  // The game steps 60 times a second, so 0.5 s is frame 0.5 x 60 = 30.
  EXPECT_EQ(first["frame"].get<int>(), 30);
  EXPECT_EQ(first["objects"][0]["id"], "panel");
  EXPECT_EQ(first["objects"][0]["position"], nlohmann::json({1.0, 2.0, 3.0}));
  // Objects are listed flat with the parent before its child, so the button is entry 1. Its path
  // is made of names, not ids: the id "btn" does not appear in it.
  EXPECT_EQ(first["objects"][1]["path"], "/Panel/Button");
  EXPECT_FALSE(j["dumps"][1]["reached"].get<bool>()) << "the run ended before 5 s";
}

TEST_F(RunCommand, RefusedSceneAndBadScriptExitOneNamingFileAndPointer) {
  const auto bad =
      write("bad.json", R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })");
  // Logging is off here, so the reason for the refusal has to reach the output without the log.
  auto r = hollyfen("run " + content() + " --log-level off --scene " + bad);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(
      r.out, ::testing::HasSubstr("bad.json:/objects/0/components/0/type: unknown component type"));

  const auto good = write("good.json", R"({ "objects": [] })");
  // The button name is misspelt on purpose. The message has to point at that field of the first
  // event, counted from 0.
  const auto script =
      write("in.json", R"({ "events": [ { "t": 1, "button": "Jupm", "action": "press" } ] })");
  r = hollyfen("run " + content() + " --scene " + good + " --input " + script);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, ::testing::HasSubstr("in.json:/events/0/button"));

  // A time that is not a number is a mistake on the command line, not in a file, hence status 2
  // where the two runs above gave 1.
  r = hollyfen("run " + content() + " --scene " + good + " --dump-at soon");
  EXPECT_EQ(r.status, 2);
}

TEST_F(RunCommand, ScriptedClickPressesAButtonThroughTheInterface) {
  const auto scene = write("ui.json", R"({ "objects": [
    { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "ok", "components": [ { "type": "RectLayout" }, { "type": "Image" },
        { "type": "Button", "onClick": [ { "call": "@panel.SetActive", "arg": 0 } ] } ] } ] },
    { "id": "panel" } ] })");
  // The click at 0.2 s falls between the dumps at 0.1 s and 0.4 s, so dump 0 shows the panel
  // before the button's onClick has run and dump 1 shows it after SetActive with 0.
  const auto script = write("click.json", R"({ "events": [ { "t": 0.2, "click": "ok" } ] })");
  const auto out = (dir_ / "dump.json").string();
  auto r = hollyfen("run " + content() + " --scene " + scene + " --input " + script +
                    " --seconds 0.5 --dump-at 0.1,0.4 --dump " + out);
  ASSERT_EQ(r.status, 0) << r.out;
  auto j = nlohmann::json::parse(std::ifstream(out));
  // Looks the panel up by id in one dump. If it is not listed the answer is true, so the check on
  // the second dump fails rather than passing by accident.
  auto panel_active = [&](int dump) {
    for (const auto& o : j["dumps"][dump]["objects"]) {
      if (o["id"] == "panel") return o["active_self"].get<bool>();
    }
    return true;
  };
  EXPECT_TRUE(panel_active(0));
  EXPECT_FALSE(panel_active(1));
}

TEST_F(RunCommand, LintListsEveryProblemWithFileAndPointer) {
  // Three separate problems are planted: an unknown component type, an id used twice and a listed
  // scene without a file. One run has to report them all, so lint may not stop at the first. For
  // the repeated id it names the second object, index 1.
  fs::create_directories(dir_ / "demos");
  std::ofstream(dir_ / "demos" / "a.json")
      << R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })";
  std::ofstream(dir_ / "demos" / "b.json") << R"({ "objects": [ { "id": "x" }, { "id": "x" } ] })";
  std::ofstream(dir_ / "scenes.json") << R"({ "scenes": ["Missing"] })";
  auto r = hollyfen("lint " + dir_.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, ::testing::HasSubstr("scene \"Missing\" has no file"));
  EXPECT_THAT(r.out, ::testing::HasSubstr("a.json:/objects/0/components/0/type"));
  EXPECT_THAT(r.out, ::testing::HasSubstr("b.json:/objects/1/id: duplicate id"));
  // With the scene list empty and the demos gone, the same folder must pass, which ties the
  // earlier status 1 to the planted problems.
  std::ofstream(dir_ / "scenes.json") << R"({ "scenes": [] })";
  fs::remove_all(dir_ / "demos");
  EXPECT_EQ(hollyfen("lint " + dir_.string()).status, 0);
}

}  // namespace
