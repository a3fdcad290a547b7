#pragma once
// UIStateController: shows and hides whole screens of UI groups as the level state changes,
// fading the groups of the new screen in and those of the old one out; fills in the result
// screen on a win or a loss; and is the registry through which code finds a UI panel.
// The four screens are copied when the component is created: set them before (build the
// controller inside a construction scope, as scene builders do).
//
// A group has one fade at a time: a new fade of it replaces the one running, so a quick
// change back and forth ends as the last change says. Leaving a result screen, the next
// screen fades in only once the result has faded out, so the two never show together.

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ProgressRing.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "game/core/SceneSingleton.h"
#include "game/level/LevelStateType.h"
#include "game/ui/UIPanelBehaviour.h"
#include "game/ui/UIState.h"

namespace lv {

class UIStateController : public SceneSingleton<UIStateController> {
 public:
  UIState UIStateReadyToPlay;
  UIState UIStatePlaying;
  UIState UIStateWin;
  UIState UIStateLose;
  Ref<TextLabel> levelText;           ///< result screen: "Level {0}"
  Ref<TextLabel> levelStatusText;     ///< result screen: "COMPLETE!" or "FAILED!"
  Ref<TextLabel> amountCompleteText;  ///< result screen: the percentage
  Ref<ProgressRing> progressFill;     ///< result screen: the completion ring
  float tweenDuration = 1;            ///< seconds of the count-up of a fully completed level
  float fadeInDuration = 0.5f;        ///< seconds of every fade, in and out
  LevelStateType previewState = LevelStateType::NotPlaying;  ///< authoring aid, never read

  /// The four screens: ready to play, playing, win, lose (the array itself).
  std::vector<UIState>& UIStates() { return uiStates; }

  /// Builds the screens and the panel list and registers the panels.
  void Init();
  void OnLevelStateChanged(LevelStateType levelState);
  void ChangeLevelStateWithForceUpdate(LevelStateType levelState);
  void UpdateLevelCompletionInfo(LevelStateType levelState);
  /// Fades `group` in (`activate`) or out over fadeInDuration of game time.
  Routine GroupActivationRoutine(Ref<UIGroup> group, bool activate);
  /// Starts the fade of `group`, replacing the one it has running; fades in wait for the
  /// screen being left when that is a result screen.
  void FadeGroup(const Ref<UIGroup>& group, bool activate);
  /// Bound to the result screens' button: completes the level.
  void WinButtonResponse();
  /// Bound to the button of a lost level: completes it and starts it again as soon as it
  /// is ready, in one tap.
  void RetryButtonResponse();

  /// The first panel of kind T below this controller, in hierarchy order; logs "panel not
  /// found" and leaves `panel` null when there is none.
  template <class T>
  bool TryGetPanel(T*& panel) const {
    panel = nullptr;
    for (const Ref<UIPanelBehaviour>& p : uiPanels) {
      if (auto* t = dynamic_cast<T*>(p.Get())) {
        panel = t;
        return true;
      }
    }
    Log::Error("panel not found");
    return false;
  }

  LevelStateType LastLevelState() const { return lastLevelState; }

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<UIState> uiStates;
  LevelStateType lastLevelState = LevelStateType::NotPlaying;
  bool forceUpdateUI = true;
  std::vector<Ref<UIPanelBehaviour>> uiPanels;
  TweenHandle completionTween_;
  std::unordered_map<const UIGroup*, RoutineHandle> fades_;
  float enterDelay_ = 0;  // seconds the fades in being started wait
};

}  // namespace lv
