/*
 * Drives PrefStore against real files in a temporary folder and checks values, commits, recovery
 * and messages. Tests write through a store, let it go out of scope so that pending changes are
 * committed, then read back through a new store or through a raw SQLite connection that bypasses
 * the store. The raw connection also plays the other process: it holds locks, alters rows and
 * builds broken databases. The damage cases share one test body, each supplying a function that
 * spoils the file first. Log lines collect in the fixture, so tests that count messages clear the
 * log after their preparation. The last tests cover the path and text helpers without a store.
 */
#include "platform/prefs/pref_store.h"

#include <cfloat>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_folder.h"

namespace hollyfen {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A second connection to the store's file, to look at what is really on disk.
class RawDb {
 public:
  // Creates the file when it is missing, which lets the damage cases build a database from
  // nothing. SQLite normally hands back a handle even when opening fails, so the error text can be
  // read from it and the destructor still has to close it.
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
    // Waits up to two seconds for a lock held by someone else instead of failing at once with a
    // busy error.
    sqlite3_busy_timeout(db_, 2000);
  }
  ~RawDb() { sqlite3_close_v2(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs one or several statements separated by semicolons. A failure is recorded against the test
  // but does not stop it, so later checks still run.
  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
  }
  // The first column of the first row, as text; nullopt when there is no row.
  std::optional<std::string> query(const std::string& sql, const std::string& param = {}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return std::nullopt;
    }
    // Plain queries have no placeholder and skip the binding. The length is passed explicitly, so
    // a key with a NUL inside is bound whole, and an empty key is bound as empty text, not as SQL
    // NULL.
    if (sqlite3_bind_parameter_count(stmt) > 0) {
      sqlite3_bind_text(stmt, 1, param.data(), static_cast<int>(param.size()), SQLITE_TRANSIENT);
    }
    std::optional<std::string> out;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // The byte count is asked for after the text, so it measures the UTF-8 form just produced.
      // SQL NULL comes back as an empty string, which stays distinct from nullopt for no row.
      out = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))) : "";
    }
    // Finalizing also ends the read, so this connection does not sit on an old snapshot between
    // queries.
    sqlite3_finalize(stmt);
    return out;
  }
  // No row, or a query that could not be prepared, gives -1. Text that is not a number makes stoll
  // throw, which fails the test.
  long long query_int(const std::string& sql) { return std::stoll(query(sql).value_or("-1")); }

 private:
  sqlite3* db_ = nullptr;
};

void write_file(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file that cannot be opened reads as an empty string, so a test that needs the file to be there
// must check that separately.
std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Warnings and errors only: the store also logs where it loaded from, at debug level.
std::vector<LogLine> problems(const Log& log) {
  std::vector<LogLine> out;
  for (const LogLine& line : log.lines()) {
    if (line.level == LogLevel::warn || line.level == LogLevel::error) out.push_back(line);
  }
  return out;
}

// Counts one entry per moved store: the -wal and -shm companions that travel with a database are
// skipped. The order of the result is whatever the directory yields, so callers index it only
// after checking that it holds one entry.
std::vector<fs::path> damaged_files(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& item : fs::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      out.push_back(item.path());
    }
  }
  return out;
}

// The file path is built from the folder during member initialization, so dir has to stay declared
// before file.
class PrefStoreTest : public ::testing::Test {
 protected:
  // Each call makes an independent store on the same file. Used as a temporary, it is destroyed at
  // the end of the statement, which commits whatever was set on it.
  std::unique_ptr<PrefStore> open() { return PrefStore::open(file, log); }

  TempFolder dir;
  fs::path file = dir / "prefs.sqlite";
  // Although the level is off, lines(), count() and contains() still see what was logged, and the
  // tests depend on that.
  Log log{LogLevel::off};
};

