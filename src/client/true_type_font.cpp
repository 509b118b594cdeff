/*
 * Answers layout's questions about a font, and makes distance-field glyph images, from a file
 * parsed by stb_truetype. open reads the file and is where a font that cannot be used is refused
 * with null. Measurements are kept in font units or at size 1 and multiplied by the requested
 * size, so one object serves all sizes.
 */
#include "client/true_type_font.h"

#include <fstream>
#include <iterator>

#include "client/stb.h"

namespace hollyfen {

struct TrueTypeFont::Impl {
  // stb keeps a pointer into these bytes inside `info`, so they must stay unchanged for as long as
  // the font lives.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int line_gap = 0;
  float unit_scale = 1.0f;  // font units → pixels at size 1
};

TrueTypeFont::TrueTypeFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl->data.size() < 12) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->line_gap);
  // For a font of 2048 units per em this is 1/2048, so an advance of 1024 units at size 16 is 8
  // pixels.
  impl->unit_scale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
  return std::make_unique<TrueTypeFont>(std::move(impl));
}

float TrueTypeFont::advance(uint32_t codepoint, float size) const {
  // The cache holds advances at size 1, so one entry per code point is enough. It is filled inside
  // a const method, so concurrent callers need a lock.
  auto it = advances_.find(codepoint);
  if (it == advances_.end()) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &adv, &lsb);
    it = advances_.emplace(codepoint, static_cast<float>(adv) * impl_->unit_scale).first;
  }
  return it->second * size;
}

float TrueTypeFont::kerning(uint32_t left, uint32_t right, float size) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         impl_->unit_scale * size;
}

float TrueTypeFont::ascent(float size) const {
  return static_cast<float>(impl_->ascent) * impl_->unit_scale * size;
}

float TrueTypeFont::line_height(float size) const {
  // Descent is normally negative in font units, so subtracting it adds: 800 - (-200) + 90 = 1090.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->line_gap) * impl_->unit_scale *
         size;
}

bool TrueTypeFont::has_glyph(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

SdfGlyph TrueTypeFont::sdf(uint32_t codepoint) const {
  SdfGlyph g;
  const float scale = impl_->unit_scale * kSdfSize;
  // The outline has value 128, and this slope brings it down to 0 at the outer edge of the
  // padding. With a padding of 8, each pixel outwards takes off 16.
  const float per_pixel = 128.0f / static_cast<float>(kSdfPadding);
  unsigned char* bitmap =
      stbtt_GetCodepointSDF(&impl_->info, scale, static_cast<int>(codepoint), kSdfPadding, 128,
                            per_pixel, &g.width, &g.height, &g.x0, &g.y0);
  // stb returns null for glyphs without an outline, such as a space; `pixels` then stays empty.
  if (bitmap) {
    g.pixels.assign(bitmap, bitmap + static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    stbtt_FreeSDF(bitmap, nullptr);
  }
  return g;
}

}  // namespace hollyfen
