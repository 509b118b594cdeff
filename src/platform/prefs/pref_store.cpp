#include "platform/prefs/pref_store.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hollyfen {

namespace fs = std::filesystem;

namespace {

// Long enough to wait out another process (`hollyfen prefs set` while the game runs) finishing
// its own transaction; a commit that still finds the file locked is retried next frame.
constexpr int kBusyTimeoutMs = 1000;
// The same wait when a store that could not be opened tries again at the end of a frame.
constexpr int kRetryBusyMs = 50;

// IF NOT EXISTS: the game and `hollyfen prefs` may both create a fresh file at once.
// The CHECK keeps rows readable by the loader even when the file is edited with other tools.
// NaN floats are stored as NULL because SQLite has no NaN.
constexpr const char* kCreateTable = R"sql(
CREATE TABLE IF NOT EXISTS prefs (
  key TEXT PRIMARY KEY NOT NULL,
  kind TEXT NOT NULL,
  value,
  CHECK ((kind = 'int' AND typeof(value) = 'integer'
              AND value BETWEEN -2147483648 AND 2147483647)
         OR (kind = 'float' AND typeof(value) IN ('real', 'null')))
) WITHOUT ROWID
)sql";

// Changes other processes (`hollyfen prefs set` while the game runs) ask the store's holder to
// make. kind is 'int' or 'float' with a value, 'delete' for one key, 'reset' for every key.
constexpr const char* kCreateRequests = R"sql(
CREATE TABLE IF NOT EXISTS prefs_requests (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  key TEXT,
  kind TEXT NOT NULL,
  value
)
)sql";

// Pauses between attempts to write a store that failed: short at first (a transient error),
// then long enough not to cost the game anything while a disk stays full.
constexpr std::chrono::milliseconds kFirstPause{50};
constexpr std::chrono::milliseconds kLongestPause{2000};
// How long closing keeps trying to save what is still pending.
constexpr std::chrono::milliseconds kCloseBudget{1500};

using ValueMap = std::map<std::string, std::variant<int, float>, std::less<>>;

struct StmtCloser {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

// Why a file could not be opened. `damaged` files are moved aside; the others (no permission,
// locked, disk errors) are left alone, since the file itself may be perfectly good.
struct OpenFailure {
  std::string message;
  bool damaged = false;
};

// Errors that say something about the machine (permissions, the disk, other processes), not
// about the file: such a file may be perfectly good and is never moved aside. Every other
// failure to open and read it as our store means the file is not one, whatever SQLite calls it
// ("file is not a database", "malformed database schema", "unknown function" in a flipped
// schema byte, a failed integrity check...).
bool is_environment_code(int code) {
  switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

OpenFailure failure_from(sqlite3* db, int code) {
  return {sqlite3_errmsg(db), !is_environment_code(code)};
}

Stmt prepare(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* raw = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Stmt(raw);
}

// Runs a statement that returns no rows the caller needs.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void bind_key(sqlite3_stmt* stmt, int index, std::string_view key) {
  sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string column_text(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// The whole file must pass SQLite's structural check before we trust a byte of it.
std::optional<OpenFailure> quick_check(sqlite3* db) {
  int code = 0;
  Stmt stmt = prepare(db, "PRAGMA quick_check", code);
  if (code != SQLITE_OK) return failure_from(db, code);
  code = sqlite3_step(stmt.get());
  if (code != SQLITE_ROW) return failure_from(db, code);
  std::string first = column_text(stmt.get(), 0);
  if (first != "ok") return OpenFailure{"integrity check failed: " + first, true};
  return std::nullopt;
}

std::optional<OpenFailure> load_rows(sqlite3* db, ValueMap& out) {
  int code = 0;
  Stmt stmt = prepare(db, "SELECT key, kind, value FROM prefs", code);
  // A prefs table without these columns is not one of ours: treat it as damage.
  if (code != SQLITE_OK) return OpenFailure{sqlite3_errmsg(db), true};
  while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::string key = column_text(stmt.get(), 0);
    const std::string kind = column_text(stmt.get(), 1);
    const int value_type = sqlite3_column_type(stmt.get(), 2);
    if (kind == "int" && value_type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt.get(), 2);
      if (v >= INT_MIN && v <= INT_MAX) {
        out.insert_or_assign(std::move(key), static_cast<int>(v));
        continue;
      }
    } else if (kind == "float" && value_type == SQLITE_FLOAT) {
      // Only a hand-edited file holds a double beyond float range; converting it is undefined.
      const double v = sqlite3_column_double(stmt.get(), 2);
      if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
        out.insert_or_assign(std::move(key), static_cast<float>(v));
        continue;
      }
    } else if (kind == "float" && value_type == SQLITE_NULL) {
      out.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    }
    return OpenFailure{"unreadable value for key \"" + key + "\"", true};
  }
  if (code != SQLITE_DONE) return failure_from(db, code);
  return std::nullopt;
}

