#include "engine/gfx/UIPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/gfx/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/ProgressRing.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"

namespace lv {

namespace {
constexpr int kCircleSegments = 64;
constexpr float kMinOutlinePixels = 2.5f;
// A label not drawn for this many paints (about five seconds) gives up its kept glyphs.
constexpr uint64_t kKeepLayoutPaints = 300;
// Entries of labels no longer drawn kept for others, and the glyphs a new entry has room for.
constexpr size_t kSpareLayouts = 64;
constexpr size_t kGlyphRoom = 16;
// As many made ahead as are kept: a new level brings its pop-ups' labels before the last
// level's entries have been unused long enough to be handed on.
constexpr size_t kSpareLayoutsMadeAhead = kSpareLayouts;

/// Clockwise from the top: the unit direction at `turns` of a full circle.
Vec2 Clockwise(float turns) {
  const float a = turns * 2 * math::Pi;
  return {std::sin(a), std::cos(a)};
}

/// The rectangle with the scene object's scale applied around the pivot (punch-scale
/// tweens on UI elements act through it).
ScreenRect Scaled(const UIRect& rect) {
  ScreenRect r = rect.GetScreenRect();
  const Vec3 scale = rect.Owner().LossyScale();
  if (scale.x == 1 && scale.y == 1) return r;
  const Vec2 pivot = r.min + r.size * rect.pivot;
  const Vec2 s{scale.x, scale.y};
  r.min = pivot + (r.min - pivot) * s;
  r.size *= glm::abs(s);
  return r;
}
}  // namespace

void UIPainter::Paint(Engine& engine, const Font* font, QuadList& out) {
  // The event system lists the enabled canvases in the order they draw and take input.
  const UIEventSystem* events = engine.FindService<UIEventSystem>();
  if (!events) return;
  ++paints_;
  if (spareLayouts_.capacity() < kSpareLayouts) {
    // Once: room for the spares, and a few made ahead for labels first shown in play (a
    // placeholder key, taken out again at once).
    spareLayouts_.reserve(kSpareLayouts);
    for (size_t i = 0; i < kSpareLayoutsMadeAhead; ++i) {
      const auto placeholder = reinterpret_cast<const TextLabel*>(i + 1);
      TextLayout& made = layouts_.try_emplace(placeholder).first->second;
      made.text.reserve(kGlyphRoom);
      made.glyphs.reserve(kGlyphRoom);
      spareLayouts_.push_back(layouts_.extract(placeholder));
    }
  }
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    auto next = std::next(it);
    if (it->second.paint + kKeepLayoutPaints < paints_) {
      auto node = layouts_.extract(it);
      if (spareLayouts_.size() < kSpareLayouts) spareLayouts_.push_back(std::move(node));
    }
    it = next;
  }
  events->Canvases(canvases_);
  for (Canvas* canvas : canvases_) {
    canvas->CollectDrawList(rects_);
    sliderFills_.clear();
    for (UIRect* rect : rects_) {
      const UISlider* slider = rect->GetComponent<UISlider>();
      if (!slider || !slider->IsActiveAndEnabled()) continue;
      const UIRect* filled = slider->fillRect ? slider->fillRect.Get() : rect;
      sliderFills_.emplace_back(filled, slider->Value());
    }
    for (UIRect* rect : rects_) PaintRect(*rect, font, out);
  }
}

