/*
 * Runs a Device through its public calls and checks return values, the records it keeps, its
 * on-screen notice and its log. Tests that start programs write small shell scripts into a scratch
 * directory, point the device's search path there and switch the launcher on before calling
 * open_url or share. The scripts run as separate processes, so those tests poll for the files they
 * leave behind and then poll reap_children until it returns 0. Date and URL rules are checked with
 * tables of input and expected result. Fixture tests get a new Log and Device per test, so
 * recorded URLs and log counts start from nothing.
 */
#include "platform/device/device.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/log.h"

namespace hollyfen {
namespace {

namespace fs = std::filesystem;

// A scratch directory for fake launcher and clipboard programs.
class ScratchDir {
 public:
  // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated buffer,
  // and pattern holds the real name only after the call. When it fails the constructor throws, the
  // destructor does not run, and there is no directory to remove.
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "hollyfen-device-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    // Passing an error_code keeps filesystem errors from being thrown. An exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }
  [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

  // The temporary stream is destroyed at the end of its statement, so the script is flushed and
  // closed before it is made executable. Linux refuses to execute a file that is still open for
  // writing.
  void write_script(const std::string& name, const std::string& body) const {
    std::ofstream(file(name)) << "#!/bin/sh\n" << body;
    fs::permissions(file(name), fs::perms::owner_all);
  }

 private:
  fs::path path_;
};

// Keeps the bytes as they are, including a final newline or the lack of one, which the clipboard
// test depends on. A file that cannot be opened reads as an empty string.
std::string read_all(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Line ends are dropped and a final newline adds no empty entry: "1\nabc\n" gives two lines. A
// missing file gives an empty list.
std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Children run on their own; give them a generous while to finish.
template <class Pred>
bool eventually(Pred pred) {
  // The steady clock is not affected by changes to the system time, so the wait cannot be cut
  // short or stretched by one.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One more look after the deadline, for a condition that came true during the last sleep. The
  // predicate may run many times, so it must bear repetition, as polling reap_children does.
  return pred();
}

class DeviceTest : public ::testing::Test {
 protected:
  // Declared before device because members are built in this order and destroyed in reverse, so
  // the log outlives the device that uses it. The tests count and search log texts at level off,
  // so they depend on Log keeping them at that level.
  Log log{LogLevel::off};
  Device device{log};
};

TEST_F(DeviceTest, StartsOnlineFullHdAwakeAndNotQuitting) {
  EXPECT_EQ(device.reachability(), Reachability::local_network);
  EXPECT_TRUE(device.online());
  EXPECT_EQ(device.screen_width(), 1920);
  EXPECT_EQ(device.screen_height(), 1080);
  EXPECT_FALSE(device.quit_requested());
  EXPECT_FALSE(device.sleep_timeout_never());
  // Starting programs is opt-in: the tests that expect a child process switch the launcher on
  // first.
  EXPECT_FALSE(device.launcher_enabled());
}

TEST_F(DeviceTest, CarrierDataAndLocalNetworkCountAsOnline) {
  const std::pair<Reachability, bool> cases[] = {
      {Reachability::not_reachable, false},
      {Reachability::carrier_data, true},
      {Reachability::local_network, true},
  };
  for (auto [reachability, online] : cases) {
    device.set_reachability(reachability);
    EXPECT_EQ(device.online(), online) << static_cast<int>(reachability);
  }
}

TEST_F(DeviceTest, ScreenSizeRefusesEmptyScreens) {
  device.set_screen_size(800, 600);
  // One zero or negative side is enough to refuse the call. The size stays 800 by 600, and the two
  // refusals leave two matching log lines.
  device.set_screen_size(0, 600);
  device.set_screen_size(800, -1);
  EXPECT_EQ(device.screen_width(), 800);
  EXPECT_EQ(device.screen_height(), 600);
  EXPECT_EQ(log.count("refused"), 2u);
}

TEST_F(DeviceTest, QuitAndSleepFlagsStick) {
  device.request_quit();
  device.set_sleep_timeout_never();
  EXPECT_TRUE(device.quit_requested());
  EXPECT_TRUE(device.sleep_timeout_never());
}

// --- Dates ---------------------------------------------------------------------------------

TEST(DeviceDate, ParsesOnlyRealCalendarDays) {
  // The accepted form is four, two and two digits joined by dashes, with nothing before or after.
  // The sign, the leading blank and the one-digit month are there because common number parsers
  // would let them pass. Year 0, month 0 and day 0 are refused as well.
  const std::pair<const char*, std::optional<Date>> cases[] = {
      {"2024-02-29", Date{2024, 2, 29}},
      {"2000-02-29", Date{2000, 2, 29}},  // divisible by 400: leap
      {"2023-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},  // divisible by 100 only: not leap
      {"2024-04-31", std::nullopt},
      {"2024-12-31", Date{2024, 12, 31}},
      {"2024-13-01", std::nullopt},
      {"2024-00-10", std::nullopt},
      {"2024-01-00", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"9999-12-31", Date{9999, 12, 31}},
      {"2024-1-01", std::nullopt},
      {"2024-01-011", std::nullopt},
      {"2024/01/01", std::nullopt},
      {" 2024-01-01", std::nullopt},
      {"+024-01-01", std::nullopt},
      {"2024-0a-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Device::parse_date(text), expected) << '"' << text << '"';
  }
}

TEST(DeviceDate, DayOfYearCountsFromOneAndTheLeapDay) {
  // The March rows show the leap day: 31 + 28 + 1 = 60 in 2023 and 31 + 29 + 1 = 61 in 2024. The
  // years 2000 and 1900 cover both sides of the century rule.
  const std::pair<Date, int> cases[] = {
      {{2024, 1, 1}, 1},     {{2023, 1, 31}, 31},   {{2023, 3, 1}, 60},
      {{2024, 3, 1}, 61},    {{2023, 12, 31}, 365}, {{2024, 12, 31}, 366},
      {{2000, 12, 31}, 366}, {{1900, 12, 31}, 365}, {{2024, 2, 29}, 60},
  };
  for (const auto& [date, expected] : cases) {
    EXPECT_EQ(Device::day_of_year(date), expected)
        << date.year << '-' << date.month << '-' << date.day;
  }
}

TEST_F(DeviceTest, SetDateMovesTheClockAndRefusesImpossibleDays) {
  ASSERT_TRUE(device.set_date(2024, 12, 31));
  EXPECT_EQ(device.day_of_year(), 366);
  // A refused date must leave the earlier one in place, which is why the next line still expects
  // the last day of 2024.
  EXPECT_FALSE(device.set_date(2023, 2, 29));
  EXPECT_EQ(device.date(), (Date{2024, 12, 31}));
  EXPECT_TRUE(log.contains("refused"));
  ASSERT_TRUE(device.set_date(*Device::parse_date("2023-03-01")));
  EXPECT_EQ(device.year(), 2023);
  EXPECT_EQ(device.month(), 3);
  EXPECT_EQ(device.day(), 1);
  EXPECT_EQ(device.day_of_year(), 60);
}

TEST(DeviceDate, StartsAtTodaysLocalDate) {
  auto local_today = [] {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_year counts from 1900 and tm_mon from 0, while Date holds the calendar year and a month
    // from 1.
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  };
  // The device reads the clock somewhere between these two readings, so its date has to equal one
  // of them.
  Date before = local_today();
  Log log(LogLevel::off);
  Device device(log);
  Date after = local_today();  // the test may straddle midnight
  EXPECT_TRUE(device.date() == before || device.date() == after);
}

// --- URLs ----------------------------------------------------------------------------------

TEST_F(DeviceTest, OpensOnlyMarketAndHttpsUrls) {
  // The scheme must match as a whole, whatever its case, and something must follow it. Blanks and
  // control characters, DEL included, refuse the URL wherever they stand.
  const std::pair<const char*, bool> cases[] = {
      {"market://details?id=com.quillmarsh.hollyfen", true},
      {"market://search?q=pub:Quillmarsh", true},
      {"https://play.google.com/store/apps/details?id=com.quillmarsh.hollyfen", true},
      {"HTTPS://example.com/", true},  // schemes are case-insensitive
      {"http://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://search?q=pub: Quillmarsh", false},
      {"https://example.com/a\tb", false},
      {"https://example.com/\n", false},
      {"https://example.com/\x7f", false},
      {"https:", false},
      {"market:", false},
      {"httpsx://example.com/", false},
      {"-https://example.com/", false},
      {"", false},
  };
  std::vector<std::string> accepted;
  for (const auto& [url, ok] : cases) {
    EXPECT_EQ(device.open_url(url), ok) << '"' << url << '"';
    // The static check and open_url must agree, so that a caller can ask beforehand and get the
    // answer opening would give.
    EXPECT_EQ(Device::is_openable_url(url), ok) << '"' << url << '"';
    if (ok) accepted.emplace_back(url);
  }
  // The launcher is off here, yet accepted URLs are recorded, in call order. Of the 16 cases 4 are
  // accepted, leaving 12 refusals. The colon in the first search text keeps refusal lines out of
  // that count.
  EXPECT_EQ(device.opened_urls(), accepted);
  EXPECT_EQ(log.count("open url: "), accepted.size());
  EXPECT_EQ(log.count("open url refused"), std::size(cases) - accepted.size());
}

TEST_F(DeviceTest, RefusedUrlIsLoggedOnOneLine) {
  EXPECT_FALSE(device.open_url("https://x\n[error] forged line"));
  // A raw newline would let a URL start a log line of its own. It is written as the four visible
  // characters \x0a instead.
  for (const std::string& line : log.texts()) EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_TRUE(log.contains("https://x\\x0a[error] forged line"));
}

// The launcher gets the URL as one argument, never through a shell: a URL full of shell syntax
// creates no file and arrives intact.
TEST_F(DeviceTest, LauncherGetsTheUrlAsOneArgumentWithoutAShell) {
  ScratchDir dir;
  const std::string out = dir.file("argv");
  // The script writes its argument count and then its arguments to a temporary name and renames
  // it. A rename within one directory is atomic, so once the file exists it is complete.
  dir.write_script("fake-open", "printf '%s\\n' \"$#\" \"$@\" > '" + out + ".tmp' && mv '" + out +
                                    ".tmp' '" + out + "'\n");
  const std::string marker = dir.file("pwned");
  // open_url refuses blanks, so ${IFS} takes their place. A shell that evaluated any of these
  // parts would run touch and create the marker.
  const std::string url = "https://example.com/?a=1;touch${IFS}" + marker + "&b=$(touch${IFS}" +
                          marker + ")|`touch${IFS}" + marker + "`'\"";
  device.set_search_path("/nonexistent:" + dir.path().string());
  device.set_url_launcher("fake-open");
  device.set_launcher_enabled(true);

  ASSERT_TRUE(device.open_url(url));
  ASSERT_TRUE(eventually([&] { return fs::exists(out); }));
  // The first line is the argument count, so "1" shows that the URL was not split.
  EXPECT_EQ(read_lines(out), (std::vector<std::string>{"1", url}));
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(eventually([&] { return device.reap_children() == 0; }));
}

TEST_F(DeviceTest, LauncherOffRecordsWithoutStartingAnything) {
  ScratchDir dir;
  const std::string out = dir.file("urls");
  // Appending matters here: had the first URL started the script too, its line would also be in
  // the file.
  dir.write_script("fake-open", "printf '%s\\n' \"$1\" >> '" + out + "'\n");
  device.set_search_path(dir.path().string());
  device.set_url_launcher("fake-open");

  ASSERT_TRUE(device.open_url("https://example.com/first"));
  EXPECT_EQ(device.notice_count(), 0) << "headless: nothing to tell on screen";
  device.set_launcher_enabled(true);
  ASSERT_TRUE(device.open_url("https://example.com/second"));
  // Waits for the child to end, not for the file to appear: the shell creates the file before
  // printf has written into it.
  ASSERT_TRUE(eventually([&] { return device.reap_children() == 0; }));
  EXPECT_EQ(read_lines(out), (std::vector<std::string>{"https://example.com/second"}));
  EXPECT_EQ(device.opened_urls().size(), 2u);
  EXPECT_EQ(device.notice(), "Opening https://example.com/second");
}

TEST_F(DeviceTest, MissingLauncherIsLoggedAndTheUrlStillRecorded) {
  ScratchDir dir;
  // The search path holds just an empty directory, so the default launcher cannot be found even on
  // a machine that has it installed.
  device.set_search_path(dir.path().string());
  device.set_launcher_enabled(true);
  // True means the URL was accepted and recorded, not that a program was started.
  EXPECT_TRUE(device.open_url("market://details?id=x"));
  EXPECT_TRUE(log.contains("xdg-open not found"));
  EXPECT_EQ(device.opened_urls(), (std::vector<std::string>{"market://details?id=x"}));
  // The player is told where the page is, on screen.
  EXPECT_EQ(device.notice(), "No program here opens links. The page is market://details?id=x");
  EXPECT_EQ(device.notice_count(), 1);
}

TEST_F(DeviceTest, FindsProgramsOnlyAsExecutableFilesOnTheSearchPath) {
  ScratchDir dir;
  dir.write_script("tool", "exit 0\n");
  std::ofstream(dir.file("plain")) << "not executable";
  fs::create_directory(dir.file("adir"));
  // An empty entry would mean the current directory; it is skipped.
  device.set_search_path("::/nonexistent:" + dir.path().string() + ":");
  EXPECT_EQ(device.find_program("tool"), dir.file("tool"));
  EXPECT_EQ(device.find_program("plain"), std::nullopt);
  EXPECT_EQ(device.find_program("adir"), std::nullopt);
  EXPECT_EQ(device.find_program("missing"), std::nullopt);
  // A name that is already a full path is found without being on the search path.
  EXPECT_EQ(device.find_program(dir.file("tool")), dir.file("tool"));
  EXPECT_EQ(device.find_program(""), std::nullopt);
}

// --- Share sheet ---------------------------------------------------------------------------

TEST_F(DeviceTest, ShareCopiesSubjectAndTextThroughTheToolsStdin) {
  ScratchDir dir;
  const std::string clip = dir.file("clip");
  const std::string args = dir.file("args");
  // The arguments are saved before cat starts, so they are complete once the clip file exists. cat
  // ends at end of input, so the clip file appears only after the device has closed its end of the
  // pipe.
  dir.write_script("fake-clip", "printf '%s\\n' \"$@\" > '" + args + "'\ncat > '" + clip +
                                    ".tmp' && mv '" + clip + ".tmp' '" + clip + "'\n");
  device.set_search_path(dir.path().string());
  // Each entry is a program followed by its arguments. Entries are tried in order, and one that is
  // not found gives way to the next.
  device.set_clipboard_tools({{"missing-tool"}, {"fake-clip", "-selection", "clipboard"}});
  device.set_launcher_enabled(true);

  const std::string text = "https://play.google.com/store/apps/details?id=x $(touch nope)";
  device.share("Check outr our game Hollyfen", text);
  ASSERT_TRUE(eventually([&] { return fs::exists(clip); }));
  // Subject and text are joined by one newline with none at the end, and the $(...) part arrives
  // as plain text.
  EXPECT_EQ(read_all(clip), "Check outr our game Hollyfen\n" + text);
  EXPECT_EQ(read_lines(args), (std::vector<std::string>{"-selection", "clipboard"}));
  EXPECT_EQ(device.shares(), (std::vector<SharedText>{{"Check outr our game Hollyfen", text}}));
  EXPECT_EQ(device.notice(), "Link copied to the clipboard: " + text);
  EXPECT_TRUE(eventually([&] { return device.reap_children() == 0; }));
}

TEST_F(DeviceTest, ShareWithoutAClipboardToolSaysSoAndStillRecords) {
  ScratchDir dir;
  // No clipboard tools are set, so the device looks for its default ones, and the empty directory
  // makes sure none is found.
  device.set_search_path(dir.path().string());
  device.set_launcher_enabled(true);
  device.share("subject", "https://example.com/game");
  EXPECT_TRUE(log.contains("could not be copied"));
  EXPECT_EQ(device.shares().size(), 1u);
  EXPECT_EQ(device.notice(), "No clipboard here. Share this link: https://example.com/game");
}

TEST_F(DeviceTest, ShareSurvivesAToolThatExitsWithoutReading) {
  ScratchDir dir;
  dir.write_script("quitter", "exit 1\n");
  device.set_search_path(dir.path().string());
  device.set_clipboard_tools({{"quitter"}});
  device.set_launcher_enabled(true);
  // Large enough that some of it is sent after the tool has gone: no SIGPIPE may end us.
  device.share("subject", std::string(1 << 20, 'x'));
  // 1 << 20 bytes is far more than a Linux pipe holds by default (64 KiB), so the write cannot
  // finish without a reader. share must still return, keep its record and log the incomplete copy.
  EXPECT_EQ(device.shares().size(), 1u);
  EXPECT_TRUE(log.contains("not fully copied"));
  EXPECT_TRUE(eventually([&] { return device.reap_children() == 0; }));
}

}  // namespace
}  // namespace hollyfen
