#pragma once
// A TrueType font file read with stb_truetype: metrics for layout and signed-distance glyph
// bitmaps for the atlas. No graphics context is needed.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/text_layout.h"

namespace hollyfen {

// A glyph's distance field: 128 on the outline, more inside; `x0`, `y0` place its top-left
// corner relative to the pen on the baseline, in pixels at TrueTypeFont::kSdfSize.
struct SdfGlyph {
  int width = 0;
  int height = 0;
  int x0 = 0;
  int y0 = 0;
  std::vector<uint8_t> pixels;
};

class TrueTypeFont : public FontMetrics {
 public:
  static constexpr float kSdfSize = 40.0f;  // pixel size the distance fields are made at
  static constexpr int kSdfPadding = 6;     // pixels of field around each outline

  // nullptr when the file cannot be read or is not a font.
  [[nodiscard]] static std::unique_ptr<TrueTypeFont> open(const std::string& path);
  ~TrueTypeFont() override;
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  [[nodiscard]] float advance(uint32_t codepoint, float size) const override;
  [[nodiscard]] float kerning(uint32_t left, uint32_t right, float size) const override;
  [[nodiscard]] float ascent(float size) const override;
  [[nodiscard]] float line_height(float size) const override;
  // Whether the font has a glyph for it (others draw as the font's missing-glyph box).
  [[nodiscard]] bool has_glyph(uint32_t codepoint) const;
  [[nodiscard]] SdfGlyph sdf(uint32_t codepoint) const;

  struct Impl;
  explicit TrueTypeFont(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
  mutable std::unordered_map<uint32_t, float> advances_;  // unscaled, per code point
};

}  // namespace hollyfen
