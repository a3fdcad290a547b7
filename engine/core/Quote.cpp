/*
 * Escapes text byte by byte into a new string; both public functions share one loop and differ in
 * the surrounding quotes and the escaping of inner ones.
 */
#include "engine/core/Quote.h"

namespace lv {
namespace {

void Append(std::string& out, std::string_view text, bool escapeQuotes) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare below 0x20 and pass through
    // unchanged.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\\' || (escapeQuotes && c == '"')) {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  Append(out, text, false);
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  Append(out, text, true);
  out += '"';
  return out;
}

}  // namespace lv
