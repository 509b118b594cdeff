#pragma once
// Problems found by the checks of a component type (lists long enough, required settings), with
// the file and JSON pointer of the component they are about.

#include <string>
#include <vector>

#include "platform/data/field_codec.h"

namespace hollyfen {

class LintReport {
 public:
  LintReport(std::vector<LoadError>& sink, std::string file, std::string pointer)
      : sink_(&sink), file_(std::move(file)), pointer_(std::move(pointer)) {}

  // `field` is appended to the component's pointer ("" for the component itself).
  void problem(const std::string& field, std::string message) {
    sink_->push_back(
        {file_, field.empty() ? pointer_ : pointer_ + "/" + field, std::move(message)});
  }
  [[nodiscard]] size_t count() const { return sink_->size(); }

 private:
  std::vector<LoadError>* sink_;
  std::string file_;
  std::string pointer_;
};

}  // namespace hollyfen