struct Opened {
  sqlite3* db = nullptr;
  ValueMap values;
};

void close_without_checkpoint(sqlite3* db) {
  // A damaged file is evidence: closing must not write a checkpoint into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
}

std::string errno_text(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// What the file is before SQLite sees it. SQLite takes an empty file for an empty database and
// a folder for a file it cannot open; for us both mean the store is gone, and the player must
// hear it. A store we create is never empty (it is made whole under another name, then moved
// into place), so an empty one was cut short. An empty file beside a WAL is left to SQLite:
// the WAL may hold every commit.
std::optional<OpenFailure> check_file(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return OpenFailure{errno_text(errno), false};
  }
  if (!S_ISREG(st.st_mode)) return OpenFailure{"not a file", true};
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return OpenFailure{"cannot read it: " + errno_text(errno), false};
  char header[20] = {};
  const ssize_t got = ::read(fd, header, sizeof header);
  const int read_error = errno;
  ::close(fd);
  if (got < 0) return OpenFailure{"cannot read it: " + errno_text(read_error), false};
  if (got == 0) {
    struct stat wal {};
    const std::string wal_name = file.string() + "-wal";
    if (::stat(wal_name.c_str(), &wal) == 0 && wal.st_size > 0) return std::nullopt;
    return OpenFailure{"the file is empty", true};
  }
  if (got < static_cast<ssize_t>(sizeof header) ||
      std::memcmp(header, "SQLite format 3", 16) != 0) {
    return OpenFailure{"not a database (" + std::to_string(st.st_size) + " bytes)", true};
  }
  // The file format versions: a newer one than SQLite knows makes it open the file read-only
  // for good, which would leave the player's progress unsaved run after run.
  if (header[18] < 1 || header[18] > 2 || header[19] < 1 || header[19] > 2) {
    return OpenFailure{"unknown file format version", true};
  }
  return std::nullopt;
}

// Opens the file, checks it and loads every row. On failure nothing stays open. A writable
// open also makes sure the file is in WAL mode and has both tables.
// "file:/a%20b?immutable=1": SQLite then reads the file as it is, without the -shm file that a
// read-only folder or disk cannot give it (and without a WAL's latest commits, if one is left).
std::string immutable_uri(const fs::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += c;
    } else {
      uri += fmt::format("%{:02X}", byte);
    }
  }
  return uri + "?immutable=1";
}

