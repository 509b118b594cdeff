// `hollyfen prefs list|get K|set K V|reset`: read and edit the saved preferences from a shell,
// for players who want a fresh start and for testers who want to jump to a level.
#include <cctype>
#include <charconv>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"

namespace hollyfen {

namespace {

// Exit statuses: 1 for a missing key or a store that cannot save, 2 for a malformed command.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

bool is_inf_or_nan(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "inf" || lower == "infinity" || lower == "nan";
}

// The whole text must be the number; from_chars alone would accept "12abc" as 12.
template <class T>
std::optional<T> parse_number(std::string_view text) {
  // from_chars refuses a leading '+', which people type.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

struct PrefsOptions {
  std::string key;
  std::string value;
  bool force_int = false;
  bool force_float = false;
};

std::unique_ptr<PrefStore> open_store(const CommonOptions& common, Log& log) {
  return PrefStore::open(default_pref_path(common.data_dir), log);
}

// How long a command keeps trying to save: a running game's commit or another command holds
// the file only for moments.
constexpr std::chrono::milliseconds kSaveBudget{2000};

// True when the store kept what the command changed; says why not otherwise. A failure is
// final: the changes are dropped, so that closing the store cannot save them after all.
bool saved(PrefStore& store) {
  if (store.flush(kSaveBudget)) return true;
  store.discard_pending();
  std::cerr << "hollyfen prefs: could not save to " << store.file().string() << "\n";
  return false;
}

// A key as one field of a tab-separated line: tabs, line breaks and other control bytes are
// written as escapes (and the backslash itself), so no key can forge a line or a column.
std::string listed_key(const std::string& key) {
  std::string out;
  for (char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += fmt::format("\\x{:02x}", byte);
    } else {
      out += c;
    }
  }
  return out;
}

int run_list(const CommonOptions& common, Log& log) {
  auto store = open_store(common, log);
  for (const PrefEntry& entry : store->entries()) {
    std::cout << listed_key(entry.key) << '\t' << pref_type_name(entry.type) << '\t'
              << format_pref_value(entry) << '\n';
  }
  return 0;
}

int run_get(const CommonOptions& common, const PrefsOptions& options, Log& log) {
  auto store = open_store(common, log);
  if (auto entry = store->entry(options.key)) {
    std::cout << format_pref_value(*entry) << '\n';
    return 0;
  }
  std::cerr << "hollyfen prefs: no key \"" << options.key << "\"\n";
  return kFailed;
}

int run_set(const CommonOptions& common, const PrefsOptions& options, Log& log) {
  const std::string_view text = options.value;
  bool as_float = text.find_first_of(".eE") != std::string_view::npos || is_inf_or_nan(text);
  if (options.force_float) as_float = true;
  if (options.force_int) as_float = false;

  std::optional<int> int_value;
  std::optional<float> float_value;
  if (as_float) {
    float_value = parse_number<float>(text);
  } else {
    int_value = parse_number<int>(text);
  }
  if (!int_value && !float_value) {
    std::cerr << "hollyfen prefs: \"" << options.value << "\" is not "
              << (as_float ? "a float" : "an int (use --float for a float)") << "\n";
    return kUsage;
  }

  auto store = open_store(common, log);
  if (int_value) {
    store->set_int(options.key, *int_value);
  } else {
    store->set_float(options.key, *float_value);
  }
  return saved(*store) ? 0 : kFailed;
}

int run_reset(const CommonOptions& common, Log& log) {
  auto store = open_store(common, log);
  store->delete_all();
  return saved(*store) ? 0 : kFailed;
}

}  // namespace

void add_prefs_command(CLI::App& app, CommonOptions& common, int& exit_code) {
  auto options = std::make_shared<PrefsOptions>();
  CLI::App* prefs = app.add_subcommand("prefs", "Show or change the saved preferences");
  prefs->require_subcommand(1);
  // Lets the common options (--data-dir…) also follow the subcommand's name.
  prefs->fallthrough();

  // The log echoes the store's own warnings (a damaged file moved aside) to stderr.
  auto make_log = [&common] {
    return std::make_unique<Log>(parse_log_level(common.log_level, LogLevel::warn));
  };

  CLI::App* list =
      prefs->add_subcommand("list", "Print every key: key, type and value, tab-separated");
  list->fallthrough();
  list->callback([&common, &exit_code, make_log] {
    auto log = make_log();
    exit_code = run_list(common, *log);
  });

  CLI::App* get = prefs->add_subcommand("get", "Print the value of one key");
  get->fallthrough();
  get->add_option("key", options->key, "Key name (case-sensitive)")->required();
  get->callback([&common, &exit_code, options, make_log] {
    auto log = make_log();
    exit_code = run_get(common, *options, *log);
  });

  CLI::App* set = prefs->add_subcommand(
      "set", "Store a value: with '.' or an exponent it is a float, otherwise an int");
  set->fallthrough();
  set->add_option("key", options->key, "Key name (case-sensitive)")->required();
  set->add_option("value", options->value, "The number")->required();
  auto* as_int = set->add_flag("--int", options->force_int, "Store the value as an int");
  set->add_flag("--float", options->force_float, "Store the value as a float")->excludes(as_int);
  set->callback([&common, &exit_code, options, make_log] {
    auto log = make_log();
    exit_code = run_set(common, *options, *log);
  });

  CLI::App* reset = prefs->add_subcommand("reset", "Delete every key, as on the first run");
  reset->fallthrough();
  reset->callback([&common, &exit_code, make_log] {
    auto log = make_log();
    exit_code = run_reset(common, *log);
  });
}

}  // namespace hollyfen