TEST_F(PrefStoreTest, ValuesSurviveReopenWithTheirTypes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  {
    auto store = open();
    ASSERT_TRUE(store->persistent());
    store->set_int("Level", 7);
    store->set_int("TotalCoins", INT_MIN);
    store->set_int("SavedLevel", INT_MAX);
    store->set_float("MusicOnPref", 0.2f);
    // The smallest subnormal float: it would turn into zero if any step on the way to disk and
    // back rounded it or kept too few digits.
    store->set_float("Tiny", FLT_TRUE_MIN);
    store->set_float("Huge", -FLT_MAX);
    store->set_float("Inf", inf);
    store->set_float("NegZero", -0.0f);
    store->set_float("NaN", nan);
    store->commit();
    EXPECT_FALSE(store->dirty());
  }
  auto store = open();
  // The entries come back sorted by key in byte order, so uppercase letters precede lowercase
  // ones: "NaN" sorts before "NegZero" because 'a' is less than 'e'. That puts NaN at index 4,
  // between MusicOnPref and NegZero.
  const std::vector<PrefEntry> expected = {
      {"Huge", PrefType::real, 0, -FLT_MAX},     {"Inf", PrefType::real, 0, inf},
      {"Level", PrefType::integer, 7, 0.0f},     {"MusicOnPref", PrefType::real, 0, 0.2f},
      {"NegZero", PrefType::real, 0, -0.0f},     {"SavedLevel", PrefType::integer, INT_MAX, 0.0f},
      {"Tiny", PrefType::real, 0, FLT_TRUE_MIN}, {"TotalCoins", PrefType::integer, INT_MIN, 0.0f},
  };
  std::vector<PrefEntry> entries = store->entries();
  ASSERT_EQ(entries.size(), expected.size() + 1);
  // NaN never compares equal, so it is checked on its own.
  ASSERT_EQ(entries[4].key, "NaN");
  EXPECT_EQ(entries[4].type, PrefType::real);
  EXPECT_TRUE(std::isnan(entries[4].float_value));
  // With NaN removed, the remaining entries can be compared as a whole. Left in, it would make the
  // two lists differ even when everything was stored correctly.
  entries.erase(entries.begin() + 4);
  EXPECT_EQ(entries, expected);
  // -0.0f equals 0.0f, so the list comparison above cannot notice a lost sign.
  EXPECT_TRUE(std::signbit(store->get_float("NegZero")));
  EXPECT_TRUE(problems(log).empty());
}

TEST_F(PrefStoreTest, MissingKeysReadAsZeroOrTheFallback) {
  auto store = open();
  EXPECT_EQ(store->get_int("Level"), 0);
  EXPECT_EQ(store->get_float("MusicOnPref"), 0.0f);
  // The same key was just read without a fallback and gave 0. Getting 5 now shows that reading a
  // missing key does not store anything.
  EXPECT_EQ(store->get_int("Level", 5), 5);
  EXPECT_EQ(store->get_float("MusicOnPref", 0.5f), 0.5f);
  EXPECT_FALSE(store->has_key("NextDay"));
  EXPECT_FALSE(store->entry("NextDay").has_value());
  store->set_int("NextDay", 0);
  EXPECT_TRUE(store->has_key("NextDay")) << "a stored 0 is a key like any other";
  EXPECT_FALSE(store->has_key("nextday")) << "keys are case-sensitive";
}

TEST_F(PrefStoreTest, ReadingAcrossTypesConvertsOrTruncates) {
  struct Case {
    float stored;
    int as_int;
  };
  // A float is cut toward zero, so -2.9 gives -2 and not -3. Values beyond the int range clamp to
  // the nearest limit: 3e9 is above 2147483647 and gives INT_MAX. A bare C++ cast would be
  // undefined there.
  const Case cases[] = {
      {2.9f, 2},
      {-2.9f, -2},
      {0.2f, 0},
      {3e9f, INT_MAX},
      {-3e9f, INT_MIN},
      {std::numeric_limits<float>::infinity(), INT_MAX},
      {std::numeric_limits<float>::quiet_NaN(), 42},  // NaN has no int: the fallback
  };
  auto store = PrefStore::in_memory(log);
  for (const Case& c : cases) {
    store->set_float("k", c.stored);
    EXPECT_EQ(store->get_int("k", 42), c.as_int) << "stored " << c.stored;
  }
  store->set_int("k", 7);
  EXPECT_EQ(store->get_float("k"), 7.0f);
  EXPECT_EQ(store->entry("k")->type, PrefType::integer) << "a write replaces the type";
  store->set_int("big", INT_MAX);
  // A float has 24 significant bits, so 2147483647 cannot be held exactly and rounds up to
  // 2147483648.
  EXPECT_EQ(store->get_float("big"), 2147483648.0f);
}