std::variant<Opened, OpenFailure> open_database(const fs::path& file, Log& log, bool writable,
                                                bool immutable = false,
                                                int busy_ms = kBusyTimeoutMs) {
  if (auto failure = check_file(file)) return *failure;
  sqlite3* db = nullptr;
  int code =
      immutable ? sqlite3_open_v2(immutable_uri(file).c_str(), &db,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                : sqlite3_open_v2(file.c_str(), &db,
                                  writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
  if (code != SQLITE_OK) {
    OpenFailure failure{db ? sqlite3_errmsg(db) : sqlite3_errstr(code), !is_environment_code(code)};
    sqlite3_close_v2(db);
    return failure;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busy_ms);

  auto fail = [&](OpenFailure failure) -> std::variant<Opened, OpenFailure> {
    close_without_checkpoint(db);
    return failure;
  };

  if (auto failure = quick_check(db)) return fail(*failure);

  // Rows are read before anything is written, so a file that turns out not to be ours is moved
  // aside exactly as it was found.
  Opened opened;
  bool have_table = false;
  {
    Stmt stmt = prepare(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", code);
    if (code != SQLITE_OK) return fail(failure_from(db, code));
    code = sqlite3_step(stmt.get());
    if (code == SQLITE_ROW) {
      if (column_text(stmt.get(), 0) != "table") return fail({"prefs is not a table", true});
      have_table = true;
    } else if (code != SQLITE_DONE) {
      return fail(failure_from(db, code));
    }
  }
  if (have_table) {
    if (auto failure = load_rows(db, opened.values)) return fail(*failure);
  }
  if (!writable) {
    opened.db = db;
    return opened;
  }

  // WAL: a commit is one append to the log, and a process killed mid-commit leaves the last
  // committed state intact. synchronous=FULL syncs the log on every commit, so a commit also
  // survives power loss; it costs well under a millisecond here, and the game commits at most
  // once a frame and only when something changed.
  {
    Stmt stmt = prepare(db, "PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_OK) return fail(failure_from(db, code));
    code = sqlite3_step(stmt.get());
    if (code != SQLITE_ROW) return fail(failure_from(db, code));
    const std::string mode = column_text(stmt.get(), 0);
    if (mode != "wal") {
      log.warnf("Preferences at {}: journal mode is {}, not wal; commits stay atomic but slower",
                file.string(), mode);
    }
  }
  if ((code = exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
    return fail(failure_from(db, code));
  if (!have_table && (code = exec(db, kCreateTable)) != SQLITE_OK) {
    return fail(failure_from(db, code));
  }
  if ((code = exec(db, kCreateRequests)) != SQLITE_OK) return fail(failure_from(db, code));
  opened.db = db;
  return opened;
}

bool sync_path(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Makes a fresh store whole under another name, then moves it into place, so that no moment
// leaves an empty or half-made file at `file`. Returns an error message, empty on success.
std::string create_store(const fs::path& file) {
  const fs::path fresh = file.string() + ".new";
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    fs::remove(fresh.string() + suffix, ec);
  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string error;
  if (code != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (error.empty()) sqlite3_busy_timeout(db, kBusyTimeoutMs);
  for (const char* sql : {"PRAGMA journal_mode=WAL", kCreateTable, kCreateRequests}) {
    if (error.empty() && exec(db, sql) != SQLITE_OK) error = sqlite3_errmsg(db);
  }
  // Closing checkpoints the WAL into the file and removes it.
  if (sqlite3_close_v2(db) != SQLITE_OK && error.empty()) error = "cannot close the new file";
  if (error.empty() && !sync_path(fresh, O_RDONLY)) error = "cannot sync the new file";
  if (error.empty()) {
    fs::rename(fresh, file, ec);
    if (ec) error = ec.message();
  }
  if (!error.empty()) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      fs::remove(fresh.string() + suffix, ec);
    return error;
  }
  sync_path(file.parent_path(), O_RDONLY | O_DIRECTORY);
  return {};
}

// Takes the store's writer lock without waiting. -1 with `elsewhere` set when another process
// holds it; -1 without when no lock can be had at all (nothing can be written then either).
int take_lock(const fs::path& file, bool& elsewhere) {
  elsewhere = false;
  const std::string name = file.string() + ".lock";
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  // A read-only folder where no lock file was ever made: lock the folder itself.
  if (fd < 0) fd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string timestamp_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// SQLite's companion files. A stale WAL or hot journal next to a fresh database would be
// replayed into it, so they move with the damaged file and keep its name as their stem
// (the sqlite3 tool opens the moved file together with its WAL).
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool any_exists(const std::string& stem) {
  std::error_code ec;
  if (fs::exists(stem, ec)) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(stem + suffix, ec)) return true;
  }
  return false;
}

fs::path damaged_name(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + timestamp_now();
  std::string candidate = base;
  for (int n = 2; any_exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Moves the file and its companions; returns an error message, empty on success.
std::string move_aside(const fs::path& file, const fs::path& target) {
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) return ec.message();
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path from = file.string() + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, target.string() + suffix, ec);
    if (ec) return from.string() + ": " + ec.message();
  }
  return {};
}

bool same_value(const std::variant<int, float>& a, const std::variant<int, float>& b) {
  if (a.index() != b.index()) return false;
  if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
  // Bitwise, so NaN equals itself and -0.0 differs from 0.0: the file holds exactly what was set.
  const float fa = std::get<float>(a);
  const float fb = std::get<float>(b);
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what is compared
  return std::memcmp(&fa, &fb, sizeof fa) == 0;
}

std::string home_folder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return ".";
}

}  // namespace

std::string_view pref_type_name(PrefType type) {
  return type == PrefType::integer ? "int" : "float";
}

std::string format_pref_value(const PrefEntry& entry) {
  if (entry.type == PrefType::integer) return fmt::format("{}", entry.int_value);
  std::string text = fmt::format("{}", entry.float_value);
  // "1" would read back as an int; "inf" and "nan" already read as floats.
  if (text.find_first_of(".eEin") == std::string::npos) text += ".0";
  return text;
}

fs::path default_pref_path(const std::string& data_dir_option) {
  if (!data_dir_option.empty()) return fs::path(data_dir_option) / "prefs.sqlite";
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "hollyfen" / "prefs.sqlite";
  }
  return fs::path(home_folder()) / ".local" / "share" / "hollyfen" / "prefs.sqlite";
}

void PrefStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

PrefStore::PrefStore(Key, fs::path file, Log& log) : file_(std::move(file)), log_(log) {}

PrefStore::~PrefStore() {
  if (dirty() && mode_ != Mode::memory && !flush(kCloseBudget)) {
    log_.errorf("Preferences at {}: {} change(s) could not be saved before closing", file_.string(),
                changed_.size() + (cleared_ ? 1 : 0));
  }
  db_.reset();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::unique_ptr<PrefStore> PrefStore::in_memory(Log& log) {
  return std::make_unique<PrefStore>(Key(), fs::path(), log);
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& file, Log& log) {
  std::error_code ec;
  // Absolute, so that SQLite never reads the name as a "file:" URI with options.
  fs::path absolute = fs::absolute(file, ec);
  if (ec) absolute = file;
  auto store = std::make_unique<PrefStore>(Key(), absolute, log);
  store->attach();
  return store;
}

void PrefStore::say(const std::string& notice, const std::string& detail) {
  if (notice == notice_) return;
  notice_ = notice;
  log_.error(detail);
}

void PrefStore::attach() {
  mode_ = Mode::waiting;
  std::error_code ec;
  if (file_.has_parent_path()) {
    fs::create_directories(file_.parent_path(), ec);
    if (ec) {
      say("Progress cannot be saved: the save folder cannot be made (" + ec.message() +
              "). Play on; it is saved as soon as it can be.",
          "Preferences at " + file_.string() + " cannot be used (cannot create the folder: " +
              ec.message() + "); keeping changes in memory and trying again");
      return;
    }
  }
  bool elsewhere = false;
  lock_fd_ = take_lock(file_, elsewhere);
  if (elsewhere) {
    mode_ = Mode::shared;
    load_read_only();
    log_.infof("Preferences at {} are held by another process; changes are sent to it",
               file_.string());
    return;
  }
  open_for_writing(true);
  log_.debug("Preferences loaded from " + file_.string());
}

// Loads what the file holds without writing to it, with the requests still waiting applied.
bool PrefStore::load_read_only() {
  auto result = open_database(file_, log_, false);
  if (auto* failure = std::get_if<OpenFailure>(&result); failure && !failure->damaged) {
    result = open_database(file_, log_, false, true);
  }
  if (auto* opened = std::get_if<Opened>(&result)) {
    db_.reset(opened->db);
    values_ = std::move(opened->values);
    if (mode_ == Mode::shared) {
      // Seen as they will be once the holder applies them; nothing is marked changed.
      const long long before = applied_request_;
      apply_requests();
      changed_.clear();
      cleared_ = false;
      requests_done_ = false;
      applied_request_ = before;
    }
    db_.reset();
    return true;
  }
  return false;
}

bool PrefStore::open_for_writing(bool at_start) {
  std::error_code ec;
  const std::string name = file_.string();
  if (!at_start) {
    // The folder may have been out of reach when the store opened.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (lock_fd_ < 0) {
      bool elsewhere = false;
      lock_fd_ = take_lock(file_, elsewhere);
      // Another process took the store meanwhile: writing now would undo what it saves.
      if (elsewhere) return false;
    }
  }
  auto result = std::variant<Opened, OpenFailure>(OpenFailure{});
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!fs::exists(file_, ec) && !fs::is_symlink(file_, ec)) {
      // Leftovers of a store that is gone would be replayed into the new one.
      bool strays = false;
      for (const char* suffix : kCompanionSuffixes)
        strays = strays || fs::exists(name + suffix, ec);
      if (strays) {
        const fs::path target = damaged_name(file_);
        fs::create_directories(target.parent_path(), ec);
        std::string moved;
        for (const char* suffix : kCompanionSuffixes) {
          if (!fs::exists(name + suffix, ec)) continue;
          fs::rename(name + suffix, target.string() + suffix, ec);
          if (ec) moved = ec.message();
        }
        log_.warnf(
            "Preferences at {} were missing but their journal files were there; moved "
            "them to {}{}",
            name, target.string(), moved.empty() ? "" : " (" + moved + ")");
      }
      if (std::string error = create_store(file_); !error.empty()) {
        result = OpenFailure{"cannot create it: " + error, false};
        break;
      }
    }
    // A retry between frames must not stall the game while someone else holds the file.
    result = open_database(file_, log_, true, false, at_start ? kBusyTimeoutMs : kRetryBusyMs);
    auto* failure = std::get_if<OpenFailure>(&result);
    if (!failure || !failure->damaged || attempt == 1) break;
    const fs::path target = damaged_name(file_);
    if (std::string error = move_aside(file_, target); !error.empty()) {
      result = OpenFailure{"damaged (" + failure->message + ") and cannot be moved aside: " + error,
                           false};
      break;
    }
    log_.warnf(
        "Preferences at {} were damaged ({}); moved them to {} and started with empty "
        "preferences",
        name, failure->message, target.string());
    // Nothing of the damaged file is kept: what this run changed stays pending on top.
    if (at_start) values_.clear();
  }

  if (auto* failure = std::get_if<OpenFailure>(&result)) {
    failed_with_ = failure->message;
    if (at_start) {
      const bool loaded = load_read_only();
      say(loaded ? "Progress cannot be saved right now (" + failure->message +
                       "). Play on; it is saved as soon as it can be."
                 : "Saved progress cannot be read right now (" + failure->message +
                       "). Play on; it is saved as soon as it can be.",
          "Preferences at " + name + " cannot be used (" + failure->message + "); " +
              (loaded ? "loaded them read-only" : "started with empty preferences") +
              ", keeping changes in memory and trying again");
    }
    return false;
  }

  auto& opened = std::get<Opened>(result);
  if (at_start) {
    values_ = std::move(opened.values);
  } else {
    // What the file holds, with this run's changes on top.
    ValueMap merged = cleared_ ? ValueMap{} : std::move(opened.values);
    for (const std::string& key : changed_) {
      if (const Value* v = find(key)) {
        merged.insert_or_assign(key, *v);
      } else {
        merged.erase(key);
      }
    }
    values_ = std::move(merged);
  }
  db_.reset(opened.db);
  mode_ = Mode::writable;
  applied_request_ = 0;
  data_version_ = -1;
  apply_requests();
  if (!notice_.empty()) {
    notice_.clear();
    log_.info("Preferences at " + name + " can be saved again");
  }
  return true;
}

