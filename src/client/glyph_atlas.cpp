/*
 * Packs glyph bitmaps into one single-channel texture, left to right in rows, and remembers where
 * each code point went. glyph() answers from the map or renders, uploads and records a new entry.
 * init() must have run first, since the uploads need the texture.
 */
#include "client/glyph_atlas.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>

namespace hollyfen {

GlyphAtlas::~GlyphAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::init() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Passing null instead would leave the texels undefined.
  const std::vector<uint8_t> zeros(static_cast<size_t>(kSize) * kSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const AtlasGlyph& GlyphAtlas::glyph(uint32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  SdfGlyph sdf = font_.sdf(codepoint);
  AtlasGlyph g;
  // Empty or oversized bitmaps take no room but are still recorded, with size zero, so they are
  // not rendered again.
  if (sdf.width > 0 && sdf.height > 0 && sdf.width < kSize && sdf.height < kSize) {
    // With the pen at 1000, a glyph 30 wide would end at 1031, past 1024, so it opens a new row
    // below the tallest glyph of this one.
    if (pen_x_ + sdf.width + 1 > kSize) {
      pen_x_ = 1;
      pen_y_ += row_height_ + 1;
      row_height_ = 0;
    }
    if (pen_y_ + sdf.height + 1 > kSize) {
      // Full: start over. Glyphs already handed out this frame may now be overwritten, which
      // costs at most one frame of wrong letters for a page of very many different characters.
      glyphs_.clear();
      pen_x_ = pen_y_ = 1;
      row_height_ = 0;
      ++generation_;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Bitmap rows have no padding; at the default of 4, a width of 37 would be read as 40.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, pen_x_, pen_y_, sdf.width, sdf.height, GL_RED,
                    GL_UNSIGNED_BYTE, sdf.pixels.data());
    const float k = 1.0f / static_cast<float>(kSize);
    g.uv0 = glm::vec2(static_cast<float>(pen_x_), static_cast<float>(pen_y_)) * k;
    g.uv1 =
        glm::vec2(static_cast<float>(pen_x_ + sdf.width), static_cast<float>(pen_y_ + sdf.height)) *
        k;
    g.offset = {static_cast<float>(sdf.x0), static_cast<float>(sdf.y0)};
    g.size = {static_cast<float>(sdf.width), static_cast<float>(sdf.height)};
    pen_x_ += sdf.width + 1;
    row_height_ = std::max(row_height_, sdf.height);
  }
  // The reference outlives later insertions but not a restart, which clears the map.
  return glyphs_.emplace(codepoint, g).first->second;
}

}  // namespace hollyfen