TEST_F(PrefStoreTest, ReadsSeeWritesAtOnceAndOtherProcessesAfterCommit) {
  auto store = open();
  store->set_int("Level", 3);
  store->set_float("MusicOnPref", 0.7f);
  EXPECT_EQ(store->get_int("Level"), 3);
  EXPECT_EQ(store->get_float("MusicOnPref"), 0.7f);
  EXPECT_TRUE(store->dirty());
  // This second store reads the file itself, standing in for another process. It has nothing
  // pending, so closing it changes nothing.
  EXPECT_FALSE(open()->has_key("Level")) << "nothing reaches the file before commit";
  store->commit();
  auto other = open();
  EXPECT_EQ(other->get_int("Level"), 3);
  EXPECT_EQ(other->get_float("MusicOnPref"), 0.7f);
}

TEST_F(PrefStoreTest, PendingChangesAreCommittedWhenTheStoreCloses) {
  // No commit is called: the temporary store is destroyed at the semicolon, and its destructor has
  // to write the value before the next line opens the file.
  open()->set_int("TotalCoins", 120);
  EXPECT_EQ(open()->get_int("TotalCoins"), 120);
}

TEST_F(PrefStoreTest, DeleteAllLeavesAnEmptyFile) {
  {
    auto store = open();
    store->set_int("Level", 4);
    store->set_float("MusicOnPref", 0.2f);
    store->commit();
    // A row this store never loaded, as written by `hollyfen prefs set` while the game runs.
    RawDb(file).exec("INSERT INTO prefs VALUES ('Shirt3', 'int', 1)");
    // The reset must clear the whole table, not just delete the keys this store knows, or the
    // Shirt3 row inserted from outside would survive the commit.
    store->delete_all();
    EXPECT_FALSE(store->has_key("Level"));
    EXPECT_TRUE(store->entries().empty());
    store->commit();
  }
  EXPECT_TRUE(open()->entries().empty());
  EXPECT_EQ(RawDb(file).query_int("SELECT count(*) FROM prefs"), 0);

  {
    // A reset followed by a write in the same frame keeps only the write.
    auto store = open();
    store->set_int("Level", 9);
    store->commit();
    // Within one commit the clearing has to take effect before the later write. In the opposite
    // order FirstAtMenu would be wiped along with Level.
    store->delete_all();
    store->set_int("FirstAtMenu", 1);
    store->commit();
  }
  auto store = open();
  ASSERT_EQ(store->entries().size(), 1u);
  EXPECT_EQ(store->get_int("FirstAtMenu"), 1);
}

TEST_F(PrefStoreTest, DeleteKeyRemovesOnlyThatKey) {
  {
    auto store = open();
    store->set_int("a", 1);
    store->set_int("b", 2);
    store->set_int("c", 3);
    store->commit();
    store->delete_key("a");
    // Deleting b and then setting it before the commit must leave the later write standing, with
    // its new type: b goes from the integer 2 to the float 2.5.
    store->delete_key("b");
    store->set_float("b", 2.5f);
    // Deleting a key that does not exist is harmless and must not make the commit fail.
    store->delete_key("never-there");
    EXPECT_FALSE(store->has_key("a"));
    store->commit();
  }
  auto store = open();
  EXPECT_FALSE(store->has_key("a"));
  EXPECT_EQ(store->get_float("b"), 2.5f);
  EXPECT_EQ(store->get_int("c"), 3);
}

