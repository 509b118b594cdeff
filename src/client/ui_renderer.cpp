/*
 * Collects the interface of one frame as triangles in window pixels and draws them with a single
 * shader, whose mode travels in each vertex's `shape.x`. After `init` succeeds, a frame is
 * `begin`, then draws, then `end`: the draws append to `vertices_` and `batches_`, and `end`
 * uploads the vertices and issues one draw call per batch. A new batch opens when the picture
 * texture differs from the last one, so paint order is the order of the calls. Sprites go through
 * two caches, the parsed look by name and the GL texture by file.
 */
#include "client/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "client/stb.h"
#include "platform/data/content.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

// Modes of the interface shader.
constexpr float kModePicture = 0.0f;  // colour × picture (a white texel for plain rectangles)
constexpr float kModeText = 1.0f;     // colour × distance-field glyph
constexpr float kModeRounded = 2.0f;  // rounded rectangle: half width, half height, radius (px)
constexpr float kModeEllipse = 3.0f;  // ellipse or ring: inner radius as a fraction
// An amount of 2 fails the fragment shader's `v_wedge.x < 1.0` test, so the radial cut is skipped
// altogether.
constexpr glm::vec4 kNoWedge{2.0f, 0.0f, 0.0f, 0.0f};

// Window pixels run y down and clip space y up, hence the negated y: on an 800 by 600 window the
// corner (0, 0) becomes ndc (-1, -1) and lands at (-1, 1), the top left.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec4 a_wedge;
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_color;
out vec4 v_shape;
out vec4 v_wedge;
void main() {
  v_uv = a_uv;
  v_local = a_local;
  v_color = a_color;
  v_shape = a_shape;
  v_wedge = a_wedge;
  vec2 ndc = a_position / u_screen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// The mode arrives as a float, so it is compared against halves. Text turns the field into
// coverage around 0.5, the outline, with a band that follows the screen-space slope and so stays
// sharp at different sizes. The rounded mode rebuilds pixel distances from `v_local` and the half
// size, and limits the radius to the shorter half: 50 by 20 with radius 30 uses 20. The wedge test
// applies to whichever mode was chosen, on top of its own coverage.
constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec2 v_local;
in vec4 v_color;
in vec4 v_shape;
in vec4 v_wedge;
uniform sampler2D u_font;
uniform sampler2D u_picture;
layout(location = 0) out vec4 o_color;
const float TAU = 6.28318530718;
void main() {
  vec4 c = v_color;
  float cover = 1.0;
  if (v_shape.x < 0.5) {
    c *= texture(u_picture, v_uv);
  } else if (v_shape.x < 1.5) {
    float d = texture(u_font, v_uv).r;
    float w = max(fwidth(d) * 0.7, 0.001);
    cover = smoothstep(0.5 - w, 0.5 + w, d);
  } else if (v_shape.x < 2.5) {
    vec2 half_size = v_shape.yz;
    float r = min(v_shape.w, min(half_size.x, half_size.y));
    vec2 q = abs(v_local * half_size) - half_size + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    cover = clamp(0.5 - d, 0.0, 1.0);
  } else {
    float r = length(v_local);
    float aa = max(fwidth(r), 0.0001);
    cover = 1.0 - smoothstep(1.0 - aa, 1.0, r);
    if (v_shape.y > 0.0) cover *= smoothstep(v_shape.y - aa, v_shape.y, r);
  }
  if (v_wedge.x < 1.0) {
    // Angle counter-clockwise from straight down, then measured from the fill's start.
    float a = atan(v_local.x, -v_local.y);
    if (a < 0.0) a += TAU;
    float rel = (a - v_wedge.y) * v_wedge.z;
    rel = mod(rel + 2.0 * TAU, TAU);
    if (rel > v_wedge.x * TAU) discard;
  }
  c.a *= cover;
  if (c.a <= 0.0) discard;
  o_color = c;
}
)";

glm::vec4 to_vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Component by component, alpha included, so a half-transparent tint on a half-transparent look
// gives 0.25.
Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Reference pixels (y up) of a canvas → window pixels (y down).
WindowRect to_window_rect(const Rect& r, int w, int h, glm::vec2 reference) {
  // With y up the top edge is `y + height`. Taking the corners the other way round would give a
  // negative height, which `quad` drops.
  const glm::vec2 top_left = Ui::to_window({r.x, r.y + r.height}, w, h, reference);
  const glm::vec2 bottom_right = Ui::to_window({r.x + r.width, r.y}, w, h, reference);
  return {top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y};
}

