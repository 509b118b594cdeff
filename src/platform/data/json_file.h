#pragma once
// Reading a content file as JSON, strictly: a key written twice in one object is refused (the
// parser alone would keep the last and drop the first without a word), and so are files larger
// or more deeply nested than the caller allows.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/field_codec.h"

namespace simdjson::dom {
class document;
class element;
}  // namespace simdjson::dom

namespace hollyfen {

struct JsonLimits {
  std::uintmax_t max_bytes = 32u << 20;
  int max_depth = 512;
};

// Parses `text`; on a problem adds one error (file `file`, the JSON pointer where it was
// found) and returns nullptr.
[[nodiscard]] std::shared_ptr<const nlohmann::json> parse_json_text(const std::string& text,
                                                                    const std::string& file,
                                                                    const JsonLimits& limits,
                                                                    std::vector<LoadError>& errors);

// Reads and parses `file`. `bytes_read`, when given, grows by the file's size.
[[nodiscard]] std::shared_ptr<const nlohmann::json> read_json_file(
    const std::filesystem::path& file, const JsonLimits& limits, std::vector<LoadError>& errors,
    std::uintmax_t* bytes_read = nullptr);

// Reads `file` like read_json_file, with the same checks and the same errors, into simdjson's
// compact form, for readers that walk a large file once and need no tree of their own.
[[nodiscard]] std::shared_ptr<const simdjson::dom::document> read_json_document(
    const std::filesystem::path& file, const JsonLimits& limits, std::vector<LoadError>& errors,
    std::uintmax_t* bytes_read = nullptr);

// One value of such a document as nlohmann's tree (for the codecs).
[[nodiscard]] nlohmann::json to_json(const simdjson::dom::element& value);

// "/a~1b/0" for the key "a/b" then index 0.
[[nodiscard]] std::string json_pointer_token(const std::string& key);

}  // namespace hollyfen
