// bake_font: bakes a font's distance-field atlas into the file the game ships beside the
// font, so that no launch, the first one included, spends its start baking it. The build
// runs it; the bake is read back before it counts as made.
//   bake_font FONT.ttf OUT.sdf

#include <cstdio>
#include <string>

#include "engine/gfx/Font.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bake_font FONT.ttf OUT.sdf\n", stderr);
    return 2;
  }
  const std::string font = argv[1], bake = argv[2];
  lv::Font baked;
  std::string error;
  if (!baked.Load(font)) {
    error = baked.Error();
  } else if (baked.WriteBake(bake, error)) {
    lv::Font check;
    if (check.Load(font, "", bake) && check.Source() == lv::Font::AtlasSource::Shipped) return 0;
    error = check.Warning().empty() ? check.Error() : check.Warning();
  }
  std::fprintf(stderr, "bake_font: %s\n", error.c_str());
  return 1;
}