const PrefStore::Value* PrefStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PrefStore::get_int(std::string_view key, int fallback) const {
  const Value* value = find(key);
  if (!value) return fallback;
  if (const int* i = std::get_if<int>(value)) return *i;
  const float f = std::get<float>(*value);
  if (std::isnan(f)) return fallback;
  // 2^31 is exact in float; casting anything outside the int range would be undefined.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

float PrefStore::get_float(std::string_view key, float fallback) const {
  const Value* value = find(key);
  if (!value) return fallback;
  if (const float* f = std::get_if<float>(value)) return *f;
  return static_cast<float>(std::get<int>(*value));
}

bool PrefStore::has_key(std::string_view key) const { return find(key) != nullptr; }

void PrefStore::set_int(std::string_view key, int value) { set_value(key, value); }

void PrefStore::set_float(std::string_view key, float value) { set_value(key, value); }

void PrefStore::set_value(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (same_value(it->second, value)) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  changed_.emplace(key);
}

void PrefStore::delete_key(std::string_view key) {
  auto it = values_.find(key);
  // A key missing in memory is missing in the file too, or its deletion is already pending.
  if (it == values_.end()) return;
  values_.erase(it);
  changed_.emplace(key);
}

void PrefStore::delete_all() {
  // Always a delete of every row, even of rows another process added since we loaded.
  values_.clear();
  changed_.clear();
  cleared_ = true;
}

void PrefStore::discard_pending() {
  changed_.clear();
  cleared_ = false;
}

// Reads the requests other processes left since the last look and applies them, in order, as
// if this store's own code had made them; the commit that saves them deletes them.
void PrefStore::apply_requests() {
  if (!db_) return;
  sqlite3* db = db_.get();
  int code = 0;
  Stmt version = prepare(db, "PRAGMA data_version", code);
  if (code == SQLITE_OK && sqlite3_step(version.get()) == SQLITE_ROW) {
    const long long now = sqlite3_column_int64(version.get(), 0);
    // Only another connection's commit changes it: nothing new to read.
    if (now == data_version_) return;
    data_version_ = now;
  }
  Stmt stmt = prepare(
      db, "SELECT id, key, kind, value FROM prefs_requests WHERE id > ?1 ORDER BY id", code);
  if (code != SQLITE_OK) return;  // no such table yet: no requests
  sqlite3_bind_int64(stmt.get(), 1, applied_request_);
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    applied_request_ = sqlite3_column_int64(stmt.get(), 0);
    const std::string key = column_text(stmt.get(), 1);
    const std::string kind = column_text(stmt.get(), 2);
    if (kind == "reset") {
      delete_all();
    } else if (kind == "delete") {
      delete_key(key);
    } else if (kind == "int" && sqlite3_column_type(stmt.get(), 3) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt.get(), 3);
      if (v >= INT_MIN && v <= INT_MAX) set_int(key, static_cast<int>(v));
    } else if (kind == "float" && sqlite3_column_type(stmt.get(), 3) == SQLITE_FLOAT) {
      const double v = sqlite3_column_double(stmt.get(), 3);
      if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
        set_float(key, static_cast<float>(v));
      }
    } else if (kind == "float" && sqlite3_column_type(stmt.get(), 3) == SQLITE_NULL) {
      set_float(key, std::numeric_limits<float>::quiet_NaN());
    }
    requests_done_ = true;
  }
}

