#pragma once
// TextPopUp: the component on every text pop-up template (a UI rectangle with a label).
// Show writes the text, then the pop-up rises, punches or grows, fades out along the
// effects manager's curve and ends after its settings' lifetime: a pop-up handed out by
// its template's pool goes back to it (parked, inactive, under the same container) and
// looks on its next showing exactly as a freshly made one would; any other is destroyed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ISpawnable.h"
#include "game/effects/TextPopUpSettings.h"

namespace lv {

class TextPopUp : public Component, public ISpawnable {
 public:
  Ref<TextLabel> textField;       // the label on the same object, found at creation
  TextPopUpSettingsRef settings;  // a new asset's defaults when not authored

  /// Starts the rise, scale, fade and the delayed end.
  void Show(const std::string& text);
  /// Colours the label (alpha included), then shows it.
  void Show(const std::string& text, const Color& color);
  /// The fade: samples the fade-out curve from 1 down to 0, then leaves the label clear.
  Routine FadeRoutine();
  /// Waits the settings' lifetime in game time, then ends the pop-up.
  Routine EndRoutine();
  /// Ends the pop-up now: back to its pool, or destroyed when no pool made it.
  void End();
  /// Makes the frames of `shows` showings' routines wait in the routine frame lists, so
  /// that that many pop-ups showing at once start their routines without allocating.
  void ReserveRoutineFrames(int shows);
  /// True while it waits in its pool for the next showing.
  bool Parked() const { return parked_; }

  void OnCreate() override;
  /// Back to the look the template gave it: text, colour, scale and position.
  void OnSpawn() override;
  /// Stops what the last showing left running.
  void OnDespawn() override;

 private:
  const TextPopUpSettings& Settings() const;
  SceneObject& LabelObject() const;
  void StopTweens();

  // The template's look, noted at creation and restored on every reuse.
  std::string restText_;
  Color restColor_ = Color::White();
  Vec3 restScale_{1};
  Vec2 restPosition_{0};
  bool pooled_ = false;  // handed out by a pool at least once
  bool parked_ = false;
  TweenHandle moveUp_;
  TweenHandle scale_;
};

}  // namespace lv
