/*
 * Turns level state changes into fades of UI groups. The first change takes the forced path and
 * later ones the ordinary path; both go through UIState, which calls back into FadeGroup, and that
 * runs GroupActivationRoutine. fades_ holds the latest routine of each group, and enterDelay_
 * carries the wait from OnLevelStateChanged to the fades it starts. A win or a loss also starts
 * the count-up of the result screen.
 */
#include "game/ui/UIStateController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/core/CompositeFormat.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayMoments.h"

namespace lv {

namespace {

bool IsResult(LevelStateType s) { return s == LevelStateType::Won || s == LevelStateType::Lost; }

}  // namespace

void UIStateController::OnCreate() {
  SceneSingleton::OnCreate();
  Init();
}

void UIStateController::Init() {
  uiStates = {UIStateReadyToPlay, UIStatePlaying, UIStateWin, UIStateLose};
  uiPanels.clear();
  for (UIPanelBehaviour* panel : Owner().GetComponentsInChildren<UIPanelBehaviour>(true)) {
    uiPanels.emplace_back(panel);
    panel->Register();
  }
}

void UIStateController::OnEnabled() {
  if (LevelManager* manager = LevelManager::Instance())
    manager->OnLevelStateChanged.Subscribe(this, &UIStateController::OnLevelStateChanged);
}

void UIStateController::OnDisabled() {
  if (LevelManager* manager = LevelManager::Instance())
    manager->OnLevelStateChanged.Unsubscribe(this, &UIStateController::OnLevelStateChanged);
}

void UIStateController::OnLevelStateChanged(LevelStateType levelState) {
  // At the first change it is not known which screens the scene left visible, so the forced path
  // goes through all of them instead of relying on lastLevelState.
  if (forceUpdateUI) {
    forceUpdateUI = false;
    ChangeLevelStateWithForceUpdate(levelState);
  } else {
    // Read by FadeGroup during the OnEnterState calls below: going from Won to NotPlaying, the new
    // groups wait fadeInDuration, 0.5 s by default. It is set back to 0 at the end so that other
    // fades start at once.
    enterDelay_ = IsResult(lastLevelState) && levelState != lastLevelState ? fadeInDuration : 0;
    int newStateIndex = 0;
    for (size_t j = 0; j < uiStates.size(); ++j) {
      if (uiStates[j].LevelStateType != levelState) continue;
      uiStates[j].OnEnterState();
      newStateIndex = static_cast<int>(j);
    }
    if (levelState != lastLevelState) {
      for (const UIState& state : uiStates) {
        if (state.LevelStateType == lastLevelState) state.OnExitState(newStateIndex);
      }
    }
    if (IsResult(levelState)) UpdateLevelCompletionInfo(levelState);
    enterDelay_ = 0;
  }
  lastLevelState = levelState;
}

void UIStateController::FadeGroup(const Ref<UIGroup>& group, bool activate) {
  if (!group) return;
  // Two routines writing the same alpha would fight, and the later one to end would decide whether
  // the group stays active. Entries are not removed when a fade ends, so the handle found may
  // belong to a finished one.
  auto running = fades_.find(group.Get());
  if (running != fades_.end()) StopRoutine(running->second);
  const float delay = activate ? enterDelay_ : 0;
  // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
  // while captures would die with the temporary lambda as the routine still waits.
  fades_[group.Get()] = StartRoutine([](UIStateController* self, Ref<UIGroup> g, bool in, float wait) -> Routine {
    if (wait > 0) co_await WaitSeconds(wait);
    co_await self->GroupActivationRoutine(g, in);
  }(this, group, activate, delay));
}

void UIStateController::ChangeLevelStateWithForceUpdate(LevelStateType levelState) {
  // The index is needed before the loop, as screens ahead of the new one must already spare the
  // groups they share with it. If no screen matches it stays -1 and every group fades out.
  int newStateIndex = -1;
  for (size_t j = 0; j < uiStates.size() && newStateIndex < 0; ++j) {
    if (uiStates[j].LevelStateType == levelState) newStateIndex = static_cast<int>(j);
  }
  for (const UIState& state : uiStates) {
    if (state.LevelStateType == levelState) {
      state.OnEnterState();
    } else {
      state.OnExitState(newStateIndex);
    }
  }
  if (IsResult(levelState)) UpdateLevelCompletionInfo(levelState);
}

void UIStateController::UpdateLevelCompletionInfo(LevelStateType levelState) {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  if (levelText) levelText->text = FormatComposite("Level {0}", {manager->Level()});
  if (levelStatusText) levelStatusText->text = levelState == LevelStateType::Won ? "COMPLETE!" : "FAILED!";
  if (amountCompleteText) amountCompleteText->text = "0%";
  // The ring fills with the count: empty at 0%, closed at 100%.
  if (progressFill) progressFill->SetProgress(0);

  const float progress = manager->Progress();
  // An earlier count still running would keep writing to the same label and ring.
  completionTween_.Kill();
  // The duration shrinks with the progress, so the count keeps one pace: with tweenDuration 1, a
  // progress of 0.4 takes 0.4 s.
  completionTween_ = TweenFloat(Ref<Object>(this), 0, progress, tweenDuration * progress, [this](float x) {
    if (progressFill) progressFill->SetProgress(x);
    // The small allowance keeps 0.3 from showing as 31% through float rounding.
    const int percent = static_cast<int>(std::ceil(100 * x - 1e-3f));
    if (amountCompleteText) amountCompleteText->text = FormatComposite("{0}%", {percent});
    PlayMoments::Of(GetEngine()).CountStep(percent);
  });
}

Routine UIStateController::GroupActivationRoutine(Ref<UIGroup> group, bool activate) {
  if (!group) co_return;
  float t = 0;
  // Starting from the present alpha lets a fade that replaces another go on without a jump.
  float startAlpha = group->alpha;
  const float finalAlpha = activate ? 1.0f : 0.0f;
  // A screen on its way out takes no more taps: a second tap on a result button while it
  // fades would close the next level too. It still blocks touches from reaching below.
  if (!activate) group->interactable = false;
  // The group is made transparent and untouchable before it is activated, so it neither flashes at
  // its old alpha nor takes taps while it fades in.
  if (activate && !group->Owner().ActiveSelf()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksInput = false;
    group->Owner().SetActive(true);
    startAlpha = 0;
  }
  while (t <= fadeInDuration) {
    // The group may have been destroyed while the routine was suspended, so it is checked again
    // after every wait.
    if (!group) co_return;
    group->alpha = fadeInDuration > 0 ? startAlpha + (finalAlpha - startAlpha) * t / fadeInDuration : finalAlpha;
    t += GetEngine().GetTime().DeltaTime();
    co_await NextFrame();
  }
  if (!group) co_return;
  // The loop usually ends a little short of the final alpha, since t moves in whole frames. Only
  // now does a shown group accept input, and a hidden one is deactivated.
  group->alpha = finalAlpha;
  group->blocksInput = activate;
  group->interactable = activate;
  group->Owner().SetActive(activate);
}

void UIStateController::WinButtonResponse() {
  if (LevelManager* manager = LevelManager::Instance()) manager->CompleteLevel();
}

void UIStateController::RetryButtonResponse() {
  LevelManager* manager = LevelManager::Instance();
  // When no level is being played there is nothing to complete, so a further tap after the retry
  // has gone through is ignored.
  if (!manager || manager->LevelState() == LevelStateType::NotPlaying) return;
  manager->CompleteLevel();
  manager->StartLevelWhenReady();
}

}  // namespace lv