TEST_F(PrefStoreTest, CommitWritesOnlyChangedKeysInOneTransaction) {
  auto store = open();
  for (int i = 0; i < 10; ++i) store->set_int("key" + std::to_string(i), i);
  store->commit();

  RawDb raw(file);
  const long long page_size = raw.query_int("PRAGMA page_size");
  const auto wal_size = [&] { return fs::file_size(file.string() + "-wal"); };
  // data_version moves whenever another connection commits.
  const auto version = [&] { return raw.query_int("PRAGMA data_version"); };

  // Another writer changes key1 behind the store's back; the store must not write it back.
  raw.exec("UPDATE prefs SET value = 99 WHERE key = 'key1'");
  const long long v0 = version();
  // Measured after the raw UPDATE, because that appended to the WAL too. A WAL frame is a 24-byte
  // header plus one page, so with 4096-byte pages the later commit should add 4120 bytes, where
  // eight separate transactions would add 32960.
  const auto wal0 = wal_size();

  store->commit();
  store->set_int("key0", 0);  // the value it already holds
  EXPECT_FALSE(store->dirty());
  store->commit();
  EXPECT_EQ(version(), v0) << "a commit with nothing changed must not touch the file";

  // Starts at 2 so that key0 and key1 stay unchanged in this store. A commit that rewrote every
  // key would put key1 back to 1 and overwrite the 99.
  for (int i = 2; i < 10; ++i) store->set_int("key" + std::to_string(i), i * 10);
  store->commit();
  EXPECT_NE(version(), v0);
  // Eight rows on one page: one transaction appends that page once. One transaction per key
  // would append it eight times.
  EXPECT_EQ(wal_size() - wal0, static_cast<std::uintmax_t>(page_size + 24));
  EXPECT_EQ(raw.query("SELECT value FROM prefs WHERE key = 'key1'"), "99");
  EXPECT_EQ(raw.query("SELECT value FROM prefs WHERE key = 'key5'"), "50");
}

TEST_F(PrefStoreTest, KeysAreStoredLiterally) {
  const std::vector<std::string> keys = {
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE prefs; --",
      "; DELETE FROM prefs",
      "?1",
      "",
      "Level",
      "level",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): split so that \x9f stops before the e
      "Gr\xc3\xb6\xc3\x9f"
      "e",
      std::string("nul\0inside", 10),
  };
  {
    auto store = open();
    // Values start at 1 because a missing key reads as 0, which would hide the loss of the first
    // key.
    for (size_t i = 0; i < keys.size(); ++i) store->set_int(keys[i], static_cast<int>(i) + 1);
    store->commit();
  }
  auto store = open();
  // An equal count shows that no two keys were merged, such as "Level" with "level", and that the
  // table survived the keys that look like SQL.
  ASSERT_EQ(store->entries().size(), keys.size());
  RawDb raw(file);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->get_int(keys[i]), static_cast<int>(i) + 1) << keys[i];
    EXPECT_EQ(raw.query("SELECT value FROM prefs WHERE key = ?1", keys[i]), std::to_string(i + 1))
        << keys[i];
  }
  EXPECT_FALSE(store->has_key("nul")) << "the key is not cut at the NUL";
}

// One way to spoil a store. The name becomes part of the test's name, so it may hold only letters
// and digits and must be unique among the cases.
struct DamageCase {
  const char* name;
  // Leaves a damaged store at the path.
  void (*make)(const fs::path& file, Log& log);
};

// Plain text stands where SQLite expects its file header, so this is not a database at all.
void make_garbage(const fs::path& file, Log&) {
  write_file(file, "these are not the preferences you are looking for\n" + std::string(5000, 'x'));
}

// The 3000 rows spread the table over many pages, so cutting the file in half removes real content
// while the header at the front stays intact. The inner scope closes the store first, so its rows
// are in the main file before the cut.
void make_truncated(const fs::path& file, Log& log) {
  {
    auto store = PrefStore::open(file, log);
    for (int i = 0; i < 3000; ++i) store->set_int("ShirtKeyNumber" + std::to_string(i), i);
  }
  fs::resize_file(file, fs::file_size(file) / 2);
}

