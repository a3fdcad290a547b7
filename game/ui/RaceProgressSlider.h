#pragma once
// RaceProgressSlider: a track with one coloured marker per racer, each placed along the
// track by its racer's progress (0 = the start, 1 = the full track width).

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/AuthoredEvent.h"
#include "engine/ui/UIRect.h"
#include "game/ui/IProgressSlider.h"
#include "game/ui/ProgressSliderBase.h"
#include "game/ui/RaceIndicatorBehaviour.h"

namespace lv {

class RaceProgressSlider : public ProgressSliderBase, public IProgressSlider {
 public:
  TemplateRef indicatorTemplate;   ///< builds a marker (with a RaceIndicatorBehaviour)
  Ref<UIRect> indicatorsParent;    ///< the track; new markers go under it
  Color defaultColor = Color::White();
  bool finishLineEnabled = true;
  Ref<SceneObject> finishLine;
  AuthoredEvent<RaceProgressSlider> onFilled;        ///< never raised by the race slider
  std::vector<Ref<RaceIndicatorBehaviour>> indicators;  ///< markers by racer index

  /// Stored only; the markers show the racers.
  float Fill() const override { return fill; }
  void SetFill(float value) override { fill = value; }

  /// Hides every marker at the start in the default colour; shows or hides the finish line.
  void Initialize() override;
  /// Shows marker `playerIndex`, or creates the next one when there is no such marker.
  void RegisterIndicator(int playerIndex, Color playerColor, float progress);
  /// An index that RegisterIndicator did not give out logs an error and changes nothing.
  void UpdateIndicatorProgress(int playerIndex, float progress);
  void DisableIndicator(int index);
  /// The marker's anchored position for a progress.
  Vec2 PositionFor(float progress) const;

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  RaceIndicatorBehaviour* Indicator(int index, const char* operation) const;

  float fill = 0.75f;
};

}  // namespace lv