bool PrefStore::requests_pending() {
  if (sent_request_ == 0) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return true;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  int code = 0;
  bool pending = true;
  {
    Stmt stmt = prepare(db, "SELECT count(*) FROM prefs_requests WHERE id <= ?1", code);
    if (code == SQLITE_OK) {
      sqlite3_bind_int64(stmt.get(), 1, sent_request_);
      if (sqlite3_step(stmt.get()) == SQLITE_ROW) pending = sqlite3_column_int64(stmt.get(), 0) > 0;
    }
  }
  sqlite3_close_v2(db);
  return pending;
}

// A store another process holds: the changes become requests, in one transaction.
void PrefStore::send_requests() {
  sqlite3* db = nullptr;
  std::string error;
  int code = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (code != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  auto check = [&](int c) {
    if (c != SQLITE_OK && c != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db);
    return error.empty();
  };
  if (error.empty()) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    check(exec(db, kCreateRequests));
  }
  if (error.empty() && check(exec(db, "BEGIN IMMEDIATE"))) {
    Stmt insert =
        prepare(db, "INSERT INTO prefs_requests (key, kind, value) VALUES (?1, ?2, ?3)", code);
    check(code);
    auto send = [&](const std::string* key, const char* kind, const Value* value) {
      if (!error.empty()) return;
      sqlite3_reset(insert.get());
      sqlite3_clear_bindings(insert.get());
      if (key) bind_key(insert.get(), 1, *key);
      sqlite3_bind_text(insert.get(), 2, kind, -1, SQLITE_STATIC);
      if (value) {
        if (const int* i = std::get_if<int>(value)) {
          sqlite3_bind_int64(insert.get(), 3, *i);
        } else if (!std::isnan(std::get<float>(*value))) {
          sqlite3_bind_double(insert.get(), 3, std::get<float>(*value));
        }
      }
      check(sqlite3_step(insert.get()));
    };
    if (cleared_) send(nullptr, "reset", nullptr);
    for (const std::string& key : changed_) {
      const Value* value = find(key);
      if (!value) {
        send(&key, "delete", nullptr);
      } else {
        send(&key, std::holds_alternative<int>(*value) ? "int" : "float", value);
      }
    }
    if (error.empty()) {
      const long long last = sqlite3_last_insert_rowid(db);
      if (check(exec(db, "COMMIT"))) sent_request_ = last;
    }
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
  }
  sqlite3_close_v2(db);
  if (error.empty()) {
    changed_.clear();
    cleared_ = false;
    return;
  }
  if (error != last_commit_error_ && !quiet_) {
    log_.errorf("Could not send preference changes to {} ({}); keeping them to try again",
                file_.string(), error);
  }
  if (!quiet_) last_commit_error_ = error;
  failed_with_ = error;
}