// The preferences table itself reads fine; only SQLite's own check sees the damage.
void make_corrupt_page_elsewhere(const fs::path& file, Log& log) {
  PrefStore::open(file, log)->set_int("Level", 3);
  {
    RawDb raw(file);
    // Leaves WAL mode, so the rows that follow go straight into the main file and the page to be
    // damaged is really found there.
    raw.exec("PRAGMA journal_mode=DELETE");
    raw.exec("CREATE TABLE notes (text TEXT)");
    raw.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO notes SELECT printf('%.500c', 'x') FROM n");
  }
  // The last page is a leaf of the notes table: scribble over its header.
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  // Seeks to the start of the last page, which relies on a page size of 4096 bytes.
  io.seekp(static_cast<std::streamoff>(fs::file_size(file) - 4096));
  io << std::string(64, '\xab');
}

// A healthy SQLite file whose prefs table has other columns: the damage is in the meaning, not in
// the bytes.
void make_foreign_table(const fs::path& file, Log&) {
  RawDb(file).exec(
      "CREATE TABLE prefs (name TEXT, setting BLOB); INSERT INTO prefs VALUES ('a', 1)");
}

// The columns fit, but a row marked int holds the text 'seven'. The value column has no declared
// type, so SQLite keeps the text as it is.
void make_unreadable_row(const fs::path& file, Log&) {
  RawDb(file).exec(
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value);"
      "INSERT INTO prefs VALUES ('Level', 'int', 'seven')");
}

void make_float_out_of_range(const fs::path& file, Log& log) {
  PrefStore::open(file, log)->set_float("MusicOnPref", 0.5f);
  // 1e300 is a valid SQLite real but far above the largest float, about 3.4e38, so it cannot be
  // loaded as one.
  RawDb(file).exec("UPDATE prefs SET value = 1e300");
}

// Cut to nothing, or to one byte: SQLite would take either for a fresh, empty database.
void make_empty(const fs::path& file, Log& log) {
  PrefStore::open(file, log)->set_int("TotalCoins", 400);
  fs::resize_file(file, 0);
}

void make_one_byte(const fs::path& file, Log& log) {
  PrefStore::open(file, log)->set_int("TotalCoins", 400);
  fs::resize_file(file, 1);
}

// One bit of the schema's text flipped: "typeof" becomes "typeob", which SQLite reports as an
// unknown function, not as corruption.
void make_flipped_schema_bit(const fs::path& file, Log& log) {
  // The temporary store closes at the end of this statement, so the schema text is in the main
  // file when it is read next.
  PrefStore::open(file, log)->set_int("TotalCoins", 400);
  std::string bytes = read_file(file);
  const auto at = bytes.find("typeof(value)");
  ASSERT_NE(at, std::string::npos);
  // Offset 5 in "typeof" is the 'f', 0x66; flipping bit 0x04 gives 0x62, which is 'b'. The length
  // stays the same, so the file's structure remains valid. The assertion before it keeps a failed
  // search from being used as an index.
  bytes[at + 5] = static_cast<char>(bytes[at + 5] ^ 0x04);
  write_file(file, bytes);
}

// GoogleTest finds this by its name and argument type, and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class PrefStoreDamage : public PrefStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefStoreDamage, IsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
  GetParam().make(file, log);
  // Taken before the store opens, because opening moves the file away and puts a new one in its
  // place.
  const std::string damaged_bytes = read_file(file);
  // The makers may open stores on the same log, so their lines are dropped before the count of
  // warnings below.
  log.clear();

  {
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->entries().empty());
    const std::vector<fs::path> moved = damaged_files(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(read_file(moved[0]), damaged_bytes) << "the damaged file is kept as it was";
    const std::vector<LogLine> lines = problems(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::warn);
    EXPECT_NE(lines[0].text.find(file.string() + " were damaged"), std::string::npos)
        << lines[0].text;
    EXPECT_NE(lines[0].text.find(moved[0].string()), std::string::npos) << lines[0].text;
    // Written as the scope ends, so the second open can tell a working new file from a store that
    // merely runs in memory.
    store->set_int("Level", 2);
  }
  log.clear();
  auto store = open();
  EXPECT_EQ(store->get_int("Level"), 2) << "the fresh file works";
  EXPECT_TRUE(problems(log).empty());
}

