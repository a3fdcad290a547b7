#pragma once
// Image: RGBA8 pixels with the origin at the lower left (as GL reads them), the form in
// which frames are read back, inspected by tests and written as PNG screenshots.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lv {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4, bottom row first

  bool Empty() const { return pixels.empty(); }
  /// The pixel at (x, y) from the lower-left corner, as 0..1 channels.
  Color At(int x, int y) const;
  /// Writes a PNG (top row first, as image files expect); false with `error` set on failure.
  bool WritePng(const std::string& path, std::string& error) const;
  /// Reads the current GL framebuffer.
  static Image ReadFramebuffer(int width, int height);
};

}  // namespace lv