void UIPainter::PaintRect(UIRect& rect, const Font* font, QuadList& out) {
  const ScreenRect r = Scaled(rect);
  const float scale = rect.CanvasScale();
  if (const UIImage* image = rect.GetComponent<UIImage>(); image && image->IsActiveAndEnabled()) {
    UIImage::FillMethod method = image->fillMethod;
    float amount = image->FillAmount();
    for (const auto& [filled, value] : sliderFills_) {
      if (filled != &rect) continue;
      method = UIImage::FillMethod::Horizontal;
      amount = value;
    }
    AddImage(out, r, image->DrawColor(), method, amount, image->fillClockwise);
  }
  if (const ProgressRing* ring = rect.GetComponent<ProgressRing>(); ring && ring->IsActiveAndEnabled()) {
    AddRing(out, r, ring->thickness * scale, ring->Progress(), ring->DrawColor());
  }
  if (const TextLabel* label = rect.GetComponent<TextLabel>(); font && label && label->IsActiveAndEnabled()) {
    // The label's own alpha and its groups' fade the outline with the letters.
    Color outline = label->outlineColor;
    outline.a *= label->DrawColor().a;
    const float size = label->fontSize * scale * rect.Owner().LossyScale().y;
    const Color colour = label->DrawColor();
    if (label->text.empty() || size <= 0 || (colour.a <= 0 && outline.a <= 0)) return;
    AddGlyphs(out, LaidOut(*label, *font, r, size), *font, size, colour, outline, label->outlineWidth);
  }
}

const std::vector<Font::GlyphQuad>& UIPainter::LaidOut(const TextLabel& label, const Font& font,
                                                       const ScreenRect& rect, float size) {
  auto at = layouts_.find(&label);
  if (at == layouts_.end()) {
    // A label seen first (or again after a long while): a spare entry, with its storage.
    if (spareLayouts_.empty()) {
      at = layouts_.try_emplace(&label).first;
      at->second.text.reserve(kGlyphRoom);
      at->second.glyphs.reserve(kGlyphRoom);
    } else {
      auto node = std::move(spareLayouts_.back());
      spareLayouts_.pop_back();
      node.key() = &label;
      node.mapped().font = nullptr;  // laid out afresh below
      at = layouts_.insert(std::move(node)).position;
    }
  }
  TextLayout& kept = at->second;
  kept.paint = paints_;
  if (kept.font == &font && kept.size == size && kept.alignment == label.alignment && kept.rect.min == rect.min &&
      kept.rect.size == rect.size && kept.text == label.text) {
    return kept.glyphs;
  }
  kept.font = &font;
  kept.text = label.text;  // keeps its storage when the new text fits
  kept.size = size;
  kept.rect = rect;
  kept.alignment = label.alignment;
  kept.glyphs.clear();
  LayOut(font, label.text, rect, size, label.alignment, kept.glyphs);
  ++textLayouts_;
  return kept.glyphs;
}

void UIPainter::AddImage(QuadList& out, const ScreenRect& rect, const Color& colour, UIImage::FillMethod method,
                         float amount, bool clockwise) {
  if (colour.a <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
  amount = math::Clamp01(amount);
  const Vec2 lo = rect.min, hi = rect.Max();
  switch (method) {
    case UIImage::FillMethod::None: AddRect(out, lo.x, lo.y, hi.x, hi.y, colour, colour); return;
    case UIImage::FillMethod::Horizontal:
      if (amount > 0) AddRect(out, lo.x, lo.y, lo.x + rect.size.x * amount, hi.y, colour, colour);
      return;
    case UIImage::FillMethod::Radial360: break;
  }
  if (amount <= 0) return;
  // A fan from the centre to the rectangle's edge, from the top round by `amount` turns.
  const Vec2 c = rect.Center(), half = rect.size * 0.5f;
  const auto edge = [&](float turns) {
    Vec2 d = Clockwise(clockwise ? turns : -turns);
    const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
  };
  // Corners are where the edge bends: fan steps must land on them to keep the sides straight.
  std::vector<float> stops{0};
  const float cornerTurns = std::atan2(half.x, half.y) / (2 * math::Pi);
  for (float corner : {cornerTurns, 0.5f - cornerTurns, 0.5f + cornerTurns, 1 - cornerTurns}) {
    if (corner < amount) stops.push_back(corner);
  }
  stops.push_back(amount);
  const QuadVertex centre = QuadVertex::At({c, 0}, colour);
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    AddTriangle(out, centre, QuadVertex::At({edge(stops[i]), 0}, colour), QuadVertex::At({edge(stops[i + 1]), 0}, colour));
  }
}

