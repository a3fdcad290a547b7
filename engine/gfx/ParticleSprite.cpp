/*
 * Computes a white round spot whose alpha falls off with distance from the centre, and the chain
 * of mip levels for it. The chain starts with the full-size spot and halves the last level until a
 * single pixel is left, so a size of 64 gives seven images.
 */
#include "engine/gfx/ParticleSprite.h"

#include <algorithm>
#include <cmath>

namespace lv {

Image MakeParticleSprite(int size) {
  size = std::max(size, 2);
  Image image;
  image.width = image.height = size;
  image.pixels.resize(static_cast<size_t>(size) * size * 4);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance from the centre in radii, measured at the pixel's centre.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      // A solid core, then a smooth (smoothstep) fall to 0 at the rim: round at any size.
      const float t = std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f);
      // At r = 0.675, t is 0.5 and so is alpha; towards the corners r passes 1 and the clamp holds
      // alpha at 0.
      const float alpha = 1 - t * t * (3 - 2 * t);
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * size + x) * 4];
      // White even where fully clear, so filtering and averaging never darken the rim.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  return image;
}

std::vector<Image> MakeParticleSpriteLevels(int size) {
  std::vector<Image> levels;
  levels.push_back(MakeParticleSprite(size));
  while (levels.back().width > 1 || levels.back().height > 1) {
    const Image& above = levels.back();
    Image level;
    level.width = std::max(above.width / 2, 1);
    level.height = std::max(above.height / 2, 1);
    level.pixels.resize(static_cast<size_t>(level.width) * level.height * 4);
    for (int y = 0; y < level.height; ++y) {
      for (int x = 0; x < level.width; ++x) {
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
              const int ax = std::min(2 * x + dx, above.width - 1);
              const int ay = std::min(2 * y + dy, above.height - 1);
              sum += above.pixels[(static_cast<size_t>(ay) * above.width + ax) * 4 + c];
            }
          }
          // Adding 2 rounds to nearest: a sum of 7 gives 2, and four values of 255 give 1022 / 4 =
          // 255, still within a byte.
          level.pixels[(static_cast<size_t>(y) * level.width + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
        }
      }
    }
    // `above` refers into `levels` and this push may move its storage, so `above` must not be read
    // afterwards.
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace lv