// `quad` needs this besides its size checks: a NaN width is not `<= 0`, so it would get past them
// into the vertex buffer.
bool finite(const WindowRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}

}  // namespace

// The GL context must still be current here. A 0 in `pictures_` marks a picture that could not be
// read and owns no texture; the other names are 0 until `init` creates them.
UiRenderer::~UiRenderer() {
  for (auto& [file, tex] : pictures_) {
    if (tex) glDeleteTextures(1, &tex);
  }
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Stops at the first failure with `error` set. The white texture and the buffers are made last, so
// after a failure their names are still 0 and the destructor leaves them alone.
bool UiRenderer::init(const std::string& font_file, std::string& error) {
  font_ = TrueTypeFont::open(font_file);
  if (!font_) {
    error = "cannot read the interface font " + font_file;
    return false;
  }
  // Built from `*font_`, so the font has to exist first; as the later member, the atlas is also
  // destroyed before it.
  atlas_ = std::make_unique<GlyphAtlas>(*font_);
  atlas_->init();
  if (!program_.build(kVertex, kFragment, error)) return false;
  u_screen_ = program_.uniform("u_screen");
  u_font_ = program_.uniform("u_font");
  u_picture_ = program_.uniform("u_picture");

  // Sampling this one texel returns 1 in all channels, so the picture mode yields the bare vertex
  // colour and plain rectangles need no mode of their own.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t texel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  // The default minifying filter expects mipmaps, and without them the texture would count as
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute layout together with the buffer bound at that moment,
  // so both are bound before the attributes are set.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto attrib = [&](GLuint index, GLint n, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  // The indices and component counts have to match the `layout(location = ...)` inputs of kVertex;
  // change them together.
  attrib(0, 2, offsetof(Vertex, position));
  attrib(1, 2, offsetof(Vertex, uv));
  attrib(2, 2, offsetof(Vertex, local));
  attrib(3, 4, offsetof(Vertex, color));
  attrib(4, 4, offsetof(Vertex, shape));
  attrib(5, 4, offsetof(Vertex, wedge));
  glBindVertexArray(0);
  return true;
}

// Stores the size that the sprite scaling and `end` use, so it comes before any draw. Clearing
// keeps the vectors' capacity for the next frame.
void UiRenderer::begin(int width, int height) {
  width_ = width;
  height_ = height;
  vertices_.clear();
  batches_.clear();
}

// Texture and local coordinates are measured on `full`, so a slice shows its piece of the shape
// instead of a squeezed whole. With `full` at x 100, 200 wide, and `part` its first 50 pixels, u
// runs from 0 to 0.25 and local x from -1 to -0.5.
void UiRenderer::quad(const WindowRect& full, const WindowRect& part, glm::vec2 uv0, glm::vec2 uv1,
                      const Color& color, glm::vec4 shape, glm::vec4 wedge, unsigned picture) {
  if (!finite(full) || !finite(part) || part.width <= 0.0f || part.height <= 0.0f) return;
  if (color.a <= 0.0f) return;
  // Only the last batch may grow. Adding to an earlier one with the same texture would paint this
  // quad beneath what was drawn in between.
  if (batches_.empty() || batches_.back().texture != picture) {
    batches_.push_back({picture, vertices_.size(), 0});
  }
  auto vertex = [&](float px, float py) {
    // Where this corner of the part lies on the full quad, 0..1 from the top left.
    const float fx = full.width > 0.0f ? (px - full.x) / full.width : 0.0f;
    const float fy = full.height > 0.0f ? (py - full.y) / full.height : 0.0f;
    Vertex v;
    v.position = {px, py};
    v.uv = {uv0.x + (uv1.x - uv0.x) * fx, uv0.y + (uv1.y - uv0.y) * fy};
    // Local y is flipped to point up: the top edge has `fy` 0 and gets +1. The wedge angles in the
    // shader depend on this.
    v.local = {fx * 2.0f - 1.0f, 1.0f - fy * 2.0f};
    v.color = to_vec(color);
    v.shape = shape;
    v.wedge = wedge;
    return v;
  };
  const Vertex tl = vertex(part.x, part.y);
  const Vertex tr = vertex(part.x + part.width, part.y);
  const Vertex br = vertex(part.x + part.width, part.y + part.height);
  const Vertex bl = vertex(part.x, part.y + part.height);
  // Two triangles without an index buffer, hence six vertices for four corners.
  vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
  batches_.back().count += 6;
}

void UiRenderer::fill(const WindowRect& r, const Color& color) {
  quad(r, r, {0, 0}, {1, 1}, color, {kModePicture, 0, 0, 0}, kNoWedge, white_);
}

// The half sizes are passed in pixels because the shader measures the corner and its one-pixel
// soft edge in pixels.
void UiRenderer::rounded(const WindowRect& r, const Color& color, float radius) {
  quad(r, r, {0, 0}, {1, 1}, color, {kModeRounded, r.width * 0.5f, r.height * 0.5f, radius},
       kNoWedge, white_);
}

// `inner` is a fraction of the radius: 0 fills the ellipse, 0.8 leaves a hole out to 80% of it.
void UiRenderer::ellipse(const WindowRect& r, const Color& color, float inner) {
  quad(r, r, {0, 0}, {1, 1}, color, {kModeEllipse, inner, 0, 0}, kNoWedge, white_);
}

// Uses the picture mode with the white texel, so it can share a batch with rectangles. One
// non-finite corner drops the whole triangle. The corners may come in either winding, since `end`
// turns culling off.
void UiRenderer::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Color& color) {
  for (const glm::vec2 p : {a, b, c}) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  if (color.a <= 0.0f) return;
  if (batches_.empty() || batches_.back().texture != white_) {
    batches_.push_back({white_, vertices_.size(), 0});
  }
  for (const glm::vec2 p : {a, b, c}) {
    Vertex v;
    v.position = p;
    v.uv = {0.5f, 0.5f};
    v.local = {0.0f, 0.0f};
    v.color = to_vec(color);
    v.shape = {kModePicture, 0, 0, 0};
    v.wedge = kNoWedge;
    vertices_.push_back(v);
  }
  batches_.back().count += 3;
}

