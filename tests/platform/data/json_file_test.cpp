// Content files are parsed by simdjson, with the strict reader deciding whatever simdjson
// refuses or would read otherwise: the documents, their number kinds and every refusal must
// come out as the strict reader alone gives them, in scene files and in the other files alike.
#include "platform/data/json_file.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/data/scene_loader.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::World;

// Whether `a` and `b` hold the same values of the same kinds (nlohmann's == takes 1 and 1u,
// or 1 and 1.0, for equal).
bool same_kinds(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!same_kinds(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a.items()) {
      if (!b.contains(k) || !same_kinds(v, b.at(k))) return false;
    }
    return true;
  }
  return a == b;
}

TEST(JsonFile, ReadsTheDocumentTheStrictReaderReadsWithItsNumberKinds) {
  const std::string texts[] = {
      R"({ "u": 1, "i": -1, "f": 1.5, "z": -0.0, "e": 1e3, "max": 18446744073709551615,
           "min": -9223372036854775808 })",
      R"([ "\u00e9\ud83d\ude00", "tab\tquote\"", "", null, true, false ])",
      R"({ "nested": { "x": [ [], {}, [ 1, [ 2, [ 3 ] ] ] ], "y": { "z": "w" } } })",
      "  42  ",
      // Beyond 64 bits and with a byte order mark: simdjson refuses both, the strict reader
      // takes them (the first as a float).
      R"({ "big": 123456789012345678901234567890 })",
      "\xEF\xBB\xBF{ \"bom\": 1 }",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::vector<LoadError> errors;
    auto doc = parse_json_text(text, "f.json", JsonLimits{}, errors);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(errors.empty());
    const json expected = json::parse(text);
    EXPECT_EQ(doc->dump(), expected.dump());
    EXPECT_TRUE(same_kinds(*doc, expected));
  }
}

TEST(JsonFile, MalformedTextIsRefusedAsTheStrictReaderSaysIt) {
  for (const char* text : {"", "{", R"({ "a": 1 } x)", R"({ "a": 1e999 })", R"([ "\ud800" ])"}) {
    SCOPED_TRACE(text);
    std::vector<LoadError> errors;
    EXPECT_EQ(parse_json_text(text, "f.json", JsonLimits{}, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "f.json");
    EXPECT_THAT(errors[0].message, StartsWith("malformed JSON: "));
  }
}

// A scene file is walked in simdjson's own form, so its checks run there and not in a tree.
TEST(SceneFileText, KeysTwiceAndDeepNestingAreRefusedWithTheirPointer) {
  std::string many = R"({ "objects": [], "x": { )";
  for (int i = 0; i < 20; ++i) many += "\"k" + std::to_string(i) + "\": 0, ";
  many += R"("k3": 1 } })";
  const std::string deep =
      R"({ "objects": [ { "id": "a", "components": [ { "type": "Probe", "Count": )" +
      std::string(300, '[') + std::string(300, ']') + " } ] } ] }";
  struct Case {
    std::string text;
    std::string pointer;
    std::string message;
  };
  const Case cases[] = {
      {many, "/x/k3", "duplicate key \"k3\""},
      {deep, "/objects/0/components/0/Count",
       "nested deeper than " + std::to_string(kMaxJsonDepth)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    World w;
    EXPECT_FALSE(w.load(c.text));
    ASSERT_EQ(w.errors().size(), 1u) << w.error_text();
    EXPECT_THAT(w.errors()[0].pointer, StartsWith(c.pointer));
    EXPECT_THAT(w.errors()[0].message, HasSubstr(c.message));
  }
}

TEST(SceneFileText, AFileWithAByteOrderMarkLoads) {
  World w;
  ASSERT_TRUE(
      w.load("\xEF\xBB\xBF"
             R"({ "objects": [ { "id": "a", "name": "A",
      "transform": { "position": [1, 2, 3] }, "children": [ { "id": "b" } ] } ] })"))
      << w.error_text();
  ASSERT_NE(w.by_id("a"), nullptr);
  EXPECT_EQ(w.by_id("a")->name(), "A");
  EXPECT_EQ(w.by_id("a")->transform().local_position(), glm::vec3(1, 2, 3));
  ASSERT_NE(w.by_id("b"), nullptr);
  EXPECT_EQ(w.by_id("b")->transform().parent(), &w.by_id("a")->transform());
}

TEST(SceneFileText, ProblemsAreListedInKeyOrderWhateverOrderTheFileWritesThem) {
  World w;
  EXPECT_FALSE(w.load(R"({ "objects": [ { "id": "a", "zeta": 1, "alpha": 2,
      "transform": { "spin": 1, "position": [0, "x", 0], "angle": 2 } } ] })"));
  std::vector<std::string> pointers;
  for (const LoadError& e : w.errors()) pointers.push_back(e.pointer);
  EXPECT_EQ(pointers, (std::vector<std::string>{
                          "/objects/0/alpha", "/objects/0/zeta", "/objects/0/transform/angle",
                          "/objects/0/transform/position/1", "/objects/0/transform/spin"}))
      << w.error_text();
}

// Positions and scales of plain numbers skip the codec; the rest still meets its checks.
TEST(SceneFileText, VectorsOutsideFloatRangeOrOfTheWrongShapeAreRefused) {
  struct Case {
    const char* transform;
    const char* pointer;
    const char* message;
  };
  const Case cases[] = {
      {R"({ "position": [0, 1e39, 0] })", "/objects/0/transform/position/1", "float range"},
      {R"({ "scale": [1, 1] })", "/objects/0/transform/scale", "array of 3 numbers"},
      {R"({ "position": [0, 0, true] })", "/objects/0/transform/position/2", "expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transform);
    World w;
    EXPECT_FALSE(w.load(std::string(R"({ "objects": [ { "id": "a", "transform": )") + c.transform +
                        " } ] }"));
    ASSERT_EQ(w.errors().size(), 1u) << w.error_text();
    EXPECT_EQ(w.errors()[0].pointer, c.pointer);
    EXPECT_THAT(w.errors()[0].message, HasSubstr(c.message));
  }
  World w;
  ASSERT_TRUE(w.load(
      R"({ "objects": [ { "id": "a", "transform": { "position": [-1, 18446744073709551615, 0.5],
      "scale": 2 } } ] })"))
      << w.error_text();
  EXPECT_EQ(w.by_id("a")->transform().local_position(),
            glm::vec3(-1.0f, 18446744073709551615.0f, 0.5f));
  EXPECT_EQ(w.by_id("a")->transform().local_scale(), glm::vec3(2.0f));
}

}  // namespace
}  // namespace hollyfen