// The prefix is left empty and the lambda names each instance after its case, so a failure reads
// as .../Garbage instead of a number.
INSTANTIATE_TEST_SUITE_P(
    , PrefStoreDamage,
    ::testing::Values(DamageCase{"Garbage", make_garbage},
                      DamageCase{"TruncatedDatabase", make_truncated},
                      DamageCase{"CorruptPageElsewhere", make_corrupt_page_elsewhere},
                      DamageCase{"ForeignTable", make_foreign_table},
                      DamageCase{"UnreadableRow", make_unreadable_row},
                      DamageCase{"FloatOutOfRange", make_float_out_of_range},
                      DamageCase{"Empty", make_empty}, DamageCase{"OneByte", make_one_byte},
                      DamageCase{"FlippedSchemaBit", make_flipped_schema_bit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, DamagedFileTakesItsWalAlongAndEachGetsItsOwnName) {
  // The state a killed game leaves: the database and a WAL holding its latest commit. The WAL
  // belongs with the damaged file: it may hold the newest values someone wants to rescue.
  {
    auto store = open();
    for (int i = 0; i < 3000; ++i) store->set_int("ShirtKeyNumber" + std::to_string(i), i);
  }
  // The first store is closed by now, which matters because an SQLite connection must not be
  // carried across a fork. The child opens its own.
  const pid_t child = fork();
  if (child == 0) {
    Log child_log(LogLevel::off);
    auto store = PrefStore::open(file, child_log);
    store->set_int("ShirtKeyNumber7", 70);
    store->commit();
    _exit(store->dirty() ? 1 : 0);  // no close, no checkpoint: the WAL stays
  }
  int status = -1;
  waitpid(child, &status, 0);
  // A raw status of 0 means that the child exited normally with code 0, so its commit succeeded
  // and it was not ended by a signal.
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));
  // Saved before the next open, which will move the WAL away. The comparison later proves that it
  // was moved unread and unchanged.
  const std::string wal_bytes = read_file(file.string() + "-wal");
  fs::resize_file(file, fs::file_size(file) / 2);
  log.clear();
  {
    auto store = open();
    EXPECT_TRUE(store->entries().empty());
  }
  // The second open finds the fresh file in order and moves nothing, so the count below stays at
  // one.
  EXPECT_TRUE(open()->entries().empty());
  std::vector<fs::path> moved = damaged_files(dir.path());
  ASSERT_EQ(moved.size(), 1u) << (problems(log).empty() ? "" : problems(log)[0].text);
  // The WAL takes the database's new name plus "-wal", the name under which SQLite looks for it
  // when someone opens the rescued file.
  EXPECT_EQ(read_file(moved[0].string() + "-wal"), wal_bytes);

  // Damaged again within the same second: the first copy must not be overwritten.
  make_garbage(file, log);
  log.clear();
  open();
  moved = damaged_files(dir.path());
  EXPECT_EQ(moved.size(), 2u);
  EXPECT_EQ(log.count("were damaged"), 1u);
}

