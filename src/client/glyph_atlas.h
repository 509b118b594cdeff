#pragma once
// A texture of signed-distance glyphs, filled as code points are first drawn. Distance fields
// stay sharp from small labels to full-screen captions with one bitmap per glyph.

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

#include "client/true_type_font.h"

namespace hollyfen {

struct AtlasGlyph {
  glm::vec2 uv0{0.0f};
  glm::vec2 uv1{0.0f};
  glm::vec2 offset{0.0f};  // top-left corner from the pen, pixels at kSdfSize
  glm::vec2 size{0.0f};    // pixels at kSdfSize; zero for glyphs with no outline (spaces)
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;

  explicit GlyphAtlas(const TrueTypeFont& font) : font_(font) {}
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Needs a current context.
  void init();
  // The glyph, added to the texture if new. When the texture is full it is emptied and filled
  // again from then on (generation() counts how often).
  const AtlasGlyph& glyph(uint32_t codepoint);
  [[nodiscard]] unsigned texture() const { return texture_; }
  [[nodiscard]] uint64_t generation() const { return generation_; }

 private:
  const TrueTypeFont& font_;
  unsigned texture_ = 0;
  std::unordered_map<uint32_t, AtlasGlyph> glyphs_;
  int pen_x_ = 1;
  int pen_y_ = 1;
  int row_height_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace hollyfen
