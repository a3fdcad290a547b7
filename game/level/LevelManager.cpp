/*
 * Moves the current level through its states and raises an event at each step. State changes go
 * through SetLevelState, and Close ends a level and prepares the following one.
 * StartLevelWhenReady delays a start while any hold is alive. A flag armed by a win or by
 * GoToNextLevel makes the next Close, or quitting, advance the tracker.
 */
#include "game/level/LevelManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace lv {
namespace {

// The preload flag is process-wide; every engine (every test) starts without it.
const bool g_resetRegistered = [] {
  Engine::AddStaticReset([] { LevelManager::PauseInitialisationDueToPreloading = false; });
  return true;
}();

}  // namespace

LevelManager::LevelManager()
    : OnLevelChange(levelTracker_.OnLevelChange), OnProgressChange(levelTracker_.OnProgressChange) {}

void LevelManager::OnCreate() {
  SceneSingleton::OnCreate();
  levelTracker_.Initialize();
}

void LevelManager::OnFirstFrame() {
  GetEngine().GetTime().SetTargetFrameRate(_DEFAULT_TARGET_FRAME_RATE);
  if (!PauseInitialisationDueToPreloading) Initialize();
}

void LevelManager::OnQuit() {
  if (shouldCompleteLevelOnLevelComplete) GoToNextLevelImmediate();
}

void LevelManager::SetLevelState(LevelStateType state) {
  const LevelStateType previous = m_levelState;
  m_levelState = state;
  // The state is stored before the event, so listeners that query the manager read the new one.
  if (previous != state) OnLevelStateChanged.Raise(state);
}

void LevelManager::Initialize() {
  // The state begins as Playing, so the first call is a real change and raises
  // OnLevelStateChanged.
  SetLevelState(LevelStateType::NotPlaying);
  OnLevelInit.Raise();
}

void LevelManager::StartLevel() {
  if (m_levelState != LevelStateType::NotPlaying) return;
  OnLevelAwake.Raise();
  OnLevelStart.Raise();
  // Set last, so listeners of the two events above still see NotPlaying.
  SetLevelState(LevelStateType::Playing);
}

void LevelManager::PauseLevel() {
  OnLevelPause.Raise();
  SetLevelState(LevelStateType::Paused);
}

void LevelManager::ResumeLevel() {
  OnLevelResume.Raise();
  SetLevelState(LevelStateType::Playing);
}

void LevelManager::WinLevel() {
  if (m_levelState != LevelStateType::Playing) return;
  SetLevelState(LevelStateType::Won);
  // Armed before OnLevelWin, so a listener that advances at once through GoToNextLevelImmediate
  // disarms it again.
  if (GoToNextLevelOnLevelWin) shouldCompleteLevelOnLevelComplete = true;
  OnLevelWin.Raise();
}

void LevelManager::LoseLevel() {
  if (m_levelState != LevelStateType::Playing) return;
  // Also drops an advance requested earlier through GoToNextLevel(false), so completing a lost
  // level repeats it.
  shouldCompleteLevelOnLevelComplete = false;
  SetLevelState(LevelStateType::Lost);
  OnLevelLose.Raise();
}

void LevelManager::CompleteLevel() {
  // A completed level waits in NotPlaying for its start: a second completion (two fingers
  // on the result button, a tap while its screen fades out) would close the next level
  // before it was played and load its scene twice.
  if (m_levelState == LevelStateType::NotPlaying) return;
  Close();
}

void LevelManager::Close() {
  // A start still waiting belonged to the level being closed.
  if (startWhenReady_.Valid()) StopRoutine(startWhenReady_);
  startWhenReady_ = RoutineHandle{};
  // Listeners here still read the finished level's number and state. The tracker advances before
  // OnLevelInit, so those listeners read the new number.
  OnLevelComplete.Raise();
  SetLevelState(LevelStateType::NotPlaying);
  if (shouldCompleteLevelOnLevelComplete) GoToNextLevelImmediate();
  OnLevelInit.Raise();
}

void LevelManager::RestartLevel() {
  Close();
  StartLevelWhenReady();
}

LevelManager::StartHold LevelManager::HoldStart() {
  // Pruning released holds here keeps the list from growing. Only weak pointers are stored, so the
  // caller's copies alone keep a hold alive.
  std::erase_if(startHolds_, [](const std::weak_ptr<void>& hold) { return hold.expired(); });
  StartHold hold = std::make_shared<char>(0);
  startHolds_.push_back(hold);
  return hold;
}

bool LevelManager::IsReadyToStart() const {
  // With no holds in the list this is true.
  return std::all_of(startHolds_.begin(), startHolds_.end(), [](const std::weak_ptr<void>& hold) { return hold.expired(); });
}

void LevelManager::StartLevelWhenReady() {
  if (IsReadyToStart()) {
    StartLevel();
    return;
  }
  if (!startWhenReady_.Valid()) startWhenReady_ = StartRoutine(StartWhenReadyRoutine());
}

Routine LevelManager::StartWhenReadyRoutine() {
  co_await WaitUntil([this] { return IsReadyToStart(); });
  // Cleared before starting, so a start listener that ends up in Close does not stop the routine
  // it is running in.
  startWhenReady_ = RoutineHandle{};
  StartLevel();
}

void LevelManager::GoToNextLevelImmediate() {
  levelTracker_.SetLevel(LevelTracker::NextLevel(levelTracker_.Level()));
  // Disarms the pending advance, so one win cannot move the level on twice.
  shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToNextLevel(bool immediate) {
  if (immediate) {
    GoToNextLevelImmediate();
  } else {
    shouldCompleteLevelOnLevelComplete = true;
  }
}

void LevelManager::GoToPreviousLevelImmediate() {
  levelTracker_.SetLevel(levelTracker_.Level() - 1);
  shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToLevelImmediate(int level) {
  levelTracker_.SetLevel(level);
  shouldCompleteLevelOnLevelComplete = false;
}

}  // namespace lv
