/*
 * Turns a string into positioned glyphs in three steps. decode_utf8 yields code points,
 * layout_text fills lines greedily with x measured from each line's start, and a last pass shifts
 * the lines for the alignment and sets the baselines. Alignment has to wait for that pass because
 * it needs each line's final width and the number of lines.
 */
#include "client/text_layout.h"

#include <algorithm>

namespace hollyfen {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool is_space(uint32_t c) { return c == ' ' || c == '\t'; }

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

HAlign horizontal(TextAlignment a) {
  switch (a) {
    case TextAlignment::upper_center:
    case TextAlignment::middle_center:
    case TextAlignment::lower_center: return HAlign::center;
    case TextAlignment::upper_right:
    case TextAlignment::middle_right:
    case TextAlignment::lower_right: return HAlign::right;
    default: return HAlign::left;
  }
}

VAlign vertical(TextAlignment a) {
  switch (a) {
    case TextAlignment::middle_left:
    case TextAlignment::middle_center:
    case TextAlignment::middle_right: return VAlign::middle;
    case TextAlignment::lower_left:
    case TextAlignment::lower_center:
    case TextAlignment::lower_right: return VAlign::bottom;
    default: return VAlign::top;
  }
}

}  // namespace

std::vector<uint32_t> decode_utf8(std::string_view text) {
  std::vector<uint32_t> out;
  // Each code point uses at least one byte, so this is enough room for the whole result.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t n = 0;
    uint32_t cp = 0;
    uint32_t min = 0;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if ((c >> 5) == 0x6) {
      // The lead byte gives the length n, its payload bits and the smallest value that length may
      // encode. C3 A9 starts with 3, then (3 << 6) | 0x29 = 0xE9.
      n = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c >> 4) == 0xE) {
      n = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c >> 3) == 0x1E) {
      n = 4, cp = c & 0x07, min = 0x10000;
    }
    bool ok = n != 0 && i + n <= text.size();
    for (size_t k = 1; ok && k < n; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 0x2) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // `min` catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(cp);
      i += n;
    } else {
      out.push_back(kReplacement);
      // Moves on by one byte, not n, so valid text after a broken sequence survives: E2 41 gives
      // U+FFFD and then 'A'.
      ++i;
    }
  }
  return out;
}

TextBlock layout_text(const FontMetrics& font, std::string_view utf8, float size, float box_width,
                      float box_height, TextAlignment alignment, bool wrap) {
  TextBlock block;
  // Written this way round so that NaN is refused along with zero and negative sizes.
  if (!(size > 0.0f)) return block;
  const std::vector<uint32_t> cps = decode_utf8(utf8);

  // Greedy filling, word by word. Pen positions are relative to the line's start.
  struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;
  };
  // There is always one line, so an empty string still has the height of one line.
  std::vector<Line> lines(1);
  float pen = 0.0f;
  bool wrapped_here = false;  // the line began by wrapping: its leading spaces are dropped
  const bool wrapping = wrap && box_width > 0.0f;

  auto new_line = [&](bool by_wrap) {
    lines.push_back({});
    pen = 0.0f;
    wrapped_here = by_wrap;
  };
  auto word_width = [&](size_t from, size_t to) {
    float w = 0.0f;
    for (size_t i = from; i < to; ++i) {
      if (i > from) w += font.kerning(cps[i - 1], cps[i], size);
      w += font.advance(cps[i], size);
    }
    return w;
  };

  size_t i = 0;
  while (i < cps.size()) {
    const uint32_t cp = cps[i];
    if (cp == '\r') {
      ++i;
    } else if (cp == '\n') {
      new_line(false);
      ++i;
    } else if (is_space(cp)) {
      // Spaces only move the pen. They are kept at the start of the text and after '\n', and
      // dropped after a wrap.
      if (!(wrapped_here && lines.back().glyphs.empty())) pen += font.advance(cp, size);
      ++i;
    } else {
      size_t end = i;
      while (end < cps.size() && !is_space(cps[end]) && cps[end] != '\n' && cps[end] != '\r') ++end;
      const float w = word_width(i, end);
      // With a box of 100, a pen at 60 and a word of 50, 110 does not fit and the word moves down.
      // The pen test avoids leaving an empty line above a word that is already at the start.
      if (wrapping && pen > 0.0f && pen + w > box_width) new_line(true);
      for (size_t k = i; k < end; ++k) {
        const float adv = font.advance(cps[k], size);
        const float kern = k > i ? font.kerning(cps[k - 1], cps[k], size) : 0.0f;
        // A word wider than the whole box breaks between characters.
        if (wrapping && pen > 0.0f && pen + kern + adv > box_width && w > box_width) {
          // The glyph opens the new line without kerning, as its left neighbour is on the line
          // above. Since a break needs pen > 0, a box narrower than one character still gets one
          // per line.
          new_line(true);
          lines.back().glyphs.push_back({cps[k], 0.0f, 0.0f, 0});
          pen = adv;
          continue;
        }
        lines.back().glyphs.push_back({cps[k], pen + kern, 0.0f, 0});
        pen += kern + adv;
      }
      i = end;
    }
  }

  // Line widths: up to the end of the last glyph's advance (trailing spaces do not count).
  for (Line& line : lines) {
    // Measured from the last glyph, because the pen may have moved on over trailing spaces.
    line.width = 0.0f;
    if (!line.glyphs.empty()) {
      const PlacedGlyph& last = line.glyphs.back();
      line.width = last.x + font.advance(last.codepoint, size);
    }
  }

  const float lh = font.line_height(size);
  const float total = lh * static_cast<float>(lines.size());
  float top = 0.0f;
  switch (vertical(alignment)) {
    case VAlign::top: top = 0.0f; break;
    // Three lines of 20 in a box of 100 start at 20. Text taller than the box gets a negative top
    // and sticks out equally at both ends.
    case VAlign::middle: top = (box_height - total) * 0.5f; break;
    case VAlign::bottom: top = box_height - total; break;
  }
  const HAlign h = horizontal(alignment);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    float left = 0.0f;
    // A line wider than the box, possible without wrapping, gets a negative left and overflows on
    // both sides.
    if (h == HAlign::center) left = (box_width - line.width) * 0.5f;
    if (h == HAlign::right) left = box_width - line.width;
    const float baseline = top + lh * static_cast<float>(i) + font.ascent(size);
    for (PlacedGlyph g : line.glyphs) {
      g.x += left;
      g.y = baseline;
      g.line = static_cast<int>(i);
      block.glyphs.push_back(g);
    }
    block.line_widths.push_back(line.width);
  }
  block.height = total;
  return block;
}

}  // namespace hollyfen
