#pragma once
// Keyboard keys the game, its test shortcuts and the client read. Escape doubles as the
// phone's back key. Scripts and tools name keys by the snake_case names below ("left_shift").

#include <optional>
#include <string_view>

namespace hollyfen {

// Letters, digits and function keys are contiguous and in order: device mappings compute them
// from a scan code by offset.
enum class Key {
  escape,
  enter,
  space,
  tab,
  backspace,
  left_shift,
  right_shift,
  left_ctrl,
  right_ctrl,
  left_alt,
  right_alt,
  up,
  down,
  left,
  right,
  a,
  b,
  c,
  d,
  e,
  f,
  g,
  h,
  i,
  j,
  k,
  l,
  m,
  n,
  o,
  p,
  q,
  r,
  s,
  t,
  u,
  v,
  w,
  x,
  y,
  z,
  digit_0,
  digit_1,
  digit_2,
  digit_3,
  digit_4,
  digit_5,
  digit_6,
  digit_7,
  digit_8,
  digit_9,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
};

inline constexpr int kKeyCount = static_cast<int>(Key::f12) + 1;

[[nodiscard]] std::string_view key_name(Key key);
// The exact snake_case name; nullopt for anything else.
[[nodiscard]] std::optional<Key> parse_key(std::string_view name);

}  // namespace hollyfen
