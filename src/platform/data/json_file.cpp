#include "platform/data/json_file.h"

#include <cstdio>
#include <limits>
#include <unordered_set>

#include <simdjson.h>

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

namespace {

// The same document as the strict reader builds, from simdjson's parse (several times faster
// than nlohmann's own). Gives up (false) where the strict reader would refuse the file: a key
// written twice, a nesting past the limit. Numbers keep nlohmann's kinds: a non-negative
// integer is unsigned.
bool convert(simdjson::dom::element e, json& out, int depth, int max_depth) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::ARRAY: {
      if (depth >= max_depth) return false;
      const simdjson::dom::array a = e.get_array().value_unsafe();
      out = json::array();
      auto& items = out.get_ref<json::array_t&>();
      items.reserve(a.size());
      for (simdjson::dom::element child : a) {
        if (!convert(child, items.emplace_back(), depth + 1, max_depth)) return false;
      }
      return true;
    }
    case element_type::OBJECT: {
      if (depth >= max_depth) return false;
      const simdjson::dom::object o = e.get_object().value_unsafe();
      out = json::object();
      auto& fields = out.get_ref<json::object_t&>();
      for (simdjson::dom::key_value_pair field : o) {
        auto [it, added] = fields.try_emplace(std::string(field.key));
        if (!added || !convert(field.value, it->second, depth + 1, max_depth)) return false;
      }
      return true;
    }
    case element_type::INT64: {
      const int64_t v = e.get_int64().value_unsafe();
      if (v >= 0) {
        out = static_cast<json::number_unsigned_t>(v);
      } else {
        out = static_cast<json::number_integer_t>(v);
      }
      return true;
    }
    case element_type::UINT64:
      out = static_cast<json::number_unsigned_t>(e.get_uint64().value_unsafe());
      return true;
    case element_type::DOUBLE: out = e.get_double().value_unsafe(); return true;
    case element_type::STRING: out = std::string(e.get_string().value_unsafe()); return true;
    case element_type::BOOL: out = e.get_bool().value_unsafe(); return true;
    case element_type::NULL_VALUE: out = nullptr; return true;
  }
  return false;
}

// Empties every container below `j`, deepest first. nlohmann's own teardown copies each
// container's elements to a stack of its own before freeing them, an allocation and a move per
// array or object; one that meets only empty containers frees the tree without them. The
// recursion is as deep as the document, which the reader's depth limit bounds.
void empty_out(json& j) {
  if (j.is_array()) {
    auto& items = j.get_ref<json::array_t&>();
    for (json& item : items) empty_out(item);
    items.clear();
  } else if (j.is_object()) {
    auto& fields = j.get_ref<json::object_t&>();
    for (auto& field : fields) empty_out(field.second);
    fields.clear();
  }
}

std::shared_ptr<json> new_document() {
  return std::shared_ptr<json>(new json(), [](json* j) {
    empty_out(*j);
    delete j;
  });
}

// simdjson needs this many readable bytes past the text's end.
constexpr size_t kPadding = simdjson::SIMDJSON_PADDING;

// Parses `size` bytes at `text`, readable up to `size + kPadding`; nullptr when simdjson
// refuses the text or the strict reader would.
std::shared_ptr<json> parse_fast(const char* text, size_t size, int max_depth) {
  // A parser of its own each time: one kept between files would hold buffers as large as the
  // largest file for the rest of the run, and measured no faster.
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  std::shared_ptr<json> doc;
  if (!parser.parse(text, size, false).get(root)) {
    doc = new_document();
    if (!convert(root, *doc, 0, max_depth)) doc.reset();
  }
  return doc;
}

std::shared_ptr<const json> parse_strict(const std::string& text, const std::string& file,
                                         const JsonLimits& limits, std::vector<LoadError>& errors) {
  auto doc = new_document();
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

}  // namespace

std::shared_ptr<const json> parse_json_text(const std::string& text, const std::string& file,
                                            const JsonLimits& limits,
                                            std::vector<LoadError>& errors) {
  if (text.size() <= limits.max_bytes) {
    std::string padded;
    padded.reserve(text.size() + kPadding);
    padded = text;
    if (auto doc = parse_fast(padded.data(), padded.size(), limits.max_depth)) return doc;
  }
  // Refused, or a text simdjson reads otherwise than nlohmann: the strict reader decides, and
  // says where a problem is.
  return parse_strict(text, file, limits, errors);
}

