/*
 * Measures text by the installed metrics or the fixed model.
 */
#include "engine/ui/TextMetrics.h"

namespace lv {

float TextMetrics::LineWidth(std::string_view line, float fontSize) const {
  return installed_ ? installed_->LineWidth(line, fontSize) : FixedLineWidth(line, fontSize);
}

float TextMetrics::FixedLineWidth(std::string_view line, float fontSize) {
  int codePoints = 0;
  // Counts characters, not bytes: a two-byte letter at fontSize 36 still advances 18.
  for (unsigned char ch : line) codePoints += (ch & 0xC0) != 0x80 ? 1 : 0;  // skip continuation bytes
  return static_cast<float>(codePoints) * kAdvancePerEm * fontSize;
}

}  // namespace lv
