// `hollyfen prefs`, run as the built program with its own data folder.
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "temp_folder.h"

// Starts the built program as a child process and checks its exit status, its two output streams
// and what it leaves in the data folder. Each run is a new process, so a value survives between
// two calls in a test through the file alone. Several tests also hold the same file open from this
// process, as a game or as a bare SQLite writer, to see how the command behaves beside another
// user of it. The statuses expected are 0 for done, 1 for a missing key or a change not saved, and
// 2 for a malformed command.
extern char** environ;

namespace hollyfen {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

struct RunResult {
  // Stays -1 when the program did not start or was ended by a signal. Exit codes run from 0 to
  // 255, so the two cannot be confused.
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as empty text. Binary mode keeps the bytes exactly as the
// program wrote them.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with an argument vector (no shell), its output captured in files.
RunResult run_hollyfen(const fs::path& scratch, const std::vector<std::string>& args) {
  const fs::path out_file = scratch / "stdout.txt";
  const fs::path err_file = scratch / "stderr.txt";
  // Owns the strings that argv points into, so it must not change or go away before the spawn.
  std::vector<std::string> all = {HOLLYFEN_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncating matters because runs in one test share these files: a short output would otherwise
  // keep the tail of a longer earlier one.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, HOLLYFEN_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  RunResult run;
  // posix_spawn returns the error number itself. The failure is recorded without ending the test
  // here, since ASSERT macros cannot be used in a function that returns a value.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << HOLLYFEN_BINARY;
    return run;
  }
  int status = 0;
  // The files are read only after the child has ended, when its output is complete.
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = slurp(out_file);
  run.err = slurp(err_file);
  return run;
}

class PrefsCommand : public ::testing::Test {
 protected:
  RunResult prefs(std::vector<std::string> args) {
    // Puts the global option and the subcommand in front: {"get", "Level"} becomes --data-dir, the
    // folder, prefs, get, Level.
    args.insert(args.begin(), {"--data-dir", data.string(), "prefs"});
    return run_hollyfen(scratch.path(), args);
  }

