#pragma once
// Laying a UTF-8 string out in a box: line breaks at '\n', wrapping at spaces (a word wider than
// the box breaks between characters), the nine alignments. Pure arithmetic over font metrics, so
// it is tested without a font file or a graphics context.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text.h"

namespace hollyfen {

// What layout needs to know of a font, in pixels at a given size.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  [[nodiscard]] virtual float advance(uint32_t codepoint, float size) const = 0;
  [[nodiscard]] virtual float kerning(uint32_t left, uint32_t right, float size) const = 0;
  [[nodiscard]] virtual float ascent(float size) const = 0;       // above the baseline, > 0
  [[nodiscard]] virtual float line_height(float size) const = 0;  // baseline to baseline
};

// Code points of `text`; bytes that are not valid UTF-8 (or encode a surrogate or an overlong
// form) become U+FFFD, one per bad byte, so a damaged string still shows where it is damaged.
[[nodiscard]] std::vector<uint32_t> decode_utf8(std::string_view text);

struct PlacedGlyph {
  uint32_t codepoint = 0;
  float x = 0.0f;  // pen position on the baseline, pixels from the box's left edge
  float y = 0.0f;  // baseline, pixels down from the box's top edge
  int line = 0;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not listed
  std::vector<float> line_widths;
  float height = 0.0f;  // of all lines together
};

// `box_width` and `box_height` in pixels; `size` is the font size in pixels.
[[nodiscard]] TextBlock layout_text(const FontMetrics& font, std::string_view utf8, float size,
                                    float box_width, float box_height, TextAlignment alignment,
                                    bool wrap);

}  // namespace hollyfen
