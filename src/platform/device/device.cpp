/*
 * Holds the device state the game reads and, once the launcher is enabled, passes URLs and shared
 * text to desktop programs. open_url and share log and record first, then go on to launch_url or
 * copy_to_clipboard, which find a program on the search path, start it through spawn and leave the
 * player a message with notify. Each started pid is kept in children_; reap_children drops the
 * finished ones before every launch, and the destructor deals with those still running.
 */
#include "platform/device/device.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/log.h"

// Handed to posix_spawn so that children inherit this process's environment, such as the display
// settings.
extern char** environ;

namespace hollyfen {

namespace {

// The scheme must be given in lower case, since only the URL's letters are folded. Folding by hand
// covers ASCII alone and does not depend on the locale.
bool starts_with_scheme(std::string_view url, std::string_view scheme) {
  if (url.size() < scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != scheme[i]) return false;
  }
  return true;
}

// A refused URL may hold anything; escape what would break the log line.
std::string printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // A newline becomes the four characters \x0a; bytes from 0x80 up pass unchanged, so UTF-8 text
    // stays readable.
    if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Directories usually carry the execute bit too, so the regular-file test is needed beside
// access().
bool is_executable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

Date today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, while Date holds the calendar numbers.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

Device::Device(Log& log) : log_(log), date_(today()) {
  const char* path = std::getenv("PATH");
  search_path_ = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::vector<std::string> xclip = {"xclip", "-selection", "clipboard"};
  std::vector<std::string> wl_copy = {"wl-copy"};
  // Both tools stay in the list either way; the Wayland variable only decides which is tried
  // first, and an empty value counts as unset.
  if (wayland != nullptr && *wayland != '\0') {
    clipboard_tools_ = {wl_copy, xclip};
  } else {
    clipboard_tools_ = {xclip, wl_copy};
  }
}

Device::~Device() {
  // Reaping first means the waiter thread is started only if a child is still running.
  reap_children();
  if (!children_.empty()) {
    // A browser started by xdg-open may run for as long as the player keeps it open; waiting
    // here would hang shutdown, and not waiting at all would leave zombies behind while the
    // process lives on (tests, several runtimes). A detached waiter owns nothing of ours.
    std::thread([pids = children_] {
      for (pid_t pid : pids) {
        // Only an interrupted wait is repeated; any other error, such as a child already reaped,
        // ends the wait for that pid.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
      }
    }).detach();
  }
}

void Device::set_screen_size(int width, int height) {
  if (width < 1 || height < 1) {
    log_.warnf("screen size {}x{} refused", width, height);
    return;
  }
  screen_width_ = width;
  screen_height_ = height;
}

bool Device::is_leap_year(int year) {
  // 2024 and 2000 are leap years, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool Device::is_valid_date(int year, int month, int day) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it is used as an index into kDays.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  int last = kDays[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
  return day <= last;
}

int Device::day_of_year(const Date& date) {
  static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // Clamping keeps the table index in range for a Date filled in by hand; the day is added
  // unchecked. For 2024-03-01 the result is 59 + 1 + 1 = 61, for 2023-03-01 it is 60.
  int month = date.month < 1 ? 1 : (date.month > 12 ? 12 : date.month);
  int leap_day = month > 2 && is_leap_year(date.year) ? 1 : 0;
  return kBefore[month - 1] + leap_day + date.day;
}

std::optional<Date> Device::parse_date(std::string_view text) {
  // The exact length makes every fixed position read below valid.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t from, size_t count) -> std::optional<int> {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
      // Digits only, so signs and spaces are refused, which a library number parser might accept.
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  auto year = number(0, 4);
  auto month = number(5, 2);
  auto day = number(8, 2);
  // "2024-02-30" passes the digit checks and is refused here by the calendar.
  if (!year || !month || !day || !is_valid_date(*year, *month, *day)) return std::nullopt;
  return Date{*year, *month, *day};
}

bool Device::set_date(int year, int month, int day) {
  if (!is_valid_date(year, month, day)) {
    log_.warnf("date {:04}-{:02}-{:02} refused: not a calendar day", year, month, day);
    return false;
  }
  date_ = Date{year, month, day};
  return true;
}

bool Device::is_openable_url(std::string_view url) {
  for (unsigned char c : url) {
    // The unsigned type matters: bytes from 0x80 up would be negative in a signed char and be
    // refused as control characters.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  for (std::string_view scheme : {std::string_view("market:"), std::string_view("https:")}) {
    // A bare "https:" is refused because nothing follows the scheme.
    if (starts_with_scheme(url, scheme)) return url.size() > scheme.size();
  }
  return false;
}

bool Device::open_url(std::string_view url) {
  if (!is_openable_url(url)) {
    log_.warnf("open url refused: \"{}\"", printable(url));
    return false;
  }
  std::string accepted(url);
  log_.infof("open url: {}", accepted);
  opened_urls_.push_back(accepted);
  // The result is not passed on: true means the URL was accepted, not that a program opened it.
  if (launcher_enabled_) launch_url(accepted);
  return true;
}

void Device::share(std::string subject, std::string text) {
  log_.infof("share: {} | {}", printable(subject), printable(text));
  // Must be built before the next line moves both strings away.
  std::string clip = subject + "\n" + text;
  shares_.push_back(SharedText{std::move(subject), std::move(text)});
  if (launcher_enabled_) copy_to_clipboard(clip);
}

std::optional<std::string> Device::find_program(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  std::string wanted(name);
  // A name with a slash is taken as a path and does not fall back to the search path.
  if (wanted.find('/') != std::string::npos) {
    if (is_executable_file(wanted)) return wanted;
    return std::nullopt;
  }
  size_t begin = 0;
  // For "/usr/bin:/bin", 13 characters long, begin goes 0, 9, 14 and the loop stops. With <= a
  // trailing colon just yields one more empty entry, which is skipped.
  while (begin <= search_path_.size()) {
    size_t end = search_path_.find(':', begin);
    if (end == std::string::npos) end = search_path_.size();
    std::string dir = search_path_.substr(begin, end - begin);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + wanted;
      if (is_executable_file(candidate)) return candidate;
    }
    begin = end + 1;
  }
  return std::nullopt;
}

