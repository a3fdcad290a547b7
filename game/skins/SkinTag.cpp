/*
 * A name becomes an id here: its UTF-8 bytes are decoded to UTF-16 code units, and those units
 * feed two alternating hash runs. The public constructor derives the id this way, while FromStored
 * bypasses the hash and keeps the id it is given.
 */
#include "game/skins/SkinTag.h"

#include "game/core/StringExtensions.h"

namespace lv {
namespace {

// Decodes UTF-8 into UTF-16 code units one at a time; a malformed byte reads as U+FFFD.
class Utf16Units {
 public:
  explicit Utf16Units(std::string_view s) : s_(s) {}

  bool Next(uint16_t& unit) {
    if (pendingLow_) {
      unit = pendingLow_;
      pendingLow_ = 0;
      return true;
    }
    if (i_ >= s_.size()) return false;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s_[k]); };
    const unsigned char b0 = byte(i_);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4;
    }
    if (len > 1) {
      bool ok = i_ + len <= s_.size();
      // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three,
      // 0x07 for four.
      uint32_t value = b0 & (0x7F >> len);
      for (size_t k = 1; ok && k < len; ++k) {
        if ((byte(i_ + k) & 0xC0) != 0x80) ok = false;
        else value = (value << 6) | (byte(i_ + k) & 0x3F);
      }
      if (ok) cp = value;
      else len = 1;
    }
    i_ += len;
    // A code point above 0xFFFF takes two calls: U+1F600 returns 0xD83D now and leaves 0xDE00 in
    // pendingLow_ for the next one.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit = static_cast<uint16_t>(0xD800 + (cp >> 10));
      pendingLow_ = static_cast<uint16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      unit = static_cast<uint16_t>(cp);
    }
    return true;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
  uint16_t pendingLow_ = 0;
};

}  // namespace

// The id is hashed from the member because the parameter has been moved from; this needs name
// declared before id.
SkinTag::SkinTag(std::string name_, SkinTagType type)
    : name(std::move(name_)), id(HashName(name)), skinTagType(type) {}

SkinTag SkinTag::FromStored(std::string name, int32_t id, SkinTagType skinTagType) {
  SkinTag tag;
  tag.name = std::move(name);
  tag.id = id;
  tag.skinTagType = skinTagType;
  return tag;
}

int32_t SkinTag::HashName(std::string_view utf8Name) {
  uint32_t h1 = 5381, h2 = 5381;
  Utf16Units units(utf8Name);
  uint16_t c = 0;
  bool even = true;
  while (units.Next(c) && c != 0) {
    if (even) h1 = (h1 * 33u) ^ c;
    else h2 = (h2 * 33u) ^ c;
    even = !even;
  }
  return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

std::string SkinTag::ToString() const { return StringExtensions::ToDisplayValue(name); }

}  // namespace lv
