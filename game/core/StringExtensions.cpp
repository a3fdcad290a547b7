/*
 * Builds cleaned, recased and tagged copies of text, leaving the input untouched. The file-name
 * and class-name helpers both run through Replace, which cuts the text at separators and joins
 * what remains. Case changes made here cover ASCII letters only.
 */
#include "game/core/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace lv::StringExtensions {
namespace {

// The cast matters: std::isspace is undefined for negative char values other than EOF.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Clamps first, so the result stays within 0 to 255; 0.5 gives 127.5, which rounds to 128.
int ToByte(float channel) { return static_cast<int>(std::lround(math::Clamp01(channel) * 255.0f)); }

std::string Join(const std::vector<std::string_view>& pieces, std::string_view glue) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += glue;
    out += pieces[i];
  }
  return out;
}

}  // namespace

const std::string& INVALID_FILE_NAME_CHARACTERS() {
  // Windows forbids the most; Android and Linux only "/" and NUL, which are among them.
  static const std::string chars = [] {
    std::string s = "\"<>|:*?\\/";
    for (char c = 1; c < 32; ++c) s += c;
    // NUL is appended separately because a string literal converted to std::string would end at
    // it.
    s += '\0';
    return s;
  }();
  return chars;
}

std::string SetColor(std::string_view value, const Color& color) {
  // Eight hex digits plus the terminator; the view passed on leaves the terminator out.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                ToByte(color.a));
  return SetColor(value, std::string_view(hex, 8));
}

std::string SetColor(std::string_view value, std::string_view colorText) {
  std::string out = "<color=";
  out += colorText;
  out += '>';
  out += value;
  out += "</color>";
  return out;
}

// Empty pieces are dropped, so runs of separators collapse and those at either end vanish: "a,,b,"
// with "," replaced by "-" gives "a-b". At each position the first match in list order wins, so a
// longer separator must precede its own prefix.
std::string Replace(std::string_view text, const std::vector<std::string>& separators, std::string_view newValue) {
  std::vector<std::string_view> pieces;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    size_t matched = 0;
    for (const std::string& sep : separators) {
      if (!sep.empty() && text.substr(i, sep.size()) == sep) {
        matched = sep.size();
        break;
      }
    }
    if (matched == 0) {
      ++i;
      continue;
    }
    if (i > start) pieces.push_back(text.substr(start, i - start));
    i += matched;
    start = i;
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return Join(pieces, newValue);
}

std::string Replace(std::string_view text, std::string_view separatorChars, std::string_view newValue) {
  std::vector<std::string> separators;
  for (char c : separatorChars) separators.emplace_back(1, c);
  return Replace(text, separators, newValue);
}

std::string ToValidFileName(std::string_view text) {
  if (text.empty()) return std::string(text);
  return Replace(text, INVALID_FILE_NAME_CHARACTERS(), "");
}

std::string ToValidClassName(std::string_view text) {
  if (text.empty()) return std::string(text);
  return Replace(text, INVALID_FILE_NAME_CHARACTERS() + "[] {}()", "");
}

// Words without lowercase letters are kept, so acronyms survive: "hELLO NASA" becomes "Hello
// NASA".
std::string ToTitleCase(std::string_view value) {
  std::string out(value);
  size_t i = 0;
  while (i < out.size()) {
    if (IsSpace(out[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    bool allUpper = true;
    while (end < out.size() && !IsSpace(out[end])) {
      if (std::isalpha(static_cast<unsigned char>(out[end])) && !IsUpper(out[end])) allUpper = false;
      ++end;
    }
    if (!allUpper) {
      out[i] = ToUpper(out[i]);
      for (size_t k = i + 1; k < end; ++k) out[k] = ToLower(out[k]);
    }
    i = end;
  }
  return out;
}

// Changes only the first character of each word, so "hELLO" becomes "HELLO".
std::string ToTitleCaseUnmodified(std::string_view value) {
  std::string out(value);
  for (size_t i = 0; i < out.size(); ++i) {
    if (!IsSpace(out[i]) && (i == 0 || IsSpace(out[i - 1]))) out[i] = ToUpper(out[i]);
  }
  return out;
}

std::string ToDisplayValue(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 8);
  for (size_t i = 0; i < value.size(); ++i) {
    // Each capital gets its own space: "MaxSpeed" becomes "Max Speed", but "HUDText" becomes "H U
    // D Text".
    if (i > 0 && IsUpper(value[i]) && value[i - 1] != ' ') out += ' ';
    out += value[i];
  }
  return out;
}

std::string ToTaggedDisplayValue(std::string_view value, std::string_view tag, int stripLengthEnd) {
  if (value.ends_with(tag)) {
    // Limits the count to between 0 and the text's length, since remove_suffix must not exceed the
    // view.
    const size_t strip = std::min(value.size(), static_cast<size_t>(std::max(stripLengthEnd, 0)));
    value.remove_suffix(strip);
  }
  std::string out = "[";
  out += tag;
  out += "] ";
  out += ToDisplayValue(value);
  return out;
}

// Strips exactly the tag: "CoinReward" with "Reward" becomes "[Reward] Coin".
std::string ToTaggedDisplayValue(std::string_view value, std::string_view tag) {
  return ToTaggedDisplayValue(value, tag, static_cast<int>(tag.size()));
}

}  // namespace lv::StringExtensions
