#pragma once
// PieceInterval: how both positioners read a generated piece's pivot, beginning and ending.

#include "engine/core/SceneObject.h"
#include "game/core/DoublePointInterval.h"

namespace lv {

struct PieceInterval {
  /// The interval authored on the piece's DoublePointIntervalComponent when it has one;
  /// otherwise one found from the piece's "beginning"/"ending" children, with the piece as pivot.
  static DoublePointInterval Of(SceneObject& piece) {
    if (auto* authored = piece.GetComponent<DoublePointIntervalComponent>()) {
      if (IsAlive(authored->Interval().Pivot)) return authored->Interval();
    }
    return DoublePointInterval(&piece);
  }
};

}  // namespace lv
