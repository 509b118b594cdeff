#pragma once
// Fraction: a float held in 0..1, clamped on every write (scene file, assignment, += and -=),
// for fill amounts, group opacity and scroll-bar values. It reads as a plain float:
//   image->fillAmount += 0.6f * time().delta_time();   // stops at 1
//   if (image->fillAmount < 1.0f) ...
// A non-finite value is a fault (like a non-finite position): the operation that wrote it stops
// and the value keeps what it had.

#include <cmath>
#include <ostream>

#include "platform/data/field_codec.h"
#include "platform/scene/fault.h"

namespace hollyfen {

class Fraction {
 public:
  Fraction() = default;
  Fraction(float v) { set(v); }  // NOLINT(google-explicit-constructor): reads as a float

  Fraction& operator=(float v) {
    set(v);
    return *this;
  }
  Fraction& operator+=(float v) {
    set(value_ + v);
    return *this;
  }
  Fraction& operator-=(float v) {
    set(value_ - v);
    return *this;
  }
  Fraction& operator*=(float v) {
    set(value_ * v);
    return *this;
  }

  operator float() const { return value_; }  // NOLINT(google-explicit-constructor)
  [[nodiscard]] float get() const { return value_; }

  friend std::ostream& operator<<(std::ostream& os, const Fraction& f) { return os << f.value_; }

 private:
  void set(float v) {
    if (!std::isfinite(v)) throw Fault("non-finite value for a 0..1 fraction");
    value_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  }
  float value_ = 0.0f;
};

template <>
struct Codec<Fraction> {
  static void read(const json& j, Fraction& out, ReadContext& ctx) {
    if (j.is_number() && std::isfinite(j.get<double>())) {
      out = static_cast<float>(std::fmin(std::fmax(j.get<double>(), 0.0), 1.0));
    } else {
      ctx.error(std::string("expected a number from 0 to 1, found ") + json_kind(j));
    }
  }
  static json write(const Fraction& v, WriteContext&) { return v.get(); }
  static void copy(Fraction& d, const Fraction& s, CloneContext&) { d = s; }
};

}  // namespace hollyfen