void UIPainter::AddRing(QuadList& out, const ScreenRect& rect, float thickness, float progress, const Color& colour) {
  progress = math::Clamp01(progress);
  if (progress <= 0 || colour.a <= 0) return;
  const Vec2 c = rect.Center();
  const float outer = std::min(rect.size.x, rect.size.y) * 0.5f;
  const float inner = std::max(outer - std::max(thickness, 0.0f), 0.0f);
  const int steps = std::max(1, static_cast<int>(std::ceil(kCircleSegments * progress)));
  for (int i = 0; i < steps; ++i) {
    const Vec2 d0 = Clockwise(progress * static_cast<float>(i) / steps);
    const Vec2 d1 = Clockwise(progress * static_cast<float>(i + 1) / steps);
    AddQuad(out, QuadVertex::At({c + d0 * inner, 0}, colour), QuadVertex::At({c + d0 * outer, 0}, colour),
            QuadVertex::At({c + d1 * outer, 0}, colour), QuadVertex::At({c + d1 * inner, 0}, colour));
  }
}

void UIPainter::AddText(QuadList& out, const Font& font, std::string_view text, const ScreenRect& rect, float size,
                        TextAlignment alignment, const Color& colour, const Color& outlineColour,
                        float outlineWidth) {
  if (text.empty() || size <= 0 || (colour.a <= 0 && outlineColour.a <= 0)) return;
  std::vector<Font::GlyphQuad> glyphs;
  LayOut(font, text, rect, size, alignment, glyphs);
  AddGlyphs(out, glyphs, font, size, colour, outlineColour, outlineWidth);
}

void UIPainter::LayOut(const Font& font, std::string_view text, const ScreenRect& rect, float size,
                       TextAlignment alignment, std::vector<Font::GlyphQuad>& out) {
  const int a = static_cast<int>(alignment);
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 top, 1 middle, 2 bottom
  const float lineHeight = TextLabel::kLineHeightPerEm * size;
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const float blockHeight = lineHeight * static_cast<float>(lines);
  const float blockTop = row == 0   ? rect.Max().y
                         : row == 1 ? rect.Center().y + blockHeight * 0.5f
                                    : rect.min.y + blockHeight;
  size_t start = 0;
  for (int line = 0; line < lines; ++line) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view part = text.substr(start, end - start);
    start = end + 1;
    const float width = font.MeasureWidth(part, size);
    const float x = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - width * 0.5f : rect.Max().x - width;
    const float baseline = blockTop - lineHeight * static_cast<float>(line) - (lineHeight - size) * 0.5f -
                           font.Ascent(size);
    font.Layout(part, size, x, baseline, out);
  }
}

void UIPainter::AddGlyphs(QuadList& out, const std::vector<Font::GlyphQuad>& glyphs, const Font& font, float size,
                          const Color& colour, const Color& outlineColour, float outlineWidth) {
  // Outline width is in distance-field units of the atlas; past about 0.45 of the field
  // the outline would run into the neighbouring glyph's padding. Small text keeps an
  // outline of at least kMinOutlinePixels: a thinner one blurs into the letters' own
  // edge and no longer sets them off from what passes behind.
  const float width = std::max(outlineWidth, kMinOutlinePixels / size);
  const float outline = outlineColour.a > 0 && outlineWidth > 0
                            ? std::min(width * font.BakeSize() * font.DistancePerPixel(), 0.45f)
                            : 0.0f;
  const Color edge = outline > 0 ? outlineColour : Color::Clear();
  for (const Font::GlyphQuad& g : glyphs) {
    auto corner = [&](float px, float py, float u, float v) {
      QuadVertex q = QuadVertex::At({px, py, 0}, colour, {u, v});
      q.outline = edge;
      q.shade = static_cast<float>(QuadShade::Text);
      q.param = outline;
      return q;
    };
    AddQuad(out, corner(g.x0, g.y0, g.u0, g.v0), corner(g.x1, g.y0, g.u1, g.v0), corner(g.x1, g.y1, g.u1, g.v1),
            corner(g.x0, g.y1, g.u0, g.v1));
  }
}

}  // namespace lv
