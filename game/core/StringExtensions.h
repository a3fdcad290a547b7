#pragma once
// Text helpers for labels, file names, class names and inspector-style display names.
// Text is UTF-8; case rules apply to ASCII letters, the only ones our content uses in names.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace lv::StringExtensions {

/// The characters a file name may not hold on any platform we ship to, gathered once.
const std::string& INVALID_FILE_NAME_CHARACTERS();

/// "<color=RRGGBBAA>value</color>", the colour as upper-case hex digits.
std::string SetColor(std::string_view value, const Color& color);
/// "<color=colorText>value</color>", the colour text inserted unchanged.
std::string SetColor(std::string_view value, std::string_view colorText);

/// Splits at every separator, drops empty pieces and joins them with `newValue`.
std::string Replace(std::string_view text, const std::vector<std::string>& separators, std::string_view newValue);
std::string Replace(std::string_view text, std::string_view separatorChars, std::string_view newValue);

std::string ToValidFileName(std::string_view text);
/// A valid file name without "[", "]", " ", "{", "}", "(" and ")" either.
std::string ToValidClassName(std::string_view text);

/// First letter of each word upper-case, the rest lower-case; all-capital words stay.
std::string ToTitleCase(std::string_view value);
/// Upper-cases the first character and every character after white space; nothing else.
std::string ToTitleCaseUnmodified(std::string_view value);

/// A space before every capital that is not first and does not follow a space:
/// "MaxSpeed" reads "Max Speed".
std::string ToDisplayValue(std::string_view value);
/// "[tag] " + the display form of `value`, with its last `stripLengthEnd` characters
/// removed first when it ends with `tag`.
std::string ToTaggedDisplayValue(std::string_view value, std::string_view tag, int stripLengthEnd);
std::string ToTaggedDisplayValue(std::string_view value, std::string_view tag);

}  // namespace lv::StringExtensions