TEST_F(PrefStoreTest, ALockedFileIsLeftAloneAndWhatTheRunChangesIsSavedOnceItIsFree) {
  {
    auto store = open();
    store->set_int("TotalCoins", 60);
  }
  // Held with an exclusive lock by another connection for the whole open.
  auto locker = std::make_unique<RawDb>(file);
  // In this mode SQLite keeps its locks after a transaction ends, but takes them only on first
  // use. The write on the next line is what actually locks the file.
  locker->exec("PRAGMA locking_mode=EXCLUSIVE");
  locker->exec("CREATE TABLE other (x); INSERT INTO other VALUES (1)");

  auto store = open();
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(log.contains("cannot be used")) << "locked file";
  EXPECT_FALSE(store->notice().empty()) << "the player is told";
  EXPECT_TRUE(damaged_files(dir.path()).empty()) << "a locked file is not damaged";
  store->set_int("Level", 5);
  store->commit();
  EXPECT_EQ(store->get_int("Level"), 5);
  // Unlike a store made by in_memory, which is clean after a commit, this one still has a file to
  // reach and must remember what it owes.
  EXPECT_TRUE(store->dirty()) << "kept until it can be saved";

  // The frames go on: each frame's end tries again after a growing pause until the file is
  // free, and what the run changed waits in memory until then.
  for (int frame = 0; frame < 20; ++frame) store->end_frame();
  EXPECT_TRUE(store->dirty());
  // Destroying the connection releases the lock, which is why it is held by pointer and not as a
  // plain local.
  locker.reset();
  // Allows at least four seconds in all, 400 frames of 10 ms, to outlast the pause between
  // retries. It stops as soon as the changes are saved.
  for (int frame = 0; frame < 400 && store->dirty(); ++frame) {
    store->end_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(store->dirty());
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->notice().empty());
  EXPECT_TRUE(log.contains("can be saved again"));
  // Regaining the file merges both sides: TotalCoins, untouched in this run, is taken from the
  // file, while Level keeps the 5 set in memory.
  EXPECT_EQ(store->get_int("TotalCoins"), 60) << "what the file held comes back";
  store.reset();
  RawDb raw(file);
  EXPECT_EQ(raw.query_int("SELECT x FROM other"), 1) << "the rest of the file is untouched";
  EXPECT_EQ(raw.query_int("SELECT value FROM prefs WHERE key = 'Level'"), 5);
  EXPECT_EQ(raw.query_int("SELECT value FROM prefs WHERE key = 'TotalCoins'"), 60);
}

TEST_F(PrefStoreTest, AFolderInTheFilesPlaceIsMovedAsideAndTheStoreStartsEmpty) {
  // Creates a directory with the store's own file name, and one inside it so that its contents can
  // be checked after the move.
  fs::create_directories(file / "inside");
  auto store = open();
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->entries().empty());
  const std::vector<fs::path> moved = damaged_files(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(fs::is_directory(moved[0] / "inside")) << "kept as it was";
  EXPECT_EQ(log.count("were damaged (not a file)"), 1u);
  store->set_int("Level", 4);
  // Commits and closes the store, so the next open has to read the value from disk.
  store.reset();
  EXPECT_EQ(open()->get_int("Level"), 4);
}

TEST_F(PrefStoreTest, JournalFilesWithoutTheirDatabaseAreMovedAsideNotReplayed) {
  {
    auto store = open();
    store->set_int("Level", 9);
  }
  // Leftovers of some other store: a WAL and a journal full of someone else's pages.
  write_file(file.string() + "-wal", std::string(8192, '\x37'));
  write_file(file.string() + "-journal", std::string(4096, '\x11'));
  fs::remove(file);
  auto store = open();
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->entries().empty());
  EXPECT_EQ(log.count("journal files were there"), 1u);
  // Only the -journal file can be checked this way: the new store may already have made a -wal of
  // its own under the old name.
  EXPECT_FALSE(fs::exists(file.string() + "-journal"));
  store->set_int("Level", 2);
  store.reset();
  EXPECT_EQ(open()->get_int("Level"), 2);
}

TEST_F(PrefStoreTest, FailedCommitKeepsTheChangesLogsOnceAndSucceedsLater) {
  auto store = open();
  store->set_int("Level", 1);
  store->commit();

  RawDb writer(file);
  writer.exec("BEGIN IMMEDIATE");  // holds the write lock past the store's busy timeout
  store->set_int("Level", 2);
  store->commit();
  EXPECT_TRUE(store->dirty());
  EXPECT_EQ(store->get_int("Level"), 2);
  // A further change joins the one that already failed, so the later success has to write both.
  store->set_int("TotalCoins", 20);
  store->commit();
  EXPECT_EQ(log.count("Could not save preferences"), 1u) << "one line per run of failures";
  writer.exec("ROLLBACK");

  // Nothing is set again before this call: the changes kept from the failed commits are enough for
  // it to write.
  store->commit();
  EXPECT_FALSE(store->dirty());
  EXPECT_TRUE(log.contains("saved to " + file.string() + " again"));
  auto other = open();
  EXPECT_EQ(other->get_int("Level"), 2);
  EXPECT_EQ(other->get_int("TotalCoins"), 20);
}

