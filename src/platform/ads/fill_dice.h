#pragma once

#include <cstdint>

namespace hollyfen {

// A small deterministic generator for fill decisions: the same seed gives the same sequence of
// filled and unfilled loads on every machine (std::uniform_real_distribution does not promise
// that across standard libraries).
class FillDice {
 public:
  explicit FillDice(uint64_t seed) : state_(seed) {}
  // Uniform in [0, 1).
  [[nodiscard]] double roll() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);  // splitmix64
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }
  // True with probability `rate` (0 never, 1 always).
  [[nodiscard]] bool fills(double rate) { return roll() < rate; }

 private:
  uint64_t state_;
};

}  // namespace hollyfen
