#pragma once
// SoundDirector: answers the moments of the game with its sounds. It listens to the play
// moments (pick-ups, cuts, ramps, falls, the finish, the groom), the level state (jingles,
// the music that suits it, pause) and the clicks of the buttons under its UI root, and
// asks the engine's audio for each sound once. Quick runs of pick-ups rise in pitch.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/LevelStateType.h"

namespace lv {

class SceneObject;
class UIButton;

class SoundDirector : public Component {
 public:
  Ref<SceneObject> _buttonsRoot;       // the canvas whose buttons tap
  float pickUpRunWindow = 0.8f;        // game seconds between pick-ups that keep a run going
  float pickUpSemitonesPerStep = 1;    // how much each pick-up of a run rises
  int pickUpMaxSteps = 12;             // the rise stops an octave up
  float countTickInterval = 0.06f;     // real seconds at least between two count ticks
  float musicFade = 1;                 // seconds of a music cross-fade

  /// The pitch the next pick-up plays at, were it taken now.
  float NextPickUpPitch() const;
  /// Subscribes the buttons under `root` (inactive ones too) that are not yet heard.
  void ListenToButtons(SceneObject& root);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Play(const std::string& name, float pitch = 1);
  void Listen(bool on);
  void OnPickUp(int bonus);
  void OnObstacleHit();
  void OnVeilCut();
  void OnFlyStart();
  void OnLanding();
  void OnFall();
  void OnFinishReached();
  void OnGroomReaction(bool happy);
  void OnCountStep(int value);
  void OnLevelStateChanged(LevelStateType state);
  void OnLevelPause();
  void OnLevelResume();
  void OnButtonClick();
  int PickUpRunStep() const;

  std::vector<Ref<UIButton>> buttons_;
  double lastPickUp_ = -1e9;  // game time
  int pickUpStep_ = 0;
  double lastTick_ = -1e9;    // real time
  bool levelSubscribed_ = false;
};

}  // namespace lv