  TempFolder scratch;
  // Built from scratch, so it must stay declared after it. The fixture does not create this
  // folder; the first successful set does.
  fs::path data = scratch / "data";
};

TEST_F(PrefsCommand, SetGetListReset) {
  RunResult r = prefs({"set", "Level", "7"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(prefs({"set", "MusicOnPref", "0.5"}).status, 0);
  // The quote would end a string in hand-joined SQL, and the rest would mean something to a shell.
  // The key has to come back unchanged.
  EXPECT_EQ(prefs({"set", "it's; rm -rf ~", "1"}).status, 0);
  EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));

  r = prefs({"get", "Level"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "7\n");
  EXPECT_EQ(prefs({"get", "MusicOnPref"}).out, "0.5\n");
  EXPECT_EQ(prefs({"get", "it's; rm -rf ~"}).out, "1\n");

  r = prefs({"list"});
  EXPECT_EQ(r.status, 0);
  // Rows are sorted by key with capitals before small letters, so "it's" comes after
  // "MusicOnPref".
  EXPECT_EQ(r.out, "Level\tint\t7\nMusicOnPref\tfloat\t0.5\nit's; rm -rf ~\tint\t1\n");
  EXPECT_EQ(r.err, "");

  r = prefs({"get", "level"});
  EXPECT_EQ(r.status, 1) << "keys are case-sensitive";
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("level"), std::string::npos) << r.err;

  r = prefs({"reset"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(prefs({"list"}).out, "");
  EXPECT_EQ(prefs({"get", "Level"}).status, 1);
}

TEST_F(PrefsCommand, SetReadsTheValueTypeFromItsTextOrTheFlags) {
  struct Case {
    std::vector<std::string> args;  // after "set K"
    int status;
    const char* listed;  // the list output afterwards
  };
  // Digits with an optional sign make an int; a point or an exponent makes a float. 2147483648 is
  // one past the largest 32-bit int and is refused, not turned into a float, and 1e39 is beyond a
  // float's limit of about 3.4e38.
  const Case cases[] = {
      {{"3"}, 0, "K\tint\t3\n"},
      {{"-5"}, 0, "K\tint\t-5\n"},
      {{"+8"}, 0, "K\tint\t8\n"},
      {{"2.5"}, 0, "K\tfloat\t2.5\n"},
      {{"1e3"}, 0, "K\tfloat\t1000.0\n"},
      {{"-1.5E-2"}, 0, "K\tfloat\t-0.015\n"},
      {{"--float", "7"}, 0, "K\tfloat\t7.0\n"},
      {{"--int", "7"}, 0, "K\tint\t7\n"},
      {{"2147483647"}, 0, "K\tint\t2147483647\n"},
      {{"abc"}, 2, ""},
      {{"12abc"}, 2, ""},
      {{""}, 2, ""},
      {{"2.5", "--int"}, 2, ""},
      {{"2147483648"}, 2, ""},
      {{"1e39"}, 2, ""},
      {{"--int", "--float", "1"}, 2, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += " '" + a + "'";
    SCOPED_TRACE("set K" + shown);
    std::vector<std::string> args = {"set", "K"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = prefs(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status != 0) {
      EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(prefs({"list"}).out, c.listed);
    // The cases share one data folder. Without the reset, a K stored by an accepted case would
    // still be listed after a refused one.
    EXPECT_EQ(prefs({"reset"}).status, 0);
  }
}

TEST_F(PrefsCommand, MalformedCommandsExitWithStatusTwo) {
  // Spelling out the first element's type makes the braces a list of argument vectors. The empty
  // one runs `prefs` with no subcommand.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"get"}, {"set", "K"}, {"frobnicate"}}) {
    const RunResult r = prefs(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "prefs" : args[0]);
    EXPECT_FALSE(r.err.empty());
  }
}

TEST_F(PrefsCommand, DamagedFileIsMovedAsideWithAWarning) {
  fs::create_directories(data);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // program starts.
  std::ofstream(data / "prefs.sqlite") << "not a database at all, not even close";
  const RunResult r = prefs({"list"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((data / "prefs.sqlite.damaged-").string()), std::string::npos) << r.err;
}

TEST_F(PrefsCommand, ChangesThatCannotBeSavedFailTheCommand) {
  // The data folder's place is taken by a file, so no store can be created under it.
  std::ofstream(data) << "in the way";
  // The commands are well formed, so the status is 1 and not 2. Even reset, with nothing stored,
  // must report that it could not save.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set", "Level", "3"}, {"reset"}}) {
    const RunResult r = prefs(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("could not save"), std::string::npos) << r.err;
  }
}

// A running game's store: held open in this process, ending a frame every 16 ms.
class RunningGame {
 public:
  // log_ is declared before store_ because open() uses it. The thread starts in the body, once
  // every member it touches has been built.
  explicit RunningGame(const fs::path& file) : store_(PrefStore::open(file, log_)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        store_->end_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
    });
  }
  ~RunningGame() { quit(); }
  // Stops the frames; the store stays open for a look at what it holds.
  PrefStore& quit() {
    stop_ = true;
    // The check lets quit() run twice, once from a test and once from the destructor. After the
    // join the caller alone uses the store.
    if (thread_.joinable()) thread_.join();
    return *store_;
  }

 private:
  Log log_{LogLevel::off};
  std::unique_ptr<PrefStore> store_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(PrefsCommand, SetWhileTheGameRunsGoesThroughTheGameAndIsKept) {
  ASSERT_EQ(prefs({"set", "TotalCoins", "40"}).status, 0);
  {
    RunningGame game(data / "prefs.sqlite");
    RunResult r = prefs({"set", "TotalCoins", "1000"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(prefs({"set", "Level", "6"}).status, 0);
    EXPECT_EQ(prefs({"get", "TotalCoins"}).out, "1000\n") << "readers see it at once";
    PrefStore& store = game.quit();
    // Read from the store held open since before the command ran, so the value must have reached
    // it through end_frame().
    EXPECT_EQ(store.get_int("TotalCoins"), 1000) << "the game holds the new value";
    EXPECT_EQ(store.get_int("Level"), 6);
    // The game's own later write is not undone by the command, nor the command's by the game.
    store.set_int("SavedLevel", 6);
  }
  EXPECT_EQ(prefs({"list"}).out, "Level\tint\t6\nSavedLevel\tint\t6\nTotalCoins\tint\t1000\n");
}

TEST_F(PrefsCommand, RequestsLeftWhenTheGameQuitsAreAppliedByTheNextToOpen) {
  ASSERT_EQ(prefs({"set", "Level", "1"}).status, 0);
  Log log(LogLevel::off);
  {
    // Held, but never ending a frame: the command's request waits in the file.
    auto holder = PrefStore::open(data / "prefs.sqlite", log);
    // Success here means that the request is on file, not that the holder has taken it up.
    const RunResult r = prefs({"set", "Level", "3"});
    EXPECT_EQ(r.status, 0) << "the request is saved: " << r.err;
    EXPECT_EQ(holder->get_int("Level"), 1);
  }
  EXPECT_EQ(prefs({"get", "Level"}).out, "3\n");
  EXPECT_EQ(PrefStore::open(data / "prefs.sqlite", log)->get_int("Level"), 3);
}

TEST_F(PrefsCommand, ASecondGameOnTheSameDataFolderIsToldAndDoesNotPlay) {
  ASSERT_EQ(prefs({"set", "TotalCoins", "80"}).status, 0);
  const fs::path scene = scratch / "scene.json";
  std::ofstream(scene) << R"({ "objects": [ { "id": "a" } ] })";
  {
    RunningGame game(data / "prefs.sqlite");
    const RunResult r = run_hollyfen(scratch.path(), {"run", "--data-dir", data.string(), "--scene",
                                                      scene.string(), "--seconds", "0.1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Another Hollyfen is already playing"), std::string::npos) << r.err;
    // Written by the first game after the second was turned away. Reading 100 below shows that its
    // value is the one kept.
    game.quit().set_int("TotalCoins", 100);
  }
  EXPECT_EQ(prefs({"get", "TotalCoins"}).out, "100\n");
  // The same command succeeds once the first game is gone, so the refusal came from the store
  // being held and not from the scene.
  const RunResult alone = run_hollyfen(
      scratch.path(),
      {"run", "--data-dir", data.string(), "--scene", scene.string(), "--seconds", "0.1"});
  EXPECT_EQ(alone.status, 0) << alone.err;
}

TEST_F(PrefsCommand, SetWaitsOutABusyFileAndReportsWhatReallyHappened) {
  ASSERT_EQ(prefs({"set", "Level", "1"}).status, 0);
  const std::string file = (data / "prefs.sqlite").string();
  // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
  // write. ROLLBACK then leaves the data untouched.
  auto hold_write_lock = [&file](std::chrono::milliseconds how_long) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::this_thread::sleep_for(how_long);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  };
  {
    // Longer than one busy wait, shorter than the command's patience.
    std::thread other(hold_write_lock, std::chrono::milliseconds(1500));
    // Gives the thread time to take the lock before the command starts, which leaves the command
    // about 1400 ms to wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const RunResult r = prefs({"set", "Level", "2"});
    other.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(prefs({"get", "Level"}).out, "2\n");
  {
    // About 4400 ms of this lock remain when the command starts, more than it is willing to wait.
    std::thread other(hold_write_lock, std::chrono::milliseconds(4500));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const RunResult r = prefs({"set", "Level", "3"});
    other.join();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("could not save"), std::string::npos) << r.err;
  }
  // The refused 3 must not turn up later either, as a request left in the file would.
  EXPECT_EQ(prefs({"get", "Level"}).out, "2\n") << "a failure reported is a failure kept";
}

TEST_F(PrefsCommand, ListShowsKeysWithControlCharactersEscapedOnOneLine) {
  // Printed raw, the first key would look like two rows, the second a false "Level int 40".
  for (const char* key : {"a\nLevel\tint\t40", "tab\there", "back\\slash", "bell\x07"}) {
    ASSERT_EQ(prefs({"set", key, "1"}).status, 0);
  }
  // Real tabs separate only the columns. Backslashes are doubled so that a key holding a backslash
  // and an n cannot be mistaken for one holding a newline.
  EXPECT_EQ(prefs({"list"}).out,
            "a\\nLevel\\tint\\t40\tint\t1\n"
            "back\\\\slash\tint\t1\n"
            "bell\\x07\tint\t1\n"
            "tab\\there\tint\t1\n");
  EXPECT_EQ(prefs({"get", "tab\there"}).out, "1\n") << "the key itself is stored as given";
}

}  // namespace
}  // namespace hollyfen
