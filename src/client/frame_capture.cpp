/*
 * Draws a frame into renderbuffers instead of a window, reads it back as RGBA bytes and moves such
 * images to and from PNG. create() builds the framebuffer and leaves it bound; drawing and read()
 * then work on whatever framebuffer is bound at that moment. read_pixels() flips the rows, so
 * every Image8 here runs from the top row down, as a PNG does.
 */
#include "client/frame_capture.h"

#include <cstring>

#include <epoxy/gl.h>

#include "client/stb.h"

namespace hollyfen {

OffscreenTarget::~OffscreenTarget() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

bool OffscreenTarget::create(int width, int height, std::string& error) {
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &max_size);
  // Checked before any GL object is made, so a refused size leaves the target as it was.
  if (width < 1 || height < 1 || width > max_size || height > max_size) {
    error = "a frame of " + std::to_string(width) + "x" + std::to_string(height) +
            " is outside what the driver can draw (1.." + std::to_string(max_size) + ")";
    return false;
  }
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // Colour and depth must both be attached by now. After a refusal the names stay in the members
  // and the destructor deletes them.
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) error = "the driver refused an off-screen frame";
  return ok;
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void OffscreenTarget::bind_default() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

// Only the size comes from this object: call bind() first if another framebuffer may be bound.
Image8 OffscreenTarget::read() const { return read_pixels(width_, height_); }

Image8 read_pixels(int width, int height) {
  Image8 image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows are packed without padding, and the setting stays in the context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // OpenGL's rows start at the bottom.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in. With height 5, rows 0 and 4 change places, then 1 and 3, and
  // row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = image.rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = image.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return image;
}

bool write_png(const std::string& path, const Image8& image, std::string& error) {
  if (image.width < 1 || image.height < 1) {
    error = "no frame to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace hollyfen

namespace hollyfen {

Image8 read_png(const std::string& path) {
  Image8 image;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the copy below can count four bytes per
  // pixel.
  stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return {};
  image.rgba.assign(
      data, data + static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace hollyfen
