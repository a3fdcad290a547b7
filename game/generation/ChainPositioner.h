#pragma once
// ChainPositioner: the shared shape of the positioners that lay pieces end to end (the
// default one and the level one): what they are handed, and how they read a piece's
// pivot, beginning and ending.

#include <optional>

#include "engine/core/SceneObject.h"
#include "game/core/DoublePointInterval.h"
#include "game/generation/IPositioner.h"

namespace lv {

/// What a chaining positioner is handed for one new instance.
template <class TGenerator>
struct ChainData {
  TGenerator* Generator = nullptr;
  lv::SceneObject* SceneObject = nullptr;                       ///< the new instance
  std::optional<DoublePointInterval> PreviousGeneratedEntity;  ///< none for the first one
};

/// A positioner of TGenerator's instances; initialising it has nothing to do.
template <class TGenerator>
class ChainPositioner : public IPositioner<ChainData<TGenerator>, TGenerator> {
 public:
  using Data = ChainData<TGenerator>;
  void Initialize(TGenerator&) override {}

 protected:
  /// The interval authored on the piece's DoublePointIntervalComponent when it has one;
  /// otherwise one found from the piece's "beginning"/"ending" children, the piece as pivot.
  static DoublePointInterval IntervalOf(SceneObject& piece) {
    if (auto* authored = piece.GetComponent<DoublePointIntervalComponent>()) {
      if (IsAlive(authored->Interval().Pivot)) return authored->Interval();
    }
    return DoublePointInterval(&piece);
  }
};

}  // namespace lv
