#include "engine/gfx/Image.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/OutputFile.h"

namespace lv {

Color Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Image::WritePng(const std::string& path, std::string& error) const {
  if (Empty()) {
    error = "no frame to write to " + path;
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> topFirst(pixels.size());
  for (int row = 0; row < height; ++row) {
    std::memcpy(&topFirst[static_cast<size_t>(height - 1 - row) * stride], &pixels[row * stride], stride);
  }
  // Encoded in memory first: the file is then written whole or not at all, and every
  // write is checked (a full disk must not leave a truncated PNG that looks finished).
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, topFirst.data(), static_cast<int>(stride))) {
    error = "cannot encode the frame for " + path;
    return false;
  }
  return WriteWholeFile(path, png, error);
}

Image Image::ReadFramebuffer(int width, int height) {
  Image image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // A frame on screen is opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace lv
