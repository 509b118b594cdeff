#include "platform/ui/layout_check.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

std::string name_of(const SceneObject& o) { return o.id().empty() ? o.name() : o.id(); }

// Rough font metrics, in font sizes: the check needs no font file, only to see which part of a
// text's rectangle its letters take.
constexpr float kLetterWidth = 0.52f;
constexpr float kLineHeight = 1.17f;
// An image drawn over a control hides it from this opacity on.
constexpr float kHidingAlpha = 0.5f;

// The part of its rectangle a text's lines take (reference pixels, y up): words wrapped at the
// rectangle's width, the block placed by the text's alignment.
Rect text_block(const DrawItem& d) {
  const float size = static_cast<float>(d.font_size);
  const float letter = kLetterWidth * size;
  float widest = 0.0f;
  int lines = 0;
  std::string_view rest = d.text;
  while (true) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    float width = 0.0f;
    size_t at = 0;
    ++lines;
    while (at <= line.size()) {
      size_t space = line.find(' ', at);
      if (space == std::string_view::npos) space = line.size();
      const float word = static_cast<float>(space - at) * letter;
      const float with_word = width > 0.0f ? width + letter + word : word;
      if (d.wrap && width > 0.0f && with_word > d.rect.width) {
        widest = std::max(widest, width);
        ++lines;
        width = word;
      } else {
        width = with_word;
      }
      at = space + 1;
    }
    widest = std::max(widest, width);
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  const float width = std::min(widest, d.wrap ? d.rect.width : widest);
  const float height = static_cast<float>(lines) * kLineHeight * size;
  const int column = static_cast<int>(d.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(d.alignment) / 3;     // upper, middle, lower
  const float x = column == 0   ? d.rect.x
                  : column == 1 ? d.rect.x + (d.rect.width - width) / 2.0f
                                : d.rect.x + d.rect.width - width;
  const float top = d.rect.y + d.rect.height;
  const float y = row == 0   ? top - height
                  : row == 1 ? d.rect.y + (d.rect.height - height) / 2.0f
                             : d.rect.y;
  return {x, y, width, height};
}

bool part_of(const SceneObject& o, const SceneObject& control) {
  return &o == &control || o.transform().is_child_of(control.transform());
}

// What is drawn over the control where the player would still see it: the letters of a text
// not hidden under an opaque image, or (at a point the control takes taps) an opaque image that
// takes none. Returns its description, or nothing. `taps[i]` tells whether probe i reaches it.
std::string drawn_over(const std::vector<DrawItem>& drawn, const SceneObject& control,
                       const std::vector<glm::vec2>& probes, const std::vector<bool>& taps, int w,
                       int h) {
  size_t own = 0;
  while (own < drawn.size() &&
         !(drawn[own].object.try_get() && part_of(*drawn[own].object, control)))
    ++own;
  for (size_t k = 0; k < probes.size(); ++k) {
    const glm::vec2& p = probes[k];
    std::string text;
    std::string picture;
    bool hidden = false;
    for (size_t i = own + 1; i < drawn.size(); ++i) {
      const DrawItem& d = drawn[i];
      const SceneObject* o = d.object.try_get();
      if (!o || part_of(*o, control)) continue;
      const bool letters = d.kind == DrawItem::Kind::text;
      if (!letters && d.color.a < kHidingAlpha) continue;
      const Rect r = letters ? text_block(d) : d.rect;
      const glm::vec2 a = Ui::to_window({r.x, r.y}, w, h, d.reference);
      const glm::vec2 b = Ui::to_window({r.x + r.width, r.y + r.height}, w, h, d.reference);
      const glm::vec2 lo = glm::min(a, b);
      const glm::vec2 hi = glm::max(a, b);
      if (!(p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y)) continue;
      if (letters) {
        // Letters written on a picture that hides the control are not over the control.
        if (!hidden && text.empty()) text = "the text of " + name_of(*o);
      } else {
        hidden = true;
        if (picture.empty()) picture = "the picture of " + name_of(*o);
        text.clear();  // letters under an opaque picture are not over the control
      }
    }
    if (!text.empty()) return text;
    if (hidden && taps[k]) return picture;
  }
  return {};
}

}  // namespace

std::vector<LayoutProblem> layout_problems(const Ui& ui, int w, int h) {
  std::vector<LayoutProblem> out;
  const auto ads = ui.overlays(w, h);
  for (const ScreenOverlay& o : ads) {
    if (o.x <= 0.0f && o.y <= 0.0f && o.width >= static_cast<float>(w) &&
        o.height >= static_cast<float>(h)) {
      return out;
    }
  }
  constexpr float kAt[] = {0.2f, 0.5f, 0.8f};
  constexpr float kSlack = 0.5f;  // reference pixels: rounding at the canvas edge is not off screen
  // Every probe of every element first, hit-tested in one go against this state.
  struct Probes {
    const PressableInfo* p;
    size_t first;
    size_t count;
  };
  const auto shown = ui.visible_pressables();
  std::vector<Probes> elements;
  std::vector<glm::vec2> points;
  for (const PressableInfo& p : shown) {
    if (!p.object.try_get()) continue;
    Probes e{&p, points.size(), 0};
    const Rect& r = p.rect;
    for (float fy : kAt) {
      for (float fx : kAt) {
        const glm::vec2 ref{r.x + r.width * fx, r.y + r.height * fy};
        if (ref.x < 0.0f || ref.y < 0.0f || ref.x > p.reference.x || ref.y > p.reference.y)
          continue;
        points.push_back(Ui::to_window(ref, w, h, p.reference));
        ++e.count;
      }
    }
    elements.push_back(e);
  }
  const auto hits = ui.hit_test_below_overlays(points, w, h);
  const auto drawn = ui.draw_list();
  for (const Probes& e : elements) {
    const PressableInfo& p = *e.p;
    const SceneObject* self = p.object.try_get();
    const std::string element = name_of(*self);
    const Rect& r = p.rect;
    const bool off = r.x < -kSlack || r.y < -kSlack || r.x + r.width > p.reference.x + kSlack ||
                     r.y + r.height > p.reference.y + kSlack;
    std::string ad;
    std::string other;
    bool reached = false;
    for (size_t i = e.first; i < e.first + e.count; ++i) {
      const SceneObject* hit = hits[i];
      if (hit == self) {
        reached = true;
        if (auto o = Ui::topmost_overlay(ads, points[i]); o && ad.empty()) ad = o->name;
      } else if (other.empty()) {
        other = hit ? name_of(*hit) : "an element that takes no presses";
      }
    }
    if (off) out.push_back({element, "lies off screen"});
    // What is drawn over it without taking its taps hides it from the player, or lets her see
    // a button whose taps go to the text written over it.
    const std::vector<glm::vec2> probes(
        points.begin() + static_cast<std::ptrdiff_t>(e.first),
        points.begin() + static_cast<std::ptrdiff_t>(e.first + e.count));
    std::vector<bool> taps;
    for (size_t i = e.first; i < e.first + e.count; ++i) taps.push_back(hits[i] == self);
    const std::string over = drawn_over(drawn, *self, probes, taps, w, h);
    if (!reached) {
      // Hidden whole by the interface drawn over it, unless letters are written over it.
      if (!over.empty())
        out.push_back({element, "is covered by " + over + ", which takes its taps"});
      continue;
    }
    if (!ad.empty()) out.push_back({element, "is covered by the " + ad});
    if (!other.empty()) {
      out.push_back({element, "is partly covered by " + other});
    } else if (!over.empty()) {
      out.push_back({element, "is drawn over by " + over});
    }
  }
  return out;
}

}  // namespace hollyfen
