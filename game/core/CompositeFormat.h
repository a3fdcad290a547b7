#pragma once
// Composite formatting of numbers in the style authored UI texts use:
// "{0:0}:{1:00}", "{0}", "{1:0.0} s", "{0,4:00}", "{{literal}}".
//   item     {index[,alignment][:format]}; a negative alignment pads on the right;
//   format   a pattern of '0' (digit, shown), '#' (digit, shown when significant), one '.'
//            and literal characters, e.g. "00", "0.00", "#.#"; or a standard form
//            D<n> (integer, n digits), F<n> (fixed, n decimals), N<n> (fixed with group
//            separators). Without a format, integers print plainly and floats with up to
//            seven significant digits. Rounding is half away from zero.
// A malformed item or an index without an argument is copied through as written.

#include <span>
#include <string>
#include <variant>
#include <vector>

namespace lv {

using FormatArg = std::variant<int, double, std::string>;

/// Arguments in a span, e.g. a local array: what a label rewritten every frame uses, so that
/// formatting it builds no list.
std::string FormatComposite(const std::string& format, std::span<const FormatArg> args);
inline std::string FormatComposite(const std::string& format, const std::vector<FormatArg>& args) {
  return FormatComposite(format, std::span<const FormatArg>(args));
}

}  // namespace lv
