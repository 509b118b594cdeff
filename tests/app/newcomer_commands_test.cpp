// The command line as someone new to the game meets it: wrong common options are usage errors,
// a display that is named but has no server is a one-line error, the terminal attract mode
// leaves the player's saved game alone and says how to stop it, and `run` without times dumps
// the state it ended in.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/app_run.h"

namespace hollyfen {
namespace {

using testing::fresh_data_dir;
using testing::run_hollyfen;
using testing::ScopedEnv;
using testing::source_dir;

// Each row runs as its own process, and its message must name the option at fault. Status 2 keeps
// a wrong command line apart from the status 1 that the display test below expects for a failure
// at run time.
TEST(NewcomerCommands, AWrongDateOrLogLevelIsAUsageError) {
  struct Case {
    const char* args;
    const char* says;
  };
  // The dates fail in different ways: 2026 is no leap year, so 30 February does not exist,
  // "tomorrow" is not a date at all, and there is no month 13. The third row puts the option after
  // the subcommand, where it must be checked just the same.
  const Case cases[] = {
      {"--date 2026-02-30 prefs list", "--date"},
      {"--date tomorrow prefs list", "--date"},
      {"prefs list --date 2026-13-01", "--date"},
      {"--log-level loud prefs list", "--log-level"},
  };
  const auto dir = fresh_data_dir("newcomer_usage");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = run_hollyfen(std::string(c.args) + " --data-dir " + dir.string());
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
  // The same options with good values must pass, or the refusals above would prove nothing. 2028
  // is a leap year, so 29 February is a real date and catches a check that allows only 28 days.
  EXPECT_EQ(run_hollyfen("--date 2028-02-29 --log-level info prefs list --data-dir " + dir.string())
                .status,
            0);
}

TEST(NewcomerCommands, ADisplayWithNoServerIsOneLineAndStatusOne) {
  HOLLYFEN_SYSTEM_LIBS_LEAK_CHECK_OFF();
  // The test needs a display number that no X server on the machine uses. WAYLAND_DISPLAY is
  // cleared too, so that a desktop session cannot offer another way to a window.
  ScopedEnv display("DISPLAY", ":8917");
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const auto dir = fresh_data_dir("newcomer_display");
  const auto r = run_hollyfen("play --seconds 2 --no-sound --data-dir " + dir.string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("cannot open the display :8917"), std::string::npos) << r.out;
  size_t lines = 0;
  // Counts line ends, so the message has to finish with one, and a second line from a library
  // would make the count 2.
  for (char ch : r.out) lines += ch == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 1u) << r.out;
}

TEST(NewcomerCommands, WithoutADisplayTheBotPlaysIntoAStoreOfItsOwnAndSaysHowToStop) {
  HOLLYFEN_SYSTEM_LIBS_LEAK_CHECK_OFF();  // the terminal run still opens the audio device
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const auto dir = fresh_data_dir("newcomer_attract");
  // Puts one known value into an empty store. The check at the end compares the whole listing with
  // it, so a key the bot added would fail as surely as a changed number.
  ASSERT_EQ(run_hollyfen("prefs set TotalCoins 7 --data-dir " + dir.string()).status, 0);
  const auto r = run_hollyfen("play --seconds 12 --no-sound --data-dir " + dir.string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Ctrl-C"), std::string::npos) << r.out;
  const auto list = run_hollyfen("prefs list --data-dir " + dir.string());
  EXPECT_EQ(list.out, "TotalCoins\tint\t7\n") << "the bot's play left the save as it was";
}

TEST(NewcomerCommands, RunWithoutTimesDumpsTheStateItEndedIn) {
  const auto dir = fresh_data_dir("newcomer_run");
  const auto dump = dir / "dump.json";
  // No --dump-at is given, so the single dump expected below is the one made when the 0.5 s are
  // over.
  const auto r =
      run_hollyfen("run --scene " + (source_dir() / "content" / "demos" / "empty.json").string() +
                   " --seconds 0.5 --dump " + dump.string());
  ASSERT_EQ(r.status, 0) << r.out;
  nlohmann::json j;
  std::ifstream(dump) >> j;
  ASSERT_EQ(j.at("dumps").size(), 1u);
  EXPECT_TRUE(j.at("dumps")[0].at("reached").get<bool>());
  // The tolerance is a little more than one frame at 60 frames a second, about 0.017 s.
  EXPECT_NEAR(j.at("dumps")[0].at("time").get<double>(), 0.5, 0.02);
}

TEST(NewcomerCommands, TheMenuShowsTheVersionTheProgramReports) {
  const auto r = run_hollyfen("--version");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(r.out.rfind("hollyfen ", 0), 0u) << r.out;
  // Nine is the length of "hollyfen " with its space. For "hollyfen 1.2" and a line end, the line
  // end is at 12, so 12 - 9 = 3 characters are taken, "1.2".
  const std::string version = r.out.substr(9, r.out.find('\n') - 9);
  nlohmann::json menu;
  std::ifstream(source_dir() / "content" / "scenes" / "MainMenu.json") >> menu;
  std::string shown;
  // A lambda cannot call itself by name, so it gets itself as the second argument. The walk goes
  // through the whole tree; if no object matches, shown stays empty and the comparison at the end
  // fails.
  auto find = [&](const nlohmann::json& objects, auto& self) -> void {
    for (const auto& o : objects) {
      if (o.value("id", "") == "versionText") {
        for (const auto& c : o.at("components")) {
          if (c.value("type", "") == "Text") shown = c.at("text");
        }
      }
      if (o.contains("children")) self(o.at("children"), self);
    }
  };
  find(menu.at("objects"), find);
  EXPECT_EQ(shown, "Hollyfen " + version);
}

}  // namespace
}  // namespace hollyfen
