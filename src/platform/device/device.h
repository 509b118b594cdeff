#pragma once
// What the game asks of the device it runs on: network reachability, screen size, the local
// date, opening store pages, the share sheet, quitting and keeping the screen awake.
//
// Headless runs and tests keep everything in memory (opened URLs and shares are recorded). The
// desktop client turns the launcher on: accepted URLs then go to `xdg-open` and shared text to
// the clipboard, each started as a child process with an argument vector, never through a shell.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace hollyfen {

class Log;

enum class Reachability { not_reachable, carrier_data, local_network };

struct Date {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const Date&, const Date&) = default;
};

struct SharedText {
  std::string subject;
  std::string text;
  friend bool operator==(const SharedText&, const SharedText&) = default;
};

class Device {
 public:
  // Starts online on a local network, 1920×1080, dated today (local time), launcher off.
  explicit Device(Log& log);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // --- Reachability: carrier data and local network both count as online.
  [[nodiscard]] Reachability reachability() const { return reachability_; }
  void set_reachability(Reachability r) { reachability_ = r; }
  [[nodiscard]] bool online() const { return reachability_ != Reachability::not_reachable; }

  // --- Screen size in pixels; the client reports window resizes here. Sizes below 1 are
  // refused (logged) and the old size stays.
  [[nodiscard]] int screen_width() const { return screen_width_; }
  [[nodiscard]] int screen_height() const { return screen_height_; }
  void set_screen_size(int width, int height);

  // --- Local date. The clock is settable (`--date`) and does not tick by itself: a run that
  // crosses midnight keeps the date it started with.
  // Returns false (and keeps the old date) for a day that is not on the calendar.
  bool set_date(int year, int month, int day);
  bool set_date(const Date& date) { return set_date(date.year, date.month, date.day); }
  [[nodiscard]] Date date() const { return date_; }
  [[nodiscard]] int year() const { return date_.year; }
  [[nodiscard]] int month() const { return date_.month; }
  [[nodiscard]] int day() const { return date_.day; }
  // 1 on January 1st, 365 or 366 on December 31st.
  [[nodiscard]] int day_of_year() const { return day_of_year(date_); }

  // Strict "YYYY-MM-DD" (years 0001..9999); nothing else, and only days that exist.
  [[nodiscard]] static std::optional<Date> parse_date(std::string_view text);
  [[nodiscard]] static bool is_leap_year(int year);
  [[nodiscard]] static bool is_valid_date(int year, int month, int day);
  [[nodiscard]] static int day_of_year(const Date& date);

  // --- Open a URL. Only "market:" and "https:" URLs with something after the scheme are
  // accepted; a URL holding a space or a control character is refused. Returns whether it was
  // accepted. An accepted URL is logged and recorded; with the launcher on it is also handed
  // to the launcher program (a failure to start it is logged as a warning).
  bool open_url(std::string_view url);
  [[nodiscard]] const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  [[nodiscard]] static bool is_openable_url(std::string_view url);

  // --- Share sheet: recorded and logged; with the launcher on, "subject\ntext" goes to the
  // first clipboard tool found on the search path.
  void share(std::string subject, std::string text);
  [[nodiscard]] const std::vector<SharedText>& shares() const { return shares_; }

  // --- A short message for the player, shown by the client for a few seconds: what became of
  // a store page or a shared link on a desktop (no browser, no clipboard tool). Each call
  // counts, so the same text twice is shown twice.
  void notify(std::string text);
  [[nodiscard]] const std::string& notice() const { return notice_; }
  [[nodiscard]] int notice_count() const { return notice_count_; }

  // --- Quit and screen sleep.
  void request_quit() { quit_requested_ = true; }
  [[nodiscard]] bool quit_requested() const { return quit_requested_; }
  void set_sleep_timeout_never() { sleep_timeout_never_ = true; }
  [[nodiscard]] bool sleep_timeout_never() const { return sleep_timeout_never_; }

  // --- Launcher (desktop client). Off by default so tests and headless runs start nothing.
  void set_launcher_enabled(bool enabled) { launcher_enabled_ = enabled; }
  [[nodiscard]] bool launcher_enabled() const { return launcher_enabled_; }
  // The program that opens URLs: a name looked up on the search path, or a path with a '/'.
  void set_url_launcher(std::string program) { url_launcher_ = std::move(program); }
  // Clipboard tools in order of preference, each an argument vector whose first entry is the
  // program. Default: wl-copy first under Wayland, else xclip first.
  void set_clipboard_tools(std::vector<std::vector<std::string>> tools) {
    clipboard_tools_ = std::move(tools);
  }
  // Colon-separated directories to look programs up in; defaults to $PATH at construction.
  // Empty entries are skipped rather than meaning the current directory.
  void set_search_path(std::string path) { search_path_ = std::move(path); }
  [[nodiscard]] std::optional<std::string> find_program(std::string_view name) const;

  // Children started by the launcher are reaped without blocking here (also before every new
  // launch); the runtime may call it once a frame. Returns how many are still running.
  size_t reap_children();

 private:
  std::optional<pid_t> spawn(const std::string& path, const std::vector<std::string>& args,
                             int stdin_fd);
  void launch_url(const std::string& url);
  void copy_to_clipboard(const std::string& text);

  std::string notice_;
  int notice_count_ = 0;
  Log& log_;
  Reachability reachability_ = Reachability::local_network;
  int screen_width_ = 1920;
  int screen_height_ = 1080;
  Date date_;
  std::vector<std::string> opened_urls_;
  std::vector<SharedText> shares_;
  bool quit_requested_ = false;
  bool sleep_timeout_never_ = false;

  bool launcher_enabled_ = false;
  std::string url_launcher_ = "xdg-open";
  std::vector<std::vector<std::string>> clipboard_tools_;
  std::string search_path_;
  std::vector<pid_t> children_;
};

}  // namespace hollyfen