TEST_F(PrefStoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
  auto store = PrefStore::in_memory(log);
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(store->file().empty());
  store->set_int("Level", 3);
  store->commit();
  // With no file to wait for, a commit counts as done at once.
  EXPECT_FALSE(store->dirty());
  EXPECT_EQ(store->get_int("Level"), 3);
  store->delete_all();
  EXPECT_FALSE(store->has_key("Level"));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(PrefStoreTest, OpenCreatesMissingParentFolders) {
  const fs::path deep = dir / "a/b/c/prefs.sqlite";
  {
    auto store = PrefStore::open(deep, log);
    EXPECT_TRUE(store->persistent());
    store->set_int("Level", 1);
  }
  EXPECT_EQ(PrefStore::open(deep, log)->get_int("Level"), 1);
}

// Restores one environment variable when the test ends.
class EnvOverride {
 public:
  // A null value unsets the variable, which is different from setting it to an empty string. The
  // old value is copied because the pointer from getenv may become invalid once the environment
  // changes.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  // Kept as a pointer, so the name must outlive this object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefPath, OptionThenXdgDataHomeThenHome) {
  struct Case {
    const char* option;
    const char* xdg;
    const char* expected;
  };
  // The option names the folder directly, while the other two get a hollyfen folder below them. An
  // unset, empty or relative XDG_DATA_HOME is passed over in favour of HOME.
  const Case cases[] = {
      {"/saves", "/xdg", "/saves/prefs.sqlite"},
      {"", "/xdg", "/xdg/hollyfen/prefs.sqlite"},
      {"", nullptr, "/home/pat/.local/share/hollyfen/prefs.sqlite"},
      {"", "", "/home/pat/.local/share/hollyfen/prefs.sqlite"},
      {"", "relative/xdg", "/home/pat/.local/share/hollyfen/prefs.sqlite"},
  };
  EnvOverride home("HOME", "/home/pat");
  for (const Case& c : cases) {
    // Lives for one round, so each case starts from the original environment while HOME stays
    // overridden for the whole loop.
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(default_pref_path(c.option), fs::path(c.expected))
        << "option '" << c.option << "', XDG_DATA_HOME " << (c.xdg ? c.xdg : "unset");
  }
}

TEST(PrefFormat, ValuesReadBackAsTheSameTypeAndValue) {
  struct Case {
    PrefEntry entry;
    const char* text;
  };
  // A whole float keeps ".0", so 1.0 cannot be mistaken for the integer 1. Very small and very
  // large values switch to an exponent, as 1e-07 and 3e+20 show.
  const Case cases[] = {
      {{"k", PrefType::integer, -12, 0.0f}, "-12"},
      {{"k", PrefType::real, 0, 1.0f}, "1.0"},
      {{"k", PrefType::real, 0, 0.2f}, "0.2"},
      {{"k", PrefType::real, 0, 100000.0f}, "100000.0"},
      {{"k", PrefType::real, 0, 1e-7f}, "1e-07"},
      {{"k", PrefType::real, 0, 3e20f}, "3e+20"},
      {{"k", PrefType::real, 0, -std::numeric_limits<float>::infinity()}, "-inf"},
  };
  for (const Case& c : cases) {
    const std::string text = format_pref_value(c.entry);
    EXPECT_EQ(text, c.text);
    if (c.entry.type == PrefType::real) {
      float back = 0.0f;
      std::from_chars(text.data(), text.data() + text.size(), back);
      // Compared exactly, without a tolerance: the short text must still carry enough digits to
      // give back the very same float.
      EXPECT_EQ(back, c.entry.float_value) << text;
    }
  }
}

}  // namespace
}  // namespace hollyfen
