/*
 * Converts between Key values and their script names through one table, where a name's position is
 * its enum value.
 */
#include "platform/input/key.h"

#include <array>

namespace hollyfen {

namespace {

// A key added to the enum needs its name at the same position here, or the names after it stand
// for the wrong keys.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "escape",    "enter",      "space",    "tab",       "backspace", "left_shift", "right_shift",
    "left_ctrl", "right_ctrl", "left_alt", "right_alt", "up",        "down",       "left",
    "right",     "a",          "b",        "c",         "d",         "e",          "f",
    "g",         "h",          "i",        "j",         "k",         "l",          "m",
    "n",         "o",          "p",        "q",         "r",         "s",          "t",
    "u",         "v",          "w",        "x",         "y",         "z",          "digit_0",
    "digit_1",   "digit_2",    "digit_3",  "digit_4",   "digit_5",   "digit_6",    "digit_7",
    "digit_8",   "digit_9",    "f1",       "f2",        "f3",        "f4",         "f5",
    "f6",        "f7",         "f8",       "f9",        "f10",       "f11",        "f12",
};
// A missing name would leave an empty entry at the end.
static_assert(kNames.back() == "f12", "one name per Key, in enum order");

}  // namespace

std::string_view key_name(Key key) {
  const int i = static_cast<int>(key);
  // A number cast to Key may be out of range; it gives "?", which parse_key does not accept back.
  return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

// Matching is exact, so "Escape" is not found. "a" is found at index 15, the value of Key::a.
std::optional<Key> parse_key(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace hollyfen
