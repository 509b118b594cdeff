#include "platform/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hollyfen {

PlacedShape PlacedShape::box(const glm::vec3& center, const glm::mat3& axes,
                             const glm::vec3& half) {
  PlacedShape s;
  s.kind = Kind::box;
  s.center = center;
  s.axes = axes;
  s.half = half;
  return s;
}

PlacedShape PlacedShape::capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
  PlacedShape s;
  s.kind = Kind::round;
  s.a = a;
  s.b = b;
  s.radius = radius;
  s.center = (a + b) * 0.5f;
  return s;
}

float segment_segment_distance2(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0,
                                const glm::vec3& q1) {
  // Closest points p0 + s d1 and q0 + t d2, s and t clamped to [0, 1] in turn.
  const glm::vec3 d1 = p1 - p0;
  const glm::vec3 d2 = q1 - q0;
  const glm::vec3 r = p0 - q0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  constexpr float tiny = 1e-12f;
  float s = 0.0f;
  float t = 0.0f;
  if (a <= tiny && e <= tiny) {
    // two points
  } else if (a <= tiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= tiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;  // zero when parallel: any s will do, take 0
      s = denom > tiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 gap = (p0 + d1 * s) - (q0 + d2 * t);
  return glm::dot(gap, gap);
}

float segment_box_distance2(const glm::vec3& p, const glm::vec3& d, const glm::vec3& h) {
  // The squared distance to a box is a sum over the axes of how far the point is outside the
  // box's slab on each; along the segment it is a quadratic between the points where the
  // segment crosses a face's plane. Minimise each piece.
  float cuts[8] = {0.0f};  // 0, then the crossings in order, then 1
  int n = 1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) continue;
    for (const float plane : {-h[i], h[i]}) {
      const float t = (plane - p[i]) / d[i];
      if (!(t > 0.0f && t < 1.0f)) continue;
      int k = n++;  // insertion keeps the cuts in order (at most six of them)
      for (; k > 1 && cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
      cuts[k] = t;
    }
  }
  cuts[n++] = 1.0f;
  float best = std::numeric_limits<float>::max();
  for (int k = 0; k + 1 < n; ++k) {
    const float t0 = cuts[k];
    const float t1 = cuts[k + 1];
    const float mid = 0.5f * (t0 + t1);
    float qa = 0.0f;  // the piece is qa t^2 + qb t + qc
    float qb = 0.0f;
    float qc = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float x = p[i] + d[i] * mid;
      float e = 0.0f;  // p[i] less the face it is outside of
      if (x > h[i]) {
        e = p[i] - h[i];
      } else if (x < -h[i]) {
        e = p[i] + h[i];
      } else {
        continue;
      }
      qa += d[i] * d[i];
      qb += 2.0f * e * d[i];
      qc += e * e;
    }
    const float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0;
    best = std::min(best, (qa * t + qb) * t + qc);
  }
  return std::max(best, 0.0f);
}

namespace {

bool round_round(const PlacedShape& x, const PlacedShape& y) {
  const float r = x.radius + y.radius;
  return segment_segment_distance2(x.a, x.b, y.a, y.b) <= r * r;
}

bool box_round(const PlacedShape& box, const PlacedShape& round) {
  const glm::mat3 to_local = glm::transpose(box.axes);
  const glm::vec3 p = to_local * (round.a - box.center);
  const glm::vec3 d = to_local * (round.b - round.a);
  return segment_box_distance2(p, d, box.half) <= round.radius * round.radius;
}

// Separating axes: the 3 + 3 face normals and the 9 edge cross products.
bool box_box(const PlacedShape& x, const PlacedShape& y) {
  // y's axes and centre in x's frame.
  glm::mat3 rot;
  glm::mat3 abs_rot;
  // Parallel edges make a cross product near zero: a small slack keeps those axes from
  // reporting a false gap.
  constexpr float slack = 1e-6f;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      rot[j][i] = glm::dot(x.axes[i], y.axes[j]);
      abs_rot[j][i] = std::fabs(rot[j][i]) + slack;
    }
  }
  const glm::vec3 w = y.center - x.center;
  const glm::vec3 t{glm::dot(w, x.axes[0]), glm::dot(w, x.axes[1]), glm::dot(w, x.axes[2])};
  const glm::vec3& ha = x.half;
  const glm::vec3& hb = y.half;
  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * abs_rot[0][i] + hb[1] * abs_rot[1][i] + hb[2] * abs_rot[2][i];
    if (std::fabs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * abs_rot[j][0] + ha[1] * abs_rot[j][1] + ha[2] * abs_rot[j][2];
    const float tj = t[0] * rot[j][0] + t[1] * rot[j][1] + t[2] * rot[j][2];
    if (std::fabs(tj) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ha[i1] * abs_rot[j][i2] + ha[i2] * abs_rot[j][i1];
      const float rb = hb[j1] * abs_rot[j2][i] + hb[j2] * abs_rot[j1][i];
      const float tl = t[i2] * rot[j][i1] - t[i1] * rot[j][i2];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool shapes_overlap(const PlacedShape& x, const PlacedShape& y) {
  using Kind = PlacedShape::Kind;
  if (x.kind == Kind::box && y.kind == Kind::box) return box_box(x, y);
  if (x.kind == Kind::box) return box_round(x, y);
  if (y.kind == Kind::box) return box_round(y, x);
  return round_round(x, y);
}

}  // namespace hollyfen
