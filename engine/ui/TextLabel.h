#pragma once
// TextLabel: a line or block of text with colour, outline, size and alignment.
//
// Preferred size (used by content-size fitting): width = the widest line as measured by the
// engine's TextMetrics (the drawn font's when the renderer installed it, else 0.5 x fontSize
// per character); height = lines x 1.2 x fontSize; empty text asks for (0, 0).

#include <string>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIGraphic.h"

namespace lv {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class TextLabel : public UIGraphic, public ILayoutElement {
 public:
  static constexpr float kLineHeightPerEm = 1.2f;

  TextLabel() { raycastTarget = false; }
  explicit TextLabel(std::string initialText) : TextLabel() { text = std::move(initialText); }

  std::string text;
  float fontSize = 36;                        ///< canvas units
  TextAlignment alignment = TextAlignment::Center;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;                     ///< fraction of fontSize, 0 = none

  Vec2 PreferredSize() const override;
};

}  // namespace lv
