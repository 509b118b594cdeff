#include "client/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "client/minimap_view.h"
#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

// The ground of the minimap where nothing stands: a dark slate the floors stand out against.
constexpr Color kMinimapGround{0.14f, 0.17f, 0.2f, 0.92f};

// The floor plan, the frame, the markers and the arrow of the followed object.
void draw_minimap(UiRenderer& ui, Runtime& runtime, const MinimapView& map) {
  const WindowRect& r = map.square;
  const RenderSnapshot seen = runtime.service<RenderWorld>().snapshot_from(map.camera);
  const std::vector<MinimapShape> plan = minimap_shapes(map, seen.items);
  if (plan.empty() || !plan.front().fills_square) ui.fill(r, kMinimapGround);
  for (const MinimapShape& shape : plan) {
    for (size_t i = 1; i + 1 < shape.outline.size(); ++i) {
      ui.triangle(shape.outline[0], shape.outline[i], shape.outline[i + 1], shape.color);
    }
  }

  const float border = std::max(2.0f, r.width * 0.025f);
  const Color frame{0.05f, 0.06f, 0.08f, 0.85f};
  ui.fill({r.x - border, r.y - border, r.width + 2.0f * border, border}, frame);
  ui.fill({r.x - border, r.y + r.height, r.width + 2.0f * border, border}, frame);
  ui.fill({r.x - border, r.y, border, r.height}, frame);
  ui.fill({r.x + r.width, r.y, border, r.height}, frame);

  const Color outline{0.05f, 0.06f, 0.08f, 0.9f};
  for (const MinimapDot& d : map.dots) {
    const float edge = std::max(1.0f, d.size * 0.15f);
    const WindowRect dot{d.center.x - d.size * 0.5f, d.center.y - d.size * 0.5f, d.size, d.size};
    if (d.icon.empty()) {
      ui.ellipse({dot.x - edge, dot.y - edge, dot.width + 2.0f * edge, dot.height + 2.0f * edge},
                 outline);
      ui.ellipse(dot, d.color);
    } else {
      ui.sprite_in(runtime, dot, d.icon, d.color);
    }
  }

  // The followed object: an arrow in the centre, pointing where it faces.
  const glm::vec2 mid(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  const float a = glm::radians(map.arrow_degrees);
  const glm::vec2 ahead(std::sin(a), -std::cos(a));  // window y grows downwards
  const glm::vec2 side(-ahead.y, ahead.x);
  const float len = r.width * 0.075f;
  auto arrow = [&](float grow, const Color& color) {
    const float l = len + grow;
    ui.triangle(mid + ahead * l, mid - ahead * (l * 0.7f) + side * (l * 0.75f),
                mid - ahead * (l * 0.7f) - side * (l * 0.75f), color);
  };
  arrow(std::max(1.5f, len * 0.25f), outline);
  arrow(0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace

bool FrameRenderer::init(const FrameRendererOptions& options, std::string& error) {
  return scene_.init(options.scene, error) && ui_.init(options.font_file, error);
}

void FrameRenderer::draw(Runtime& runtime, int width, int height, const AdSources& ads,
                         const std::string& overlay, const std::string& notice) {
  if (width < 1 || height < 1) return;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const RenderSnapshot snap = runtime.service<RenderWorld>().snapshot(aspect);
  scene_.draw(snap, 0, 0, width, height);
  ui_.begin(width, height);
  // The minimap lies on the world, under the whole interface.
  if (const auto map = minimap_view(runtime, width, height)) draw_minimap(ui_, runtime, *map);
  ui_.draw_items(runtime, runtime.service<Ui>().draw_list());
  draw_ads(ui_, ads, width, height);
  if (!overlay.empty()) {
    const float size = static_cast<float>(height) / 45.0f;
    // As wide as the line needs (a notice is longer than the frame counter), within the window.
    const float box =
        std::min(static_cast<float>(width) - 8.0f,
                 std::max(size * 9.0f, size * 0.55f * static_cast<float>(overlay.size())));
    ui_.fill({4.0f, 4.0f, box, size * 1.5f}, {0.0f, 0.0f, 0.0f, 0.5f});
    ui_.text({8.0f, 4.0f, box, size * 1.5f}, overlay, size, {1.0f, 1.0f, 1.0f, 1.0f},
             TextAlignment::middle_left, false);
  }
  if (!notice.empty()) {
    // Under the top banner's strip, in the middle, where the screens keep their titles and
    // the large banner of the menus never comes.
    const float fw = static_cast<float>(width);
    const float fh = static_cast<float>(height);
    const WindowRect box{fw * 0.25f, fh * 0.16f, fw * 0.5f, fh * 0.13f};
    ui_.rounded(box, {0.1f, 0.08f, 0.06f, 0.88f}, fh * 0.02f);
    ui_.text({box.x + fh * 0.02f, box.y, box.width - fh * 0.04f, box.height}, notice, fh / 32.0f,
             {1.0f, 1.0f, 1.0f, 1.0f}, TextAlignment::middle_center, true);
  }
  ui_.end();
  draw_calls_ = scene_.last_draw_calls() + ui_.last_draw_calls();
}

}  // namespace hollyfen
