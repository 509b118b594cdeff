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
  // Opens or creates the store file (and its parent folders). A damaged file is moved aside to
  // `<file>.damaged-<timestamp>` (its -wal, -shm and -journal files with it), a warning naming both
  // paths is logged, and the store starts empty. When the file cannot be used at all (no permission,
  // locked for too long, the move fails) the error is logged and the store keeps its values in
  // memory only; persistent() tells. Never returns null. `log` must outlive the store.
  [[nodiscard]] static std::unique_ptr<PrefStore> open(const std::filesystem::path& file, Log& log);
  // A store that never touches the disk, for tests and headless runs.
  [[nodiscard]] static std::unique_ptr<PrefStore> in_memory(Log& log);

  // Only open() and in_memory() can make the key that builds a store.
  class Key {
    friend class PrefStore;
    Key() = default;
  };
  PrefStore(Key, std::filesystem::path file, Log& log);
  // Commits what is still pending, so values written after the last frame's commit survive.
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
  // nothing changed. On an SQLite error the transaction is rolled back, the error is logged
  // (once per run of failures) and the changes stay pending for the next commit.
  void commit();
  // True while changes wait for a successful commit.
  [[nodiscard]] bool dirty() const { return cleared_ || !changed_.empty(); }
  // True when commits reach a file; false for in_memory() and for a file that could not be used.
  [[nodiscard]] bool persistent() const { return db_ != nullptr; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  // One key with its type and value; nullopt when missing.
  [[nodiscard]] std::optional<PrefEntry> entry(std::string_view key) const;
  // Every key with its type and value, sorted by key (byte order).
  [[nodiscard]] std::vector<PrefEntry> entries() const;

 private:
  using Value = std::variant<int, float>;
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };

  void set_value(std::string_view key, Value value);
  [[nodiscard]] const Value* find(std::string_view key) const;

  std::filesystem::path file_;
  Log& log_;
  std::unique_ptr<sqlite3, DbCloser> db_;
  std::map<std::string, Value, std::less<>> values_;
  // Keys written or deleted since the last commit; a key not in values_ is deleted at commit.
  std::set<std::string, std::less<>> changed_;
  // delete_all() since the last commit: the commit deletes every row first.
  bool cleared_ = false;
  // The error of the last failed commit, so a lasting failure is logged once, not every frame.
  std::string last_commit_error_;
};

}  // namespace hollyfen
