#pragma once
// Placement shifters: give a scene object a random offset in position, rotation and scale
// on its first frame, so that repeated decorations do not look identical, and then (by
// default) remove themselves. Each Shift() draws anew and adds to the current placement.

#include "engine/core/Component.h"
#include "game/core/RangeVec3.h"

namespace lv {

/// Axes a rotation shift turns about.
enum class ShiftSpace { Self = 0, World = 1 };

class PlacementShifter : public Component {
 public:
  bool shiftOnStart = true;
  bool autoDestroyOnshift = true;

  virtual void Shift() = 0;
  void OnFirstFrame() override;
};

class PlacementPositionShifter : public PlacementShifter {
 public:
  RangeVec3 range;
  bool local = true;
  void Shift() override;
};

class PlacementRotationShifter : public PlacementShifter {
 public:
  RangeVec3 range;  // Euler angles, degrees
  ShiftSpace space = ShiftSpace::Self;
  void Shift() override;
};

class PlacementScaleShifter : public PlacementShifter {
 public:
  RangeVec3 range;
  bool uniformScaling = true;  // one draw along the range's segment instead of per axis
  void Shift() override;
};

class PlacementPRSShifter : public PlacementShifter {
 public:
  RangeVec3 positionRange;
  RangeVec3 rotationRange;
  RangeVec3 localScaleRange;
  bool local = true;
  ShiftSpace space = ShiftSpace::Self;
  bool uniformScaling = true;
  void Shift() override;
};

}  // namespace lv
