#pragma once
// LevelManager: the hub of the level flow. It holds the state of the current level, moves
// it through initialise, start, pause, resume, win, lose and complete, and raises one
// event per step; everything that reacts to the level subscribes to these events.
//
//   Initialize (NotPlaying, OnLevelInit) -> StartLevel (OnLevelAwake, OnLevelStart, Playing)
//   -> WinLevel / LoseLevel -> CompleteLevel (OnLevelComplete, NotPlaying, next level after
//   a win, OnLevelInit) -> StartLevel ...
//
// Operations called in a state where they do not apply return silently; CompleteLevel does
// nothing for a level that waits for its start, so one result screen closes one level.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/level/LevelStateType.h"
#include "game/level/LevelTracker.h"

namespace lv {

class LevelManager : public SceneSingleton<LevelManager> {
 public:
  using LevelStateType = lv::LevelStateType;

  static constexpr int _DEFAULT_TARGET_FRAME_RATE = 60;

  /// Set by the preloader before it loads the main scene: the manager then leaves its
  /// first Initialize to the preloader. Nothing clears it while the game runs.
  static inline bool PauseInitialisationDueToPreloading = false;

  LevelManager();

  /// When true, winning arms the advance that the next CompleteLevel performs.
  bool GoToNextLevelOnLevelWin = true;

  /// Raised with the new state whenever the state really changes.
  Event<LevelManager, LevelStateType> OnLevelStateChanged;
  Event<LevelManager> OnLevelInit;
  Event<LevelManager> OnLevelAwake;
  Event<LevelManager> OnLevelStart;
  Event<LevelManager> OnLevelPause;
  Event<LevelManager> OnLevelResume;
  Event<LevelManager> OnLevelWin;
  Event<LevelManager> OnLevelLose;
  Event<LevelManager> OnLevelComplete;
  /// The tracker's events, reached through the manager.
  EventSink<>& OnLevelChange;
  EventSink<>& OnProgressChange;

  lv::LevelTracker& LevelTracker() { return levelTracker_; }
  const lv::LevelTracker& LevelTracker() const { return levelTracker_; }
  int Level() const { return levelTracker_.Level(); }
  void SetLevel(int level) { levelTracker_.SetLevel(level); }
  float Progress() const { return levelTracker_.Progress(); }
  void SetProgress(float progress) { levelTracker_.SetProgress(progress); }
  void UpdateProgress(float progress) { levelTracker_.SetProgress(progress); }
  LevelStateType LevelState() const { return m_levelState; }
  /// The should-complete flag: the next CompleteLevel (or quitting) advances the level.
  bool ShouldCompleteLevelOnLevelComplete() const { return shouldCompleteLevelOnLevelComplete; }

  /// A start hold: the level is not ready to start while one is alive.
  using StartHold = std::shared_ptr<void>;

  void Initialize();
  void StartLevel();
  /// Starts the level now, or as soon as every start hold is released (a level scene
  /// still loading, a generated level not yet rigged); a second call meanwhile adds nothing.
  void StartLevelWhenReady();
  /// Holds the start until the returned hold is dropped. Whatever builds the level holds
  /// it, so that a start asked for early does not begin before there is a bride to run.
  [[nodiscard]] StartHold HoldStart();
  /// No start hold is alive.
  bool IsReadyToStart() const;
  void PauseLevel();
  void ResumeLevel();
  void WinLevel();
  void LoseLevel();
  /// Closes the level and initialises the next (or the same, after a loss). Once per
  /// level: it does nothing while the level waits for its start (NotPlaying).
  void CompleteLevel();
  /// Closes the level in any state and starts it again as soon as it is ready.
  void RestartLevel();

  void GoToNextLevelImmediate();
  /// Advances now, or (not immediate) at the next completion.
  void GoToNextLevel(bool immediate);
  void GoToPreviousLevelImmediate();
  void GoToLevelImmediate(int level);

  void OnCreate() override;
  void OnFirstFrame() override;
  /// Stores a won but not completed level's advance. Replaces the singleton's quit step,
  /// so quitting alone does not mark this manager as shutting down.
  void OnQuit() override;

 private:
  void SetLevelState(LevelStateType state);
  /// The completion itself, without the once-per-level guard.
  void Close();
  Routine StartWhenReadyRoutine();

  lv::LevelTracker levelTracker_;
  bool shouldCompleteLevelOnLevelComplete = false;
  LevelStateType m_levelState = LevelStateType::Playing;
  std::vector<std::weak_ptr<void>> startHolds_;
  RoutineHandle startWhenReady_;
};

}  // namespace lv
