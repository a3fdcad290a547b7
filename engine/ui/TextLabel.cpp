#include "engine/ui/TextLabel.h"

#include <algorithm>

namespace lv {

Vec2 TextLabel::PreferredSize() const {
  if (text.empty()) return Vec2{0, 0};
  int lines = 1;
  int longest = 0;
  int current = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      longest = std::max(longest, current);
      current = 0;
      ++lines;
    } else if ((ch & 0xC0) != 0x80) {  // count code points, not continuation bytes
      ++current;
    }
  }
  longest = std::max(longest, current);
  return Vec2{longest * kAdvancePerEm * fontSize, lines * kLineHeightPerEm * fontSize};
}

}  // namespace lv
