#pragma once
// The preference store: the flat set of named int and float values the game keeps from one run
// to the next. Reads and writes go to an in-memory map loaded at open, so the game sees its own
// writes at once; commit() writes what changed since the last commit to SQLite in one
// transaction. The runtime commits at the end of every frame that changed something and at
// exit, so a crash loses at most the frame in progress.
//
// Types: a value keeps the type it was written with. Reading an int key as a float gives the
// int converted; reading a float key as an int truncates towards zero, saturating at the int
// limits, and a NaN reads as the fallback. Writing a key with the other type replaces its type.
//
// Not thread-safe: the store belongs to the main loop.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/log/log.h"

struct sqlite3;

namespace hollyfen {

enum class PrefType { integer, real };

// "int" or "float", the names `hollyfen prefs list` prints.
[[nodiscard]] std::string_view pref_type_name(PrefType type);

struct PrefEntry {
  std::string key;
  PrefType type = PrefType::integer;
  int int_value = 0;         // meaningful when type is integer
  float float_value = 0.0f;  // meaningful when type is real

  bool operator==(const PrefEntry&) const = default;
};

// The value as text that reads back as the same value and type: ints as decimal, floats in the
// shortest form that round-trips, always with a '.' or exponent ("1.0", "0.2", "1e-07", "inf").
[[nodiscard]] std::string format_pref_value(const PrefEntry& entry);

// Where the store lives: `<data_dir_option>/prefs.sqlite` when the option is given, else
// `$XDG_DATA_HOME/hollyfen/prefs.sqlite` (only an absolute XDG_DATA_HOME counts), else
// `~/.local/share/hollyfen/prefs.sqlite`.
[[nodiscard]] std::filesystem::path default_pref_path(const std::string& data_dir_option);

class PrefStore {
 public:
  // Opens or creates the store file (and its parent folders) and loads every value.
  //
  // One process writes a store: the first to open it holds its lock (`<file>.lock`) until it
  // closes. A store opened while another process holds the lock is shared(): it reads the
  // file, and its commits become requests that the holder applies at the end of its next
  // frame (or whoever opens the store next, if the holder quits first). `hollyfen prefs set`
  // goes through the running game this way; a second game is told to close (see shared()).
  //
  // A file that cannot be opened as a store of ours (not a database, torn, a schema SQLite
  // rejects, a folder in its place, cut short) is moved aside to `<file>.damaged-<timestamp>`
  // with its -wal, -shm and -journal files, a warning naming both paths is logged, and the
  // store starts empty. A file that is fine but cannot be written now (read-only, full disk,
  // an I/O error, locked) is loaded read-only when it can be read; the store then keeps every
  // change in memory and keeps trying, with growing pauses, until a commit reaches the file.
  // notice() then says so in one line for the player. Never returns null. `log` must outlive
  // the store.
  [[nodiscard]] static std::unique_ptr<PrefStore> open(const std::filesystem::path& file, Log& log);
  // A store that never touches the disk, for tests and headless runs.
  [[nodiscard]] static std::unique_ptr<PrefStore> in_memory(Log& log);

  // Only open() and in_memory() can make the key that builds a store.
  class Key {
    friend class PrefStore;
    Key() = default;
  };
  PrefStore(Key, std::filesystem::path file, Log& log);
  // Commits what is still pending, trying for a moment if the file is busy, so values written
  // after the last frame's commit survive.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  [[nodiscard]] int get_int(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float get_float(std::string_view key, float fallback = 0.0f) const;
  [[nodiscard]] bool has_key(std::string_view key) const;
  // Writing the value and type a key already holds changes nothing and commits nothing.
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  void delete_key(std::string_view key);
  void delete_all();

  // Writes every change since the last successful commit in one transaction; does nothing when
  // nothing changed. On an error the transaction is rolled back, the error is logged (once per
  // run of failures) and the changes stay pending for the next commit. A store that could not
  // be written tries to open the file for writing again first.
  void commit();
  // The end of a frame: applies requests other processes left for this store, then commits
  // when something changed, pausing between failed attempts (50 ms doubling to 2 s).
  void end_frame();
  // Commits, trying again until `budget` has passed; true when nothing is left pending. A
  // shared store also waits for the holder to apply its requests (they are kept either way).
  bool flush(std::chrono::milliseconds budget);
  // Forgets the pending changes, so closing does not save what a caller reported as not saved.
  void discard_pending();

  // True while changes wait for a successful commit.
  [[nodiscard]] bool dirty() const { return cleared_ || !changed_.empty() || requests_done_; }
  // True when commits reach the file now.
  [[nodiscard]] bool persistent() const { return mode_ == Mode::writable || mode_ == Mode::shared; }
  // True when another process holds the store: commits go to it as requests.
  [[nodiscard]] bool shared() const { return mode_ == Mode::shared; }
  // What the player should know about the store, in one line; empty while all is well.
  [[nodiscard]] const std::string& notice() const { return notice_; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  // One key with its type and value; nullopt when missing.
  [[nodiscard]] std::optional<PrefEntry> entry(std::string_view key) const;
  // Every key with its type and value, sorted by key (byte order).
  [[nodiscard]] std::vector<PrefEntry> entries() const;

 private:
  using Value = std::variant<int, float>;
  using ValueMap = std::map<std::string, Value, std::less<>>;
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  // in_memory; the file is ours and open for writing; it is ours but cannot be written now
  // (loaded read-only, or not at all); another process holds it.
  enum class Mode { memory, writable, waiting, shared };

  void set_value(std::string_view key, Value value);
  [[nodiscard]] const Value* find(std::string_view key) const;
  void attach();
  bool open_for_writing(bool at_start);
  bool load_read_only();
  void write_commit();
  void send_requests();
  void apply_requests();
  [[nodiscard]] bool requests_pending();
  void say(const std::string& notice, const std::string& detail);
  bool flush_quietly(std::chrono::milliseconds budget);

  std::filesystem::path file_;
  Log& log_;
  Mode mode_ = Mode::memory;
  std::unique_ptr<sqlite3, DbCloser> db_;
  int lock_fd_ = -1;
  ValueMap values_;
  // Keys written or deleted since the last commit; a key not in values_ is deleted at commit.
  std::set<std::string, std::less<>> changed_;
  // delete_all() since the last commit: the commit deletes every row first.
  bool cleared_ = false;
  // The error of the last failed commit, so a lasting failure is logged once, not every frame.
  std::string last_commit_error_;
  // The error of the latest failed attempt, and whether attempts log it (not inside flush()).
  std::string failed_with_;
  bool quiet_ = false;
  std::string notice_;
  // Requests of other processes applied to values_ and deleted at the next commit.
  long long applied_request_ = 0;
  bool requests_done_ = false;
  long long data_version_ = -1;
  // Requests this shared store sent, waiting for the holder.
  long long sent_request_ = 0;
  std::chrono::steady_clock::time_point next_attempt_{};
  std::chrono::milliseconds pause_{0};
};

}  // namespace hollyfen