// Wraps the arguments in a DrawItem so that look, tint and shape are resolved exactly as for the
// draw list. The scale affects the corner radius of rounded sprites; `r` is already in window
// pixels.
void UiRenderer::sprite_in(Runtime& runtime, const WindowRect& r, const std::string& name,
                           const Color& color) {
  DrawItem item;
  item.kind = DrawItem::Kind::image;
  item.color = color;
  item.sprite = name;
  sprite(runtime, item, r, Ui::window_scale(width_, height_));
}

void UiRenderer::text(const WindowRect& r, std::string_view utf8, float size, const Color& color,
                      TextAlignment alignment, bool wrap) {
  // Written as a negated comparison so that a NaN size is turned away too.
  if (!(size > 0.5f) || utf8.empty() || !finite(r)) return;
  const TextBlock block = layout_text(*font_, utf8, size, r.width, r.height, alignment, wrap);
  // Atlas glyphs are measured at kSdfSize, 40 pixels: text of size 20 gives 0.5, so a field 30
  // pixels wide is drawn 15 wide.
  const float k = size / TrueTypeFont::kSdfSize;
  for (const PlacedGlyph& g : block.glyphs) {
    const AtlasGlyph& a = atlas_->glyph(g.codepoint);
    // An entry without width has nothing to draw. Positions come from the layout, so skipping it
    // does not move the glyphs after it.
    if (a.size.x <= 0.0f) continue;
    const WindowRect q{r.x + g.x + a.offset.x * k, r.y + g.y + a.offset.y * k, a.size.x * k,
                       a.size.y * k};
    quad(q, q, a.uv0, a.uv1, color, {kModeText, 0, 0, 0}, kNoWedge, white_);
  }
}

// Returns nullptr without content or when the manifest lacks the name. The parsed look is reused
// while the manifest entry keeps its address and parsed again when it differs. The pointer refers
// into the map, whose elements stay put when others are added.
const SpriteLook* UiRenderer::sprite_look(Runtime& runtime, const std::string& name) {
  const Content* content = runtime.content();
  const nlohmann::json* entry = content ? content->assets().get(AssetKind::sprite, name) : nullptr;
  if (!entry) return nullptr;
  auto& cached = sprites_[name];
  if (cached.entry != entry) {
    cached.entry = entry;
    cached.look = parse_sprite_look(*entry);
  }
  return &cached.look;
}

// A failed load is remembered as 0, so an unreadable file is tried and warned about once, not on
// every frame.
unsigned UiRenderer::picture(Runtime& runtime, const std::string& file) {
  if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
  unsigned tex = 0;
  const Content* content = runtime.content();
  if (content) {
    // parse_sprite_look only lets relative .png names without ".." through.
    const std::string path = (content->dir() / file).string();
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, which matches the RGBA
    // upload below.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (data) {
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_2D, tex);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // Clamping keeps linear filtering at the border from mixing in the opposite edge.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      stbi_image_free(data);
    } else {
      runtime.log().warnf("sprite picture {} cannot be read; drawn as a plain rectangle", file);
    }
  }
  pictures_.emplace(file, tex);
  return tex;
}

