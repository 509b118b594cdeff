#pragma once
// Off-screen frames: a colour and depth target of a chosen size that the client draws a frame
// into, read back as RGBA rows (top row first) and saved as PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace hollyfen {

struct Image8 {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first
  [[nodiscard]] const uint8_t* at(int x, int y) const {
    return rgba.data() +
           (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
};

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Needs a current context; false with `error` when the driver refuses the size.
  bool create(int width, int height, std::string& error);
  void bind() const;
  static void bind_default();
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  // The pixels of the bound target, top row first.
  [[nodiscard]] Image8 read() const;

 private:
  unsigned fbo_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// Reads the bound framebuffer's pixels (top row first).
[[nodiscard]] Image8 read_pixels(int width, int height);
// False with `error` when the file cannot be written.
bool write_png(const std::string& path, const Image8& image, std::string& error);
// An 8-bit PNG as RGBA (tests look at what was written); empty when it cannot be read.
[[nodiscard]] Image8 read_png(const std::string& path);

}  // namespace hollyfen
