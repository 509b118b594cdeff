#include "platform/data/json_file.h"

#include <fstream>
#include <unordered_set>

namespace hollyfen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Thrown from inside the parser's callback to stop at the first problem.
struct Refusal {
  std::string pointer;
  std::string message;
};

// Builds the document like the plain parser (whose DOM builder it drives) while it follows the
// events to know where it is (for the pointer of a problem) and which keys each open object
// already has. The parser's own callback interface cannot serve: it rescans the enclosing
// array after every object, which is quadratic in the length of a list of objects.
class StrictBuilder {
 public:
  StrictBuilder(json& result, int max_depth) : dom_(result, true), max_depth_(max_depth) {}

  bool null() { return value(), dom_.null(); }
  bool boolean(bool v) { return value(), dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return value(), dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value(), dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return value(), dom_.number_float(v, s);
  }
  bool string(json::string_t& v) { return value(), dom_.string(v); }
  bool binary(json::binary_t& v) { return value(), dom_.binary(v); }
  bool start_object(std::size_t n) { return open(true), dom_.start_object(n); }
  bool end_object() { return frames_.pop_back(), dom_.end_object(); }
  bool start_array(std::size_t n) { return open(false), dom_.start_array(n); }
  bool end_array() { return frames_.pop_back(), dom_.end_array(); }
  bool key(json::string_t& k) {
    Frame& top = frames_.back();
    top.key = k;
    if (!top.keys.insert(k).second) {
      throw Refusal{pointer(), "duplicate key \"" + k + "\" in one object"};
    }
    return dom_.key(k);
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    return dom_.parse_error(position, token, ex);
  }

 private:
  struct Frame {
    bool is_object = false;
    std::unordered_set<std::string> keys;
    std::string key;   // the key whose value is being read
    size_t count = 0;  // elements of an array begun so far
  };

  // A value (scalar, array or object) begins inside the current container.
  void value() {
    if (!frames_.empty() && !frames_.back().is_object) ++frames_.back().count;
  }

  void open(bool is_object) {
    value();
    if (static_cast<int>(frames_.size()) >= max_depth_) {
      throw Refusal{pointer(),
                    "nested deeper than " + std::to_string(max_depth_) + " arrays and objects"};
    }
    frames_.push_back({is_object, {}, {}, 0});
  }

  [[nodiscard]] std::string pointer() const {
    std::string p;
    for (const Frame& f : frames_) {
      if (f.is_object) {
        p += "/" + json_pointer_token(f.key);
      } else if (f.count > 0) {
        p += "/" + std::to_string(f.count - 1);
      }
    }
    return p;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int max_depth_;
  std::vector<Frame> frames_;
};

}  // namespace

std::string json_pointer_token(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::shared_ptr<const json> parse_json_text(const std::string& text, const std::string& file,
                                            const JsonLimits& limits,
                                            std::vector<LoadError>& errors) {
  auto doc = std::make_shared<json>();
  StrictBuilder builder(*doc, limits.max_depth);
  try {
    json::sax_parse(text, &builder);
    return doc;
  } catch (const Refusal& r) {
    errors.push_back({file, r.pointer, r.message});
  } catch (const json::exception& e) {  // parse errors, and numbers too big to hold
    errors.push_back({file, "", std::string("malformed JSON: ") + e.what()});
  }
  return nullptr;
}

std::shared_ptr<const json> read_json_file(const fs::path& file, const JsonLimits& limits,
                                           std::vector<LoadError>& errors,
                                           std::uintmax_t* bytes_read) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    errors.push_back({file.string(), "", "cannot open the file: not a regular file"});
    return nullptr;
  }
  // Asked before reading, so a huge file costs nothing.
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > limits.max_bytes) {
    errors.push_back({file.string(), "",
                      "the file holds " + std::to_string(size) + " bytes; at most " +
                          std::to_string(limits.max_bytes) + " are read"});
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back({file.string(), "", "cannot open the file"});
    return nullptr;
  }
  // Read in pieces up to the limit: the file may have grown since it was measured.
  std::string text;
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<size_t>(in.gcount()));
    if (text.size() > limits.max_bytes) {
      errors.push_back({file.string(), "",
                        "the file holds more than " + std::to_string(limits.max_bytes) + " bytes"});
      return nullptr;
    }
  }
  if (bytes_read) *bytes_read += text.size();
  return parse_json_text(text, file.string(), limits, errors);
}

}  // namespace hollyfen