void PrefStore::commit() {
  if (!dirty()) return;
  switch (mode_) {
    case Mode::memory:
      changed_.clear();
      cleared_ = false;
      return;
    case Mode::shared: send_requests(); return;
    case Mode::waiting:
      if (!open_for_writing(false)) return;
      write_commit();
      return;
    case Mode::writable: write_commit(); return;
  }
}

void PrefStore::end_frame() {
  if (mode_ == Mode::writable) apply_requests();
  if (!dirty()) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_attempt_) return;
  commit();
  if (dirty()) {
    pause_ = std::min(std::max(pause_ * 2, kFirstPause), kLongestPause);
    next_attempt_ = now + pause_;
  } else {
    pause_ = std::chrono::milliseconds(0);
  }
}

bool PrefStore::flush(std::chrono::milliseconds budget) {
  // Failed attempts inside the budget are not news; only the outcome is.
  quiet_ = true;
  const bool done = flush_quietly(budget);
  quiet_ = false;
  if (!done && !failed_with_.empty()) {
    log_.errorf("Could not save preferences to {} ({})", file_.string(), failed_with_);
  }
  return done;
}

bool PrefStore::flush_quietly(std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  auto pause = std::chrono::milliseconds(20);
  while (true) {
    if (mode_ == Mode::shared && !dirty() && sent_request_ != 0) {
      if (!requests_pending()) return true;
      // The holder may have quit: then whoever takes the lock applies what waits.
      bool elsewhere = false;
      const int fd = take_lock(file_, elsewhere);
      if (fd >= 0) {
        lock_fd_ = fd;
        mode_ = Mode::waiting;
        open_for_writing(false);
      }
    }
    commit();
    if (!dirty() && (mode_ != Mode::shared || !requests_pending())) return true;
    if (std::chrono::steady_clock::now() >= deadline) {
      // Sent requests are in the file: the holder, or the next to open it, applies them.
      return mode_ == Mode::shared && !dirty();
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(200));
  }
}

