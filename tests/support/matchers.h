#pragma once
// Matchers shared by the tests: vectors compared within a tolerance, printed readably.

#include <ostream>
#include <string>

#include <glm/glm.hpp>
#include <gmock/gmock.h>

namespace glm {
// gtest prints a failed vector as its numbers rather than as bytes.
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace hollyfen::testing {

// Each coordinate within `tolerance` of `expected`'s.
MATCHER_P2(VecNear, expected, tolerance,
           std::string(negation ? "is not" : "is") + " within " +
               ::testing::PrintToString(tolerance) + " of " +
               ::testing::PrintToString(glm::vec3(expected))) {
  const glm::vec3 d = glm::abs(glm::vec3(arg) - glm::vec3(expected));
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

}  // namespace hollyfen::testing
