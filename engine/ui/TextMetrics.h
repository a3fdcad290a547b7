#pragma once
// TextMetrics: how wide a line of text is, for layout (label preferred sizes, fitting).
// The renderer installs metrics backed by the font it draws with, so fitted rectangles
// match the drawn text; without any, the fixed advance model applies: every character
// (UTF-8 code point) advances kAdvancePerEm x fontSize, so layout runs headless and does
// not depend on a font file.

#include <string_view>

#include "engine/core/Engine.h"

namespace lv {

class ITextMetrics {
 public:
  virtual ~ITextMetrics() = default;
  /// Width of one line (no line breaks) at `fontSize`, in the units of `fontSize`.
  virtual float LineWidth(std::string_view line, float fontSize) const = 0;
};

class TextMetrics : public EngineService {
 public:
  static constexpr float kAdvancePerEm = 0.5f;

  explicit TextMetrics(Engine&) {}
  static TextMetrics& Of(Engine& engine) { return engine.Service<TextMetrics>(); }

  /// `metrics` must outlive its installation; null goes back to the fixed advance model.
  void Install(const ITextMetrics* metrics) { installed_ = metrics; }
  bool HasInstalledMetrics() const { return installed_ != nullptr; }

  float LineWidth(std::string_view line, float fontSize) const;
  /// The fixed advance model.
  static float FixedLineWidth(std::string_view line, float fontSize);

 private:
  const ITextMetrics* installed_ = nullptr;
};

}  // namespace lv