size_t Device::reap_children() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // With WNOHANG a child that is still running gives 0, so it stays in the list.
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    // -1 (ECHILD): someone else reaped it, or SIGCHLD is ignored; either way it is gone.
    return r == pid || (r < 0 && errno != EINTR);
  });
  return children_.size();
}

// Starts the program at path, which must already be resolved since posix_spawn does not search
// PATH. The child reads from stdin_fd, or from /dev/null when it is negative. The caller keeps
// ownership of stdin_fd.
std::optional<pid_t> Device::spawn(const std::string& path, const std::vector<std::string>& args,
                                   int stdin_fd) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // These pointers borrow from args, which outlives the call; the null pushed after them ends the
  // list.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_fd >= 0) {
    // The duplicate loses the close-on-exec flag, so the child keeps it as stdin while the
    // original descriptor closes on exec.
    posix_spawn_file_actions_adddup2(&actions, stdin_fd, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  // The child starts with default signal handling and nothing blocked, whatever this thread has
  // blocked or ignored (an ignored SIGPIPE would otherwise be inherited).
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // Without these flags the mask and the default signals set above would be ignored.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so rc and not errno goes to strerror.
  if (rc != 0) {
    log_.warnf("could not start {}: {}", path, std::strerror(rc));
    return std::nullopt;
  }
  children_.push_back(pid);
  return pid;
}

void Device::notify(std::string text) {
  notice_ = std::move(text);
  ++notice_count_;
}

void Device::launch_url(const std::string& url) {
  reap_children();
  auto program = find_program(url_launcher_);
  if (!program) {
    log_.warnf("open url: {} not found, the url was not opened", url_launcher_);
    notify("No program here opens links. The page is " + url);
    return;
  }
  // argv[0] is the name the launcher was asked for; the URL is one argument whatever it holds
  // (it cannot start with '-': it starts with its scheme).
  if (spawn(*program, {url_launcher_, url}, -1)) {
    notify("Opening " + url);
  } else {
    notify("The page could not be opened: " + url);
  }
}

void Device::copy_to_clipboard(const std::string& text) {
  reap_children();
  const std::vector<std::string>* tool = nullptr;
  std::optional<std::string> program;
  // The first installed tool wins; if it then fails, the others are not tried. The pointer kept in
  // tool refers into clipboard_tools_, which is not changed during this call.
  for (const auto& candidate : clipboard_tools_) {
    if (candidate.empty()) continue;
    program = find_program(candidate.front());
    if (program) {
      tool = &candidate;
      break;
    }
  }
  if (tool == nullptr) {
    log_.warn("share: no clipboard tool (xclip or wl-copy) found, the text could not be copied");
    // Shows the part after the first newline, which is where share put the text. Without a newline
    // npos + 1 wraps to 0 and the whole string is shown.
    notify("No clipboard here. Share this link: " + text.substr(text.find('\n') + 1));
    return;
  }
  // The text goes through the child's stdin. A socket rather than a pipe, so that a tool that
  // exits before reading cannot kill us with SIGPIPE (send takes MSG_NOSIGNAL).
  int fds[2];
  // Close-on-exec keeps our end out of the child; if the child held it too, it would never see end
  // of input.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
    log_.warnf("share: could not copy to the clipboard: {}", std::strerror(errno));
    return;
  }
  ::shutdown(fds[1], SHUT_WR);  // the child only reads
  // Our copy of the child's end is closed right after this, whether or not the spawn worked, so
  // that once the tool drops its stdin, send fails instead of filling a buffer nobody reads.
  auto pid = spawn(*program, *tool, fds[1]);
  ::close(fds[1]);
  if (!pid) {
    ::close(fds[0]);
    log_.warn("share: the text could not be copied to the clipboard");
    notify("The link could not be copied. Share this link: " + text.substr(text.find('\n') + 1));
    return;
  }
  size_t sent = 0;
  while (sent < text.size()) {
    // Never blocks the frame: shared texts are short and fit the socket's buffer at once.
    ssize_t n = ::send(fds[0], text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    // A full buffer ends the loop just like a closed peer, because waiting is not an option here;
    // sent then stays short of the text's size.
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::close(fds[0]);
  const std::string link = text.substr(text.find('\n') + 1);
  // Our end is closed by now, which is how the tool learns that the text is complete. The count of
  // bytes the socket took decides which message the player gets.
  if (sent < text.size()) {
    log_.warnf("share: {} stopped reading, the text was not fully copied", tool->front());
    notify("The link could not be copied. Share this link: " + link);
  } else {
    log_.infof("share: copied to the clipboard with {}", tool->front());
    notify("Link copied to the clipboard: " + link);
  }
}

}  // namespace hollyfen
