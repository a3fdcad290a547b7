#pragma once
// LevelInfo: the level number a generated level piece was made for; code under the piece
// finds it as the nearest one among its ancestors.

#include "engine/core/Component.h"

namespace lv {

class LevelInfo : public Component {
 public:
  int Level() const { return level_; }
  void SetLevel(int level) { level_ = level; }

 private:
  int level_ = 0;
};

}  // namespace lv
