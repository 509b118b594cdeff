#pragma once
// Draws the interface: the Ui service's draw list (images with their sprites, colours and fills,
// texts), scaled from each canvas's reference resolution to the window, and the client's own
// overlays (ad placeholders, the frame counter) in window pixels.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "client/gl_program.h"
#include "client/glyph_atlas.h"
#include "client/true_type_font.h"
#include "platform/render/sprite_look.h"
#include "platform/scene/color.h"
#include "platform/ui/text.h"

namespace hollyfen {

class Runtime;
struct DrawItem;

// A rectangle in window pixels, origin top left, y down.
struct WindowRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Needs a current context. Sprite picture files are looked up in the runtime's content folder.
  bool init(const std::string& font_file, std::string& error);

  // One frame: begin, any number of draws, end (which sends everything to the GPU).
  void begin(int width, int height);
  void draw_items(Runtime& runtime, const std::vector<DrawItem>& items);
  void fill(const WindowRect& r, const Color& color);
  void rounded(const WindowRect& r, const Color& color, float radius);
  void ellipse(const WindowRect& r, const Color& color, float inner = 0.0f);
  // A filled triangle; corners in window pixels.
  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Color& color);
  // A sprite of the manifest (as an Image would draw it) over `r`, tinted by `color`.
  void sprite_in(Runtime& runtime, const WindowRect& r, const std::string& sprite,
                 const Color& color);
  // `size` in pixels.
  void text(const WindowRect& r, std::string_view utf8, float size, const Color& color,
            TextAlignment alignment, bool wrap);
  void end();

  [[nodiscard]] const TrueTypeFont& font() const { return *font_; }
  [[nodiscard]] int last_draw_calls() const { return draw_calls_; }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec2 local;  // -1..1 across the quad, y up
    glm::vec4 color;
    glm::vec4 shape;  // mode, then per-mode parameters
    glm::vec4 wedge;  // radial fill: amount, start angle, direction
  };
  struct Batch {
    unsigned texture;
    size_t first;
    size_t count;
  };
  // Draws the part `part` of a quad laid over `full` (a cut fill shows a slice of the sprite).
  void quad(const WindowRect& full, const WindowRect& part, glm::vec2 uv0, glm::vec2 uv1,
            const Color& color, glm::vec4 shape, glm::vec4 wedge, unsigned picture);
  void sprite(Runtime& runtime, const DrawItem& item, const WindowRect& r, float scale);
  const SpriteLook* sprite_look(Runtime& runtime, const std::string& name);
  unsigned picture(Runtime& runtime, const std::string& file);

  std::unique_ptr<TrueTypeFont> font_;
  std::unique_ptr<GlyphAtlas> atlas_;
  GlProgram program_;
  int u_screen_ = -1;
  int u_font_ = -1;
  int u_picture_ = -1;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned white_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  int draw_calls_ = 0;
  struct CachedSprite {
    const void* entry = nullptr;
    SpriteLook look;
  };
  std::unordered_map<std::string, CachedSprite> sprites_;
  std::unordered_map<std::string, unsigned> pictures_;  // 0: could not be read
};

}  // namespace hollyfen
