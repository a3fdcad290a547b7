#pragma once
// Showing outside text (a command-line value, a parser's excerpt of a file) in a one-line
// message: newlines, escape sequences and other control bytes must not reach a terminal.

#include <string>
#include <string_view>

namespace lv {

/// `text` with control bytes, DEL and backslashes written as escapes (\n, \x1b, \\).
std::string Printable(std::string_view text);
/// Printable(text) in double quotes, with inner double quotes escaped.
std::string Quoted(std::string_view text);

}  // namespace lv
