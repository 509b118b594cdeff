#pragma once
// Faults that scene data can cause. The runtime catches them around every hook, routine step,
// listener, delayed call and tween callback, logs one line and lets the game go on.

#include <stdexcept>
#include <string>

namespace hollyfen {

class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Dereferencing an empty or destroyed reference.
class MissingReference : public Fault {
 public:
  explicit MissingReference(const std::string& what_type)
      : Fault("MissingReference: no " + what_type + " assigned or it was destroyed") {}
};

// Indexing a scene list outside its bounds.
class IndexOutOfRange : public Fault {
 public:
  IndexOutOfRange(long long index, size_t size)
      : Fault("IndexOutOfRange: index " + std::to_string(index) + " outside a list of " +
              std::to_string(size)) {}
};

}  // namespace hollyfen