void PrefStore::write_commit() {
  sqlite3* db = db_.get();
  std::string error;
  auto check = [&](int code) {
    if (code != SQLITE_OK && code != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db);
    return error.empty();
  };

  // IMMEDIATE takes the write lock up front, so a locked file fails before any work is done.
  if (check(exec(db, "BEGIN IMMEDIATE"))) {
    if (cleared_) check(exec(db, "DELETE FROM prefs"));
    int code = 0;
    Stmt upsert =
        prepare(db,
                "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                code);
    check(code);
    Stmt erase = prepare(db, "DELETE FROM prefs WHERE key = ?1", code);
    check(code);
    for (const std::string& key : changed_) {
      if (!error.empty()) break;
      const Value* value = find(key);
      if (!value) {
        if (cleared_) continue;
        sqlite3_reset(erase.get());
        bind_key(erase.get(), 1, key);
        check(sqlite3_step(erase.get()));
        continue;
      }
      sqlite3_reset(upsert.get());
      bind_key(upsert.get(), 1, key);
      if (const int* i = std::get_if<int>(value)) {
        sqlite3_bind_text(upsert.get(), 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert.get(), 3, *i);
      } else {
        const float f = std::get<float>(*value);
        sqlite3_bind_text(upsert.get(), 2, "float", -1, SQLITE_STATIC);
        if (std::isnan(f)) {
          sqlite3_bind_null(upsert.get(), 3);
        } else {
          sqlite3_bind_double(upsert.get(), 3, f);
        }
      }
      check(sqlite3_step(upsert.get()));
    }
    if (requests_done_ && error.empty()) {
      Stmt done = prepare(db, "DELETE FROM prefs_requests WHERE id <= ?1", code);
      if (check(code)) {
        sqlite3_bind_int64(done.get(), 1, applied_request_);
        check(sqlite3_step(done.get()));
      }
    }
    if (error.empty()) check(exec(db, "COMMIT"));
  }

  if (error.empty()) {
    changed_.clear();
    cleared_ = false;
    requests_done_ = false;
    if (!last_commit_error_.empty()) {
      log_.info("Preferences saved to " + file_.string() + " again");
      last_commit_error_.clear();
    }
    return;
  }
  if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
  if (error != last_commit_error_ && !quiet_) {
    log_.errorf("Could not save preferences to {} ({}); keeping the changes to try again",
                file_.string(), error);
  }
  if (!quiet_) last_commit_error_ = error;
  failed_with_ = error;
}

namespace {

PrefEntry make_entry(const std::string& key, const std::variant<int, float>& value) {
  PrefEntry entry;
  entry.key = key;
  if (const int* i = std::get_if<int>(&value)) {
    entry.type = PrefType::integer;
    entry.int_value = *i;
  } else {
    entry.type = PrefType::real;
    entry.float_value = std::get<float>(value);
  }
  return entry;
}

}  // namespace

std::optional<PrefEntry> PrefStore::entry(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return make_entry(it->first, it->second);
}

std::vector<PrefEntry> PrefStore::entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(make_entry(key, value));
  return out;
}

}  // namespace hollyfen
