#include "platform/prefs/pref_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace hollyfen {

namespace fs = std::filesystem;

namespace {

// Long enough to wait out another process (`hollyfen prefs set` while the game runs) finishing
// its own transaction; a commit that still finds the file locked is retried next frame.
constexpr int kBusyTimeoutMs = 1000;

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

bool is_damage_code(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenFailure failure_from(sqlite3* db, int code) {
  return {sqlite3_errmsg(db), is_damage_code(code)};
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

// Opens the file, checks it and loads every row. On failure nothing stays open.
std::variant<Opened, OpenFailure> open_database(const fs::path& file, Log& log) {
  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    OpenFailure failure{db ? sqlite3_errmsg(db) : sqlite3_errstr(code), false};
    sqlite3_close_v2(db);
    return failure;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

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
  opened.db = db;
  return opened;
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

PrefStore::~PrefStore() { commit(); }

std::unique_ptr<PrefStore> PrefStore::in_memory(Log& log) {
  return std::make_unique<PrefStore>(Key(), fs::path(), log);
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& file, Log& log) {
  std::error_code ec;
  // Absolute, so that SQLite never reads the name as a "file:" URI with options.
  fs::path absolute = fs::absolute(file, ec);
  if (ec) absolute = file;
  auto store = std::make_unique<PrefStore>(Key(), absolute, log);
  const std::string name = absolute.string();
  auto keep_in_memory = [&](const std::string& why) {
    log.errorf("Preferences at {} cannot be used ({}); this run keeps them in memory only", name,
               why);
    return std::move(store);
  };

  if (absolute.has_parent_path()) {
    fs::create_directories(absolute.parent_path(), ec);
    if (ec) return keep_in_memory("cannot create the folder: " + ec.message());
  }

  auto result = open_database(absolute, log);
  if (auto* failure = std::get_if<OpenFailure>(&result)) {
    if (!failure->damaged) return keep_in_memory(failure->message);
    const fs::path target = damaged_name(absolute);
    if (std::string error = move_aside(absolute, target); !error.empty()) {
      return keep_in_memory("damaged (" + failure->message +
                            ") and cannot be moved aside: " + error);
    }
    log.warnf(
        "Preferences at {} were damaged ({}); moved them to {} and started with empty "
        "preferences",
        name, failure->message, target.string());
    result = open_database(absolute, log);
    if (auto* again = std::get_if<OpenFailure>(&result)) return keep_in_memory(again->message);
  }
  auto& opened = std::get<Opened>(result);
  store->db_.reset(opened.db);
  store->values_ = std::move(opened.values);
  log.debug("Preferences loaded from " + name);
  return store;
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

void PrefStore::commit() {
  if (!dirty()) return;
  if (!db_) {
    changed_.clear();
    cleared_ = false;
    return;
  }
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
    if (error.empty()) check(exec(db, "COMMIT"));
  }

  if (error.empty()) {
    changed_.clear();
    cleared_ = false;
    if (!last_commit_error_.empty()) {
      log_.info("Preferences saved to " + file_.string() + " again");
      last_commit_error_.clear();
    }
    return;
  }
  if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
  if (error != last_commit_error_) {
    log_.errorf("Could not save preferences to {} ({}); keeping the changes to try again",
                file_.string(), error);
  }
  last_commit_error_ = error;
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
