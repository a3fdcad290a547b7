#pragma once
// EndlessGenerationManagerModifier: keeps generating, several pieces in one frame if need
// be, while the manager's end point is closer than Distance to the camera target's Target.

#include "game/generation/DistanceReference.h"
#include "game/generation/GenerationManagerModifier.h"

namespace lv {

class EndlessGenerationManagerModifier : public GenerationManagerModifier {
 public:
  static constexpr float _MAX_REASONABLE_DISTANCE = DistanceReference::_MAX_REASONABLE_DISTANCE;
  /// A frame never makes more than this many pieces, whatever their length.
  static constexpr int _MAX_PIECES_PER_FRAME = 1000;

  float Distance() const { return _distance; }
  /// Clamped to 0 .. _MAX_REASONABLE_DISTANCE.
  void SetDistance(float value);

  void OnFrame() override;

  float _distance = 100;

 private:
  bool warnedStalled_ = false;
};

}  // namespace lv
