// Breaking and aligning interface text, with a fixed-width font so positions are exact.
#include "client/text_layout.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hollyfen {
namespace {

// Every character 10 px wide at size 20 (half the size), ascent 0.8 × size, lines 1.2 × size.
class FixedFont : public FontMetrics {
 public:
  // The character is ignored and kerning is zero, so a line's width is simply its character count
  // times half the size.
  float advance(uint32_t, float size) const override { return size * 0.5f; }
  float kerning(uint32_t, uint32_t, float) const override { return 0.0f; }
  float ascent(float size) const override { return size * 0.8f; }
  float line_height(float size) const override { return size * 1.2f; }
};

// The text of each line, rebuilt from the placed glyphs (spaces come back from the gaps).
std::vector<std::string> lines_of(const TextBlock& b, float advance) {
  // Sized by line_widths, not by the glyphs, so a line with no glyphs still comes back as an empty
  // string.
  std::vector<std::string> out(b.line_widths.size());
  // -1 marks a line with no glyph yet, which keeps an alignment offset from being read as leading
  // spaces.
  std::vector<float> pen(b.line_widths.size(), -1.0f);
  for (const PlacedGlyph& g : b.glyphs) {
    std::string& line = out[static_cast<size_t>(g.line)];
    if (pen[static_cast<size_t>(g.line)] >= 0.0f) {
      // The distance from the end of the last glyph, in characters: in "Good morning" the pen is
      // at 40 and the m at 50, so one space. Rounding absorbs float error, and the clamp below
      // stops a negative count from becoming a huge size_t.
      const int gaps =
          static_cast<int>(std::lround((g.x - pen[static_cast<size_t>(g.line)]) / advance));
      line.append(static_cast<size_t>(std::max(gaps, 0)), ' ');
    }
    // Narrowing to char is right for ASCII alone, so the wrap cases must stay within it.
    line += static_cast<char>(g.codepoint);
    pen[static_cast<size_t>(g.line)] = g.x + advance;
  }
  return out;
}

struct WrapCase {
  // Also becomes part of the test's name, so it must be unique and hold letters, digits or
  // underscores only.
  const char* name;
  const char* text;
  float width;
  bool wrap;
  std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksWhereAReaderExpects) {
  const FixedFont font;
  const auto& c = GetParam();
  const TextBlock b =
      layout_text(font, c.text, 20.0f, c.width, 100.0f, TextAlignment::upper_left, c.wrap);
  // The 10 must remain half the font size of 20 passed above, or the gaps would be miscounted.
  EXPECT_EQ(lines_of(b, 10.0f), c.lines);
}

// At 10 px a character, "Good morning" is 120 px: it fits 200 and breaks at 100. "abcde fghij" is
// exactly 110, so a line equal to the width stays whole. A 50 px box takes five letters at a time.
// In the case with four spaces, the 60 px box cannot hold the second word, and the spaces at the
// break start neither line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "Good morning", 200.0f, true, {"Good morning"}},
        WrapCase{"BreaksAtTheSpace", "Good morning", 100.0f, true, {"Good", "morning"}},
        WrapCase{"ExactFitStays", "abcde fghij", 110.0f, true, {"abcde fghij"}},
        WrapCase{"WordWiderThanTheBoxBreaksInside",
                 "abcdefghijkl",
                 50.0f,
                 true,
                 {"abcde", "fghij", "kl"}},
        WrapCase{"NoWrapRunsPastTheEdge", "Good morning", 50.0f, false, {"Good morning"}},
        WrapCase{"NewlinesAlwaysBreak", "one\ntwo", 500.0f, false, {"one", "two"}},
        WrapCase{"EmptyLineKept", "a\n\nb", 500.0f, true, {"a", "", "b"}},
        WrapCase{"SpacesAfterAWrapAreDropped", "aaaa    bbbb", 60.0f, true, {"aaaa", "bbbb"}},
        WrapCase{"ZeroWidthBoxDoesNotWrap", "a b c", 0.0f, true, {"a b c"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
  TextAlignment alignment;
  float first_x;   // left edge of the line "abcd" (40 px) in a 100 × 60 box
  float baseline;  // of the only line; ascent 16, line height 24
};

class TextAlign : public ::testing::TestWithParam<AlignCase> {};

// Box and text are the same for all nine cases; the alignment may move the glyphs but must not
// change the line's width.
TEST_P(TextAlign, NineAlignments) {
  const FixedFont font;
  const TextBlock b = layout_text(font, "abcd", 20.0f, 100.0f, 60.0f, GetParam().alignment, true);
  ASSERT_EQ(b.glyphs.size(), 4u);
  EXPECT_FLOAT_EQ(b.glyphs[0].x, GetParam().first_x);
  // A glyph's y is its baseline, not its top, which is why the upper alignments give 16 and not 0.
  EXPECT_FLOAT_EQ(b.glyphs[0].y, GetParam().baseline);
  EXPECT_FLOAT_EQ(b.line_widths[0], 40.0f);
}

// Across, the 60 px left over go 0, 30 or 60 to the left. Down, 60 - 24 leaves 36, of which 0, 18
// or 36 goes above the line, and adding the ascent of 16 gives 16, 34 and 52.
INSTANTIATE_TEST_SUITE_P(Cases, TextAlign,
                         ::testing::Values(AlignCase{TextAlignment::upper_left, 0, 16},
                                           AlignCase{TextAlignment::upper_center, 30, 16},
                                           AlignCase{TextAlignment::upper_right, 60, 16},
                                           AlignCase{TextAlignment::middle_left, 0, 34},
                                           AlignCase{TextAlignment::middle_center, 30, 34},
                                           AlignCase{TextAlignment::middle_right, 60, 34},
                                           AlignCase{TextAlignment::lower_left, 0, 52},
                                           AlignCase{TextAlignment::lower_center, 30, 52},
                                           AlignCase{TextAlignment::lower_right, 60, 52}));

TEST(TextLayout, EachLineIsAlignedOnItsOwn) {
  const FixedFont font;
  const TextBlock b =
      layout_text(font, "ab\nabcd", 20.0f, 100.0f, 100.0f, TextAlignment::upper_right, true);
  // The newline places no glyph, so index 2 is the first letter of the second line.
  ASSERT_EQ(b.glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(b.glyphs[0].x, 80.0f);  // "ab": 20 px wide
  EXPECT_FLOAT_EQ(b.glyphs[2].x, 60.0f);  // "abcd": 40 px wide
  EXPECT_FLOAT_EQ(b.glyphs[2].y - b.glyphs[0].y, 24.0f);
  // Two lines of 24 px: the height of the text itself, not of the 100 px box.
  EXPECT_FLOAT_EQ(b.height, 48.0f);
}

TEST(TextLayout, TrailingSpacesDoNotShiftCentredText) {
  const FixedFont font;
  const TextBlock a =
      layout_text(font, "ab", 20.0f, 100.0f, 20.0f, TextAlignment::upper_center, true);
  const TextBlock b =
      layout_text(font, "ab   ", 20.0f, 100.0f, 20.0f, TextAlignment::upper_center, true);
  // If the three spaces counted, the line would be 50 px wide and start at 25; without them both
  // start at (100 - 20) / 2 = 40.
  EXPECT_FLOAT_EQ(a.glyphs[0].x, b.glyphs[0].x);
}

TEST(TextLayout, NothingForNoSize) {
  const FixedFont font;
  // A size of zero and an empty string both end in an empty glyph list, not an error.
  EXPECT_TRUE(
      layout_text(font, "abc", 0.0f, 100, 100, TextAlignment::upper_left, true).glyphs.empty());
  EXPECT_TRUE(
      layout_text(font, "", 20.0f, 100, 100, TextAlignment::upper_left, true).glyphs.empty());
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<uint32_t> codepoints;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesAndReplacesBadBytes) {
  EXPECT_EQ(decode_utf8(GetParam().bytes), GetParam().codepoints);
}

// U+FFFD stands in for each rejected byte, not for each sequence: the cut-short pair gives two and
// the surrogate three. Well-formed bit patterns are refused too when the value is not allowed: c0
// af would be a two-byte "/", ed a0 80 is U+D800, and f4 90 80 80 is U+110000, one past the end.
// The lone continuation is written as two literals because "\x80b" would read the b as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8,
    ::testing::Values(Utf8Case{"Ascii", "Hi!", {'H', 'i', '!'}},
                      Utf8Case{"TwoBytes", "caf\xc3\xa9", {'c', 'a', 'f', 0xE9}},
                      Utf8Case{"ThreeBytes", "\xe2\x82\xac", {0x20AC}},
                      Utf8Case{"FourBytes", "\xf0\x9f\x98\x80", {0x1F600}},
                      Utf8Case{"LoneContinuation",
                               "a\x80"
                               "b",
                               {'a', 0xFFFD, 'b'}},
                      Utf8Case{"CutShort", "a\xe2\x82", {'a', 0xFFFD, 0xFFFD}},
                      Utf8Case{"Overlong", "\xc0\xaf", {0xFFFD, 0xFFFD}},
                      Utf8Case{"Surrogate", "\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
                      Utf8Case{
                          "BeyondUnicode", "\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollyfen
