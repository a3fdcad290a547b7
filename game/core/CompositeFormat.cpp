/*
 * Turns a format text and its arguments into finished text in one left-to-right pass.
 * FormatComposite copies literal characters, cuts out an item between braces and splits it into
 * index, alignment and pattern. FormatArgument then picks the number or string path by the type
 * held, and FormatNumber chooses between plain printing, a standard form and a custom pattern.
 * Digits are made from the absolute value, and the minus sign is put in front afterwards.
 */
#include "game/core/CompositeFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lv {
namespace {

// Digits of |value| rounded half away from zero to `decimals` places.
std::string FixedDigits(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounding happens before printing because printf may take an exact tie to the even digit: 2.5
  // with no decimals has to give 3, not 2.
  const double rounded = std::round(std::fabs(value) * scale) / scale;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  return buffer;
}

// Scales and rounds as FixedDigits does, so the sign agrees with the digits printed: -0.4 at 0
// decimals comes out as "0", not "-0".
bool RoundsToZero(double value, int decimals) { return std::round(std::fabs(value) * std::pow(10.0, decimals)) == 0; }

// Expects digits without a sign, since a leading '-' would be counted as a digit. A comma goes in
// where the digits left are a multiple of three: "1234567.50" becomes "1,234,567.50".
std::string GroupThousands(const std::string& digits) {
  const size_t dot = digits.find('.');
  const std::string whole = digits.substr(0, dot);
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return dot == std::string::npos ? out : out + digits.substr(dot);
}

// A custom pattern of '0', '#', '.' and literals applied to a number.
std::string FormatPattern(double value, const std::string& pattern) {
  const size_t dot = pattern.find('.');
  const std::string intPart = pattern.substr(0, dot);
  const std::string fracPart = dot == std::string::npos ? "" : pattern.substr(dot + 1);
  int minInt = 0, minFrac = 0, maxFrac = 0;
  for (char c : intPart) minInt += c == '0';
  for (char c : fracPart) {
    // A '0' raises the minimum to its own position, so '#' places before it are shown too: "0#"
    // gives 1 to 2 decimals, "#0" exactly 2.
    if (c == '0') minFrac = ++maxFrac;
    if (c == '#') ++maxFrac;
  }
  std::string digits = FixedDigits(value, maxFrac);
  std::string whole = digits.substr(0, digits.find('.'));
  std::string frac = maxFrac > 0 ? digits.substr(digits.find('.') + 1) : "";
  while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
  // Without a '0' before the dot a lone zero is dropped, so 0.5 with "#.#" gives ".5".
  if (whole == "0" && minInt == 0) whole.clear();
  while (static_cast<int>(whole.size()) < minInt) whole.insert(whole.begin(), '0');

  // Literals before the first digit placeholder lead, the rest trail.
  std::string lead, trail;
  bool seenDigit = false;
  for (char c : intPart) {
    if (c == '0' || c == '#' || c == ',') {
      seenDigit = true;
    } else {
      (seenDigit ? trail : lead) += c;
    }
  }
  std::string fracTrail;
  for (char c : fracPart) {
    if (c != '0' && c != '#') fracTrail += c;
  }
  const bool negative = value < 0 && !RoundsToZero(value, maxFrac);
  std::string out = (negative ? "-" : "") + lead + whole;
  if (!frac.empty()) out += "." + frac;
  return out + trail + fracTrail;
}

std::string FormatNumber(double value, bool integral, const std::string& pattern) {
  if (pattern.empty()) {
    if (integral) return std::to_string(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
  }
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
  // Letters other than digits after the first character make it a custom pattern, so a text that
  // merely starts with D, F or N is not taken for a standard form.
  const bool standard = (kind == 'D' || kind == 'F' || kind == 'N') &&
                        pattern.find_first_not_of("0123456789", 1) == std::string::npos;
  if (standard) {
    const int precision = pattern.size() > 1 ? std::atoi(pattern.c_str() + 1) : (kind == 'D' ? 0 : 2);
    if (kind == 'D') {
      if (!integral) return FormatPattern(value, pattern);  // D is for integers only
      // Widened to long long before the sign is dropped, so the lowest int has a positive
      // counterpart. -7 with "D3" gives "007", then "-007".
      std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
      while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
      return (value < 0 ? "-" : "") + digits;
    }
    std::string digits = FixedDigits(value, precision);
    if (kind == 'N') digits = GroupThousands(digits);
    return (value < 0 && !RoundsToZero(value, precision) ? "-" : "") + digits;
  }
  return FormatPattern(value, pattern);
}

// A string argument ignores the pattern; alignment still applies to it in FormatComposite.
std::string FormatArgument(const FormatArg& arg, const std::string& pattern) {
  if (const auto* i = std::get_if<int>(&arg)) return FormatNumber(*i, true, pattern);
  if (const auto* d = std::get_if<double>(&arg)) return FormatNumber(*d, false, pattern);
  return std::get<std::string>(arg);
}

}  // namespace

std::string FormatComposite(const std::string& format, std::span<const FormatArg> args) {
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    const size_t close = format.find('}', i);
    if (close == std::string::npos) {
      out += format.substr(i);
      break;
    }
    const std::string item = format.substr(i + 1, close - i - 1);
    // The colon is split off first, so a comma inside the pattern is not read as an alignment.
    // "{0,4:00}" gives index 0, width 4 and pattern "00"; the value 7 becomes "07", then "  07".
    const size_t colon = item.find(':');
    const std::string head = item.substr(0, colon);
    const std::string pattern = colon == std::string::npos ? "" : item.substr(colon + 1);
    const size_t comma = head.find(',');
    const std::string indexText = head.substr(0, comma);
    char* end = nullptr;
    const long index = std::strtol(indexText.c_str(), &end, 10);
    // The empty check is needed because strtol reads an empty text as 0 and also stops at its end,
    // which would pass as argument 0.
    const bool validIndex = !indexText.empty() && *end == '\0' && index >= 0 && index < static_cast<long>(args.size());
    if (!validIndex) {
      out += format.substr(i, close - i + 1);
      i = close + 1;
      continue;
    }
    std::string text = FormatArgument(args[static_cast<size_t>(index)], pattern);
    if (comma != std::string::npos) {
      const int width = std::atoi(head.c_str() + comma + 1);
      const size_t pad = static_cast<size_t>(std::abs(width));
      // Text longer than the width is kept whole.
      if (text.size() < pad) {
        if (width > 0) {
          text.insert(0, pad - text.size(), ' ');
        } else {
          text.append(pad - text.size(), ' ');
        }
      }
    }
    // Inserted text is not scanned again, so braces inside a string argument come out as they are.
    out += text;
    i = close + 1;
  }
  return out;
}

}  // namespace lv
