#pragma once
// UIPainter: turns the engine's UI canvases into screen-pixel triangles: images (whole,
// filled from the left, or a pie slice clockwise from the top), slider fills, progress
// rings and text with its outline, each in its groups' opacity. Canvases draw in their
// sort order; inside one, parents before children and siblings in order.

#include <string_view>
#include <vector>

#include "engine/gfx/QuadVertex.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"

namespace lv {

class Canvas;
class Engine;
class Font;
class UIRect;

class UIPainter {
 public:
  /// Appends every enabled canvas of `engine` to `out`; text needs `font` (skipped when null).
  void Paint(Engine& engine, const Font* font, QuadList& out);

  /// A rectangle of one colour, drawn whole or in part by `method` and `amount` (0..1).
  static void AddImage(QuadList& out, const ScreenRect& rect, const Color& colour, UIImage::FillMethod method,
                       float amount, bool clockwise = true);
  /// A ring inside `rect` (the largest circle that fits), `thickness` pixels wide, over
  /// 360 × `progress` degrees clockwise from the top.
  static void AddRing(QuadList& out, const ScreenRect& rect, float thickness, float progress, const Color& colour);
  /// Text `size` pixels high (ascent to descent) placed in `rect` by `alignment`, one line
  /// per '\n', with an outline `outlineWidth` × size wide in `outlineColour`.
  static void AddText(QuadList& out, const Font& font, std::string_view text, const ScreenRect& rect, float size,
                      TextAlignment alignment, const Color& colour, const Color& outlineColour, float outlineWidth);

 private:
  void PaintRect(UIRect& rect, const Font* font, QuadList& out);

  std::vector<Canvas*> canvases_;
  std::vector<UIRect*> rects_;
  std::vector<std::pair<const UIRect*, float>> sliderFills_;  // rectangles a slider fills
};

}  // namespace lv
