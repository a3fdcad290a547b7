#pragma once
// UIPainter: turns the engine's UI canvases into screen-pixel triangles: images (whole,
// filled from the left, or a pie slice clockwise from the top), slider fills, progress
// rings and text with its outline, each in its groups' opacity. Canvases draw in their
// sort order; inside one, parents before children and siblings in order. A label's glyphs
// are laid out once and kept until its text, font, size or box changes: most labels show
// the same text for many frames, and only their colour or fade changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Font.h"
#include "engine/gfx/QuadVertex.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"

namespace lv {

class Canvas;
class Engine;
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

  /// How many times `Paint` has laid out a label's text so far.
  size_t TextLayouts() const { return textLayouts_; }

 private:
  /// A label's glyphs as last laid out, and what they were laid out from.
  struct TextLayout {
    const Font* font = nullptr;
    std::string text;
    float size = 0;
    ScreenRect rect;
    TextAlignment alignment = TextAlignment::TopLeft;
    std::vector<Font::GlyphQuad> glyphs;
    uint64_t paint = 0;  // the last paint that drew it
  };

  void PaintRect(UIRect& rect, const Font* font, QuadList& out);
  const std::vector<Font::GlyphQuad>& LaidOut(const TextLabel& label, const Font& font, const ScreenRect& rect,
                                              float size);
  static void LayOut(const Font& font, std::string_view text, const ScreenRect& rect, float size,
                     TextAlignment alignment, std::vector<Font::GlyphQuad>& out);
  static void AddGlyphs(QuadList& out, const std::vector<Font::GlyphQuad>& glyphs, const Font& font, float size,
                        const Color& colour, const Color& outlineColour, float outlineWidth);

  std::vector<Canvas*> canvases_;
  std::vector<UIRect*> rects_;
  std::vector<std::pair<const UIRect*, float>> sliderFills_;  // rectangles a slider fills
  // Keyed by label; what it was laid out from is compared too, so a new label at the
  // address of a destroyed one never shows the old text.
  std::unordered_map<const TextLabel*, TextLayout> layouts_;
  uint64_t paints_ = 0;
  size_t textLayouts_ = 0;
};

}  // namespace lv
