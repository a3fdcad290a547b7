#pragma once
// FontMetrics: the UI's text metrics measured with the font the renderer draws with, so
// content-size fitting gives labels the room their drawn text takes.

#include "engine/gfx/Font.h"
#include "engine/ui/TextMetrics.h"

namespace lv {

class FontMetrics final : public ITextMetrics {
 public:
  /// `font` must outlive these metrics.
  explicit FontMetrics(const Font& font) : font_(font) {}
  float LineWidth(std::string_view line, float fontSize) const override { return font_.MeasureWidth(line, fontSize); }

 private:
  const Font& font_;
};

}  // namespace lv
