#pragma once
// The unqualified name of a type, from the compiler; works for incomplete types too.

#include <string_view>

namespace hollyfen {

template <class T>
constexpr std::string_view type_name() {
  std::string_view p = __PRETTY_FUNCTION__;
  // gcc: "... [with T = hollyfen::Foo; std::string_view = ...]", clang: "... [T = hollyfen::Foo]"
  auto start = p.find("T = ") + 4;
  auto end = p.find_first_of(";]", start);
  std::string_view full = p.substr(start, end - start);
  auto colon = full.rfind("::");
  return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

}  // namespace hollyfen
