#include <gtest/gtest.h>

#include <cstdlib>

#include <stb/stb_image.h>

#include "tests/e2e/GameSession.h"

#ifdef LV_GAME_EXECUTABLE

namespace lv::e2e {
namespace {

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const fs::path& path) { data_ = stbi_load(path.string().c_str(), &w_, &h_, &n_, 3); }
  ~Picture() { stbi_image_free(data_); }
  bool Ok() const { return data_ != nullptr; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  /// (x, y) from the top-left corner, as image files count.
  Rgb At(int x, int y) const {
    const unsigned char* p = data_ + 3 * (static_cast<size_t>(y) * w_ + x);
    return {p[0], p[1], p[2]};
  }
  /// True when some pixel of the box [x0, x1) x [y0, y1) passes `test`.
  template <class F>
  bool Any(int x0, int y0, int x1, int y1, F test) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (test(At(x, y))) return true;
    return false;
  }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(ScreenshotTest, AFrameOfTheFirstLevelShowsTheRoadTheBrideAndTheScreens) {
  TempDir dir;
  const fs::path shot = dir / "level1.png";
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + LV_GAME_EXECUTABLE + "' --headless --prefs '" +
                              (dir / "prefs.db").string() + "' --max-frames 420 --screenshot '" + shot.string() +
                              "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Picture picture(shot);
  ASSERT_TRUE(picture.Ok());
  const int w = picture.Width(), h = picture.Height();

  // The first theme's sky, its road and the accent of its progress bar.
  const Rgb sky{0xfb, 0xe9, 0xee}, accent{0xff, 0x5c, 0x8a};
  EXPECT_FALSE(Near(picture.At(w / 2, h - 40), sky, 6)) << "no road under the camera";
  EXPECT_TRUE(picture.Any(0, 0, w, h / 8, [&](Rgb p) { return Near(p, accent, 30); })) << "no level progress bar";
  // Her hair, seen from behind, is the only dark brown on the road.
  EXPECT_TRUE(picture.Any(w / 3, h / 4, 2 * w / 3, 3 * h / 4, [](Rgb p) {
    return p.r > 50 && p.r < 150 && p.g < p.r - 15 && p.b < p.g;
  })) << "no bride";
}

}  // namespace
}  // namespace lv::e2e

#endif
