#pragma once
// TestName: a case's text as a test-name part (letters, digits and single '_'; a minus
// sign before a digit reads "Minus"), so that value-parameterised suites name their cases
// by what they say, the same in every build.

#include <cctype>
#include <string>
#include <string_view>

namespace lv::testing_names {

inline std::string TestName(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digitNext = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += c;
    } else if (c == '-' && digitNext) {
      if (!out.empty() && out.back() != '_') out += '_';
      out += "Minus";
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "Empty" : out;
}

}  // namespace lv::testing_names