namespace {

// Reads `file` into `text`, padded for simdjson; false (with an error) when it
// cannot be read or is too large.
bool read_text(const fs::path& file, const JsonLimits& limits, std::vector<LoadError>& errors,
               std::uintmax_t* bytes_read, std::string& text) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    errors.push_back({file.string(), "", "cannot open the file: not a regular file"});
    return false;
  }
  // Asked before reading, so a huge file costs nothing.
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > limits.max_bytes) {
    errors.push_back({file.string(), "",
                      "the file holds " + std::to_string(size) + " bytes; at most " +
                          std::to_string(limits.max_bytes) + " are read"});
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) {
    errors.push_back({file.string(), "", "cannot open the file"});
    return false;
  }
  // Read in pieces up to the limit: the file may have grown since it was measured.
  text.clear();
  text.reserve((ec ? 0 : size) + kPadding);
  char piece[1 << 16];
  while (const size_t got = std::fread(piece, 1, sizeof piece, in.get())) {
    text.append(piece, got);
    if (text.size() > limits.max_bytes) {
      errors.push_back({file.string(), "",
                        "the file holds more than " + std::to_string(limits.max_bytes) + " bytes"});
      return false;
    }
  }
  if (std::ferror(in.get())) {
    errors.push_back({file.string(), "", "cannot read the file"});
    return false;
  }
  if (text.capacity() < text.size() + kPadding) text.reserve(text.size() + kPadding);
  if (bytes_read) *bytes_read += text.size();
  return true;
}

// Whether simdjson's document is one the strict reader also takes as it is: no object with a
// key twice, no deeper nesting than allowed.
bool acceptable(simdjson::dom::element e, int depth, int max_depth) {
  using simdjson::dom::element_type;
  if (e.type() == element_type::ARRAY) {
    if (depth >= max_depth) return false;
    const simdjson::dom::array a = e.get_array().value_unsafe();
    for (simdjson::dom::element child : a) {
      if (!acceptable(child, depth + 1, max_depth)) return false;
    }
    return true;
  }
  if (e.type() != element_type::OBJECT) return true;
  if (depth >= max_depth) return false;
  const simdjson::dom::object o = e.get_object().value_unsafe();
  // Objects of a scene hold a handful of keys: compared one with another, unless there are many.
  constexpr size_t kFew = 16;
  std::string_view few[kFew];
  size_t count = 0;
  std::unordered_set<std::string_view> many;
  for (simdjson::dom::key_value_pair field : o) {
    if (count < kFew) {
      for (size_t i = 0; i < count; ++i) {
        if (few[i] == field.key) return false;
      }
      few[count] = field.key;
      if (++count == kFew) many.insert(few, few + kFew);
    } else if (!many.insert(field.key).second) {
      return false;
    }
    if (!acceptable(field.value, depth + 1, max_depth)) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const json> read_json_file(const fs::path& file, const JsonLimits& limits,
                                           std::vector<LoadError>& errors,
                                           std::uintmax_t* bytes_read) {
  std::string text;
  if (!read_text(file, limits, errors, bytes_read, text)) return nullptr;
  if (auto doc = parse_fast(text.data(), text.size(), limits.max_depth)) return doc;
  return parse_strict(text, file.string(), limits, errors);
}

std::shared_ptr<const simdjson::dom::document> read_json_document(const fs::path& file,
                                                                  const JsonLimits& limits,
                                                                  std::vector<LoadError>& errors,
                                                                  std::uintmax_t* bytes_read) {
  std::string text;
  if (!read_text(file, limits, errors, bytes_read, text)) return nullptr;
  simdjson::dom::parser parser;
  auto doc = std::make_shared<simdjson::dom::document>();
  simdjson::dom::element root;
  bool parsed = !parser.parse_into_document(*doc, text.data(), text.size(), false).get(root) &&
                acceptable(root, 0, limits.max_depth);
  if (!parsed) {
    // The strict reader decides, and says where a problem is. A text it takes that simdjson
    // did not (a byte order mark, say) is read again as the strict reader wrote it back.
    auto tree = parse_strict(text, file.string(), limits, errors);
    if (!tree) return nullptr;
    const std::string again = tree->dump();
    parsed = !parser.parse_into_document(*doc, again.data(), again.size(), true).get(root);
    if (!parsed) {
      errors.push_back({file.string(), "", "malformed JSON"});
      return nullptr;
    }
  }
  return doc;
}

json to_json(const simdjson::dom::element& value) {
  json out;
  convert(value, out, 0, std::numeric_limits<int>::max());
  return out;
}

}  // namespace hollyfen
