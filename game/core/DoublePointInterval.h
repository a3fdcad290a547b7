#pragma once
// DoublePointInterval: a piece's own origin (Pivot) with the points where it is entered
// (Beginning) and left (Ending). Generation chains pieces end to start with it: a new piece
// goes at the previous Ending + its VectorFromBeginningToPivot. DoublePointIntervalComponent,
// its companion here, carries an authored interval on a piece's scene object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace lv {

class DoublePointInterval {
 public:
  static constexpr const char* DEFAULT_BEGINNING_POINT_NAME = "Beginning";
  static constexpr const char* DEFAULT_BEGINNING_POINT_NAME_LOWERCASE = "beginning";
  static constexpr const char* DEFAULT_BEGINNING_POINT_NAME_LOWERCASE_ALTERNATIVE = "start";
  static constexpr const char* DEFAULT_ENDING_POINT_NAME = "Ending";
  static constexpr const char* DEFAULT_ENDING_POINT_NAME_LOWERCASE = "ending";
  static constexpr const char* DEFAULT_ENDING_POINT_NAME_LOWERCASE_ALTERNATIVE = "end";

  Ref<SceneObject> Pivot;
  Ref<SceneObject> Beginning;
  Ref<SceneObject> Ending;

  DoublePointInterval() = default;
  /// Stores the pivot and runs Initialize.
  explicit DoublePointInterval(SceneObject* pivot);
  /// Stores the three references as they are, without Initialize.
  DoublePointInterval(SceneObject* pivot, SceneObject* beginning, SceneObject* ending);

  /// Finds the ends among the pivot's direct children by name ("beginning"/"start",
  /// "ending"/"end", trimmed, any letter case; a later match wins), then makes a missing end
  /// the pivot itself. Does nothing without a pivot or when both ends are set.
  void Initialize();

  // World positions, read each time. An empty end reads as the pivot, an empty pivot as the
  // world origin, so an interval that was never initialised still gives numbers.
  Vec3 VectorFromBeginningToPivot() const;
  Vec3 VectorFromPivotToEnding() const;
  float Distance() const;

 private:
  Vec3 PivotPosition() const;
  Vec3 EndPosition(const Ref<SceneObject>& end) const;
};

class DoublePointIntervalComponent : public Component {
 public:
  DoublePointIntervalComponent() = default;
  explicit DoublePointIntervalComponent(DoublePointInterval interval) : interval(std::move(interval)) {}

  const DoublePointInterval& Interval() const { return interval; }

  DoublePointInterval interval;  ///< authored; a new component's references are empty
};

}  // namespace lv