void UiRenderer::sprite(Runtime& runtime, const DrawItem& item, const WindowRect& full,
                        float scale) {
  const SpriteLook* look = item.sprite.empty() ? nullptr : sprite_look(runtime, item.sprite);
  const Color color = look ? times(item.color, look->color) : item.color;
  WindowRect part = full;
  glm::vec4 wedge = kNoWedge;
  const float amount = std::clamp(item.fill_amount, 0.0f, 1.0f);
  // Straight fills narrow the drawn part to the item's fill rectangle, while the shape is still
  // computed over `full`.
  if (item.fill_method == FillMethod::horizontal || item.fill_method == FillMethod::vertical) {
    part = to_window_rect(item.fill_rect, width_, height_, item.reference);
  } else if (item.fill_method == FillMethod::radial360 && amount < 1.0f) {
    // In C++ the remainder keeps the sign, so 4 is added and the remainder taken again: origin -1
    // becomes 3, left. Origin 1 with amount 0.25, counter-clockwise, shows the quarter from right
    // to top.
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    // Origins: 0 bottom, 1 right, 2 top, 3 left, as counter-clockwise angles from the bottom.
    const float start = static_cast<float>(((item.fill_origin % 4) + 4) % 4) * quarter;
    wedge = {amount, start, item.fill_clockwise ? -1.0f : 1.0f, 0.0f};
  }
  // Without a look the shape is `rect`, so the cases below that read `look` are reached only when
  // it is set.
  const SpriteShape shape = look ? look->shape : SpriteShape::rect;
  switch (shape) {
    case SpriteShape::rect:
      quad(full, part, {0, 0}, {1, 1}, color, {kModePicture, 0, 0, 0}, wedge, white_);
      break;
    case SpriteShape::rounded:
      quad(full, part, {0, 0}, {1, 1}, color,
           {kModeRounded, full.width * 0.5f, full.height * 0.5f, look->radius * scale}, wedge,
           white_);
      break;
    case SpriteShape::circle:
      quad(full, part, {0, 0}, {1, 1}, color, {kModeEllipse, 0, 0, 0}, wedge, white_);
      break;
    case SpriteShape::ring:
      // The shader wants the hole, not the band: thickness 0.2 becomes an inner radius of 0.8.
      quad(full, part, {0, 0}, {1, 1}, color, {kModeEllipse, 1.0f - look->thickness, 0, 0}, wedge,
           white_);
      break;
    case SpriteShape::glyph:
      // The glyph is sized from the height alone: a rectangle 50 pixels high gets text of size 40,
      // centred.
      text(full, look->glyph, full.height * 0.8f, color, TextAlignment::middle_center, false);
      break;
    case SpriteShape::file: {
      const unsigned tex = picture(runtime, look->file);
      quad(full, part, {0, 0}, {1, 1}, color, {kModePicture, 0, 0, 0}, wedge, tex ? tex : white_);
      break;
    }
  }
}

// Later items paint over earlier ones. Each item carries its own canvas reference, so the scale is
// worked out per item; a font size of 24 at scale 0.5 becomes 12 pixels.
void UiRenderer::draw_items(Runtime& runtime, const std::vector<DrawItem>& items) {
  for (const DrawItem& item : items) {
    const float scale = Ui::window_scale(width_, height_, item.reference);
    if (scale <= 0.0f) continue;
    const WindowRect r = to_window_rect(item.rect, width_, height_, item.reference);
    if (item.kind == DrawItem::Kind::image) {
      sprite(runtime, item, r, scale);
    } else {
      text(r, item.text, static_cast<float>(item.font_size) * scale, item.color, item.alignment,
           item.wrap);
    }
  }
}

void UiRenderer::end() {
  // Reset before the early return, so an empty frame reports 0 draw calls.
  draw_calls_ = 0;
  if (vertices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so a 0.5 quad over a clear target leaves alpha 0.5;
  // weighting it by itself would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width_, height_);
  program_.use();
  glUniform2f(u_screen_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(u_font_, 0);
  glUniform1i(u_picture_, 1);
  // Unit 0 holds the glyph atlas for the whole frame and unit 1 the picture of the current batch,
  // so text and plain shapes can share a draw call.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_->texture());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  for (const Batch& b : batches_) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++draw_calls_;
  }
  // Leaves unit 0 active, so a later texture bind does not land on the picture unit. Blending is
  // switched off again; depth test and culling stay disabled.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace hollyfen
