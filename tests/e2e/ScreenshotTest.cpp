#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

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

// Shown on a screen, the first frame is the start screen, drawn before the store and the
// content are read: the backdrop with the title in white across the middle, and nothing
// else. The store of a first launch is made behind it, on the second frame.
TEST(ScreenshotTest, TheFirstFrameOnAScreenIsTheStartScreen) {
  TempDir dir;
  const fs::path shot = dir / "first.png";
  const fs::path prefs = dir / "prefs.db";
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + LV_GAME_EXECUTABLE + "' --prefs '" +
                              prefs.string() + "' --max-frames 2 --screenshot-every 1 --screenshot '" + shot.string() +
                              "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Picture picture(dir / "first-000001.png");
  ASSERT_TRUE(picture.Ok());
  const int w = picture.Width(), h = picture.Height();
  const Rgb backdrop{250, 214, 224};
  for (const auto& [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}, {w / 2, h / 4}, {w / 2, 3 * h / 4}})
    EXPECT_TRUE(Near(picture.At(x, y), backdrop, 4)) << x << ", " << y;
  const auto white = [](Rgb p) { return p.r > 245 && p.g > 245 && p.b > 245; };
  const auto outline = [](Rgb p) { return p.r < 120 && p.g < 120 && p.b < 120; };
  EXPECT_TRUE(picture.Any(w / 4, 2 * h / 5, 3 * w / 4, h / 2, white)) << "no title";
  EXPECT_TRUE(picture.Any(w / 4, 2 * h / 5, 3 * w / 4, h / 2, outline)) << "no outline round the title";
  EXPECT_FALSE(picture.Any(0, 0, w, h / 3, white)) << "something above the title";
  EXPECT_FALSE(picture.Any(0, 2 * h / 3, w, h, white)) << "something below the title";
  EXPECT_TRUE(fs::exists(prefs));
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
