// Reading material and sprite entries of the asset manifest.
#include "platform/render/material_look.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/sprite_look.h"

namespace hollyfen {
namespace {

// Feeds short JSON manifest entries to the material and sprite parsers and checks the look and the
// number of problems that come back. Both halves are tables of cases, each run as a test of its
// own. The shared rule is that a bad entry does not stop the parse: it adds a problem and leaves a
// usable default look.
struct MaterialCase {
  const char* name;
  const char* entry;
  MaterialLook expected;
  size_t problems;
};

// The default arguments repeat the parser's own defaults, which the "Empty" case pins down. If a
// default changes in the parser, it must change here too.
MaterialLook look(Color c, MaterialPattern p = MaterialPattern::plain, Color c2 = {0, 0, 0, 1},
                  float scale = 4.0f, float gloss = 0.2f) {
  return {c, p, c2, scale, gloss};
}

class MaterialEntries : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialEntries, ReadWithDefaultsAndProblems) {
  std::vector<std::string> problems;
  const MaterialLook got = parse_material_look(nlohmann::json::parse(GetParam().entry), &problems);
  EXPECT_EQ(got, GetParam().expected);
  // The first problem is shown on a mismatch; the check for an empty list keeps problems[0] from
  // reading past its end.
  EXPECT_EQ(problems.size(), GetParam().problems) << (problems.empty() ? "" : problems[0]);
}

// The last two hex digits are alpha: 80 is 128, and 128/255 is about 0.5. An array of three
// numbers gets alpha 1. A gloss of 0 is accepted, but a scale of 0 is refused and stays 4. A
// misspelt field such as "colour" counts as a problem and is not ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialEntries,
    ::testing::Values(
        MaterialCase{"Empty", "{}", look({1, 1, 1, 1}), 0},
        MaterialCase{"HexColour", R"({"color": "#ff000080"})", look({1, 0, 0, 128.0f / 255.0f}), 0},
        MaterialCase{"ArrayColour", R"({"color": [0.5, 0.25, 0]})", look({0.5f, 0.25f, 0, 1}), 0},
        MaterialCase{
            "Stripes",
            R"({"color": "#ffffff", "pattern": "stripes", "color2": "#0000ff", "scale": 8})",
            look({1, 1, 1, 1}, MaterialPattern::stripes, {0, 0, 1, 1}, 8.0f), 0},
        MaterialCase{"Face", R"({"pattern": "face", "gloss": 0})",
                     look({1, 1, 1, 1}, MaterialPattern::face, {0, 0, 0, 1}, 4.0f, 0.0f), 0},
        MaterialCase{"BadColourKeepsDefault", R"({"color": "red"})", look({1, 1, 1, 1}), 1},
        MaterialCase{"UnknownPattern", R"({"pattern": "plaid"})", look({1, 1, 1, 1}), 1},
        MaterialCase{"ZeroScaleRefused", R"({"scale": 0})", look({1, 1, 1, 1}), 1},
        MaterialCase{"GlossOutOfRange", R"({"gloss": 2})", look({1, 1, 1, 1}), 1},
        MaterialCase{"UnknownField", R"({"colour": "#ff0000"})", look({1, 1, 1, 1}), 1},
        MaterialCase{"NotAnObject", R"("red")", look({1, 1, 1, 1}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpriteCase {
  const char* name;
  const char* entry;
  SpriteShape shape;
  // Empty unless the entry names a file that was accepted.
  std::string file;
  size_t problems;
};

class SpriteEntries : public ::testing::TestWithParam<SpriteCase> {};

// Compares shape, file and problem count. Radius and thickness are covered only in that valid ones
// raise no problem.
TEST_P(SpriteEntries, ReadShapesAndRefuseUnsafeFiles) {
  std::vector<std::string> problems;
  const SpriteLook got = parse_sprite_look(nlohmann::json::parse(GetParam().entry), &problems);
  EXPECT_EQ(got.shape, GetParam().shape);
  EXPECT_EQ(got.file, GetParam().file);
  EXPECT_EQ(problems.size(), GetParam().problems) << (problems.empty() ? "" : problems[0]);
}

// A "glyph" or "file" field sets the shape without a "shape" field. Glyphs are counted in
// characters, not bytes: é takes two bytes in UTF-8 and passes, while "ab" is refused. A file must
// be a relative .png path that does not climb with "..". Each refusal gives a plain rect, an empty
// file and one problem.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteEntries,
    ::testing::Values(
        SpriteCase{"Plain", "{}", SpriteShape::rect, "", 0},
        SpriteCase{"Rounded", R"({"shape": "rounded", "radius": 30})", SpriteShape::rounded, "", 0},
        SpriteCase{"Ring", R"({"shape": "ring", "thickness": 0.1})", SpriteShape::ring, "", 0},
        SpriteCase{"Glyph", R"({"glyph": "✓"})", SpriteShape::glyph, "", 0},
        SpriteCase{"TwoGlyphsRefused", R"({"glyph": "ab"})", SpriteShape::rect, "", 1},
        SpriteCase{"AccentedLetterIsOneGlyph", "{\"glyph\": \"\\u00e9\"}", SpriteShape::glyph, "",
                   0},
        SpriteCase{"File", R"({"file": "sprites/mother.png"})", SpriteShape::file,
                   "sprites/mother.png", 0},
        SpriteCase{"AbsoluteFileRefused", R"({"file": "/etc/passwd.png"})", SpriteShape::rect, "",
                   1},
        SpriteCase{"ClimbingFileRefused", R"({"file": "../../secret.png"})", SpriteShape::rect, "",
                   1},
        SpriteCase{"NotPngRefused", R"({"file": "sprites/a.jpg"})", SpriteShape::rect, "", 1},
        SpriteCase{"UnknownShape", R"({"shape": "hexagon"})", SpriteShape::rect, "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollyfen
