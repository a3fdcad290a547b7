/*
 * Turns game events into calls on the engine's audio. Enabling subscribes to the play moments, the
 * level manager and the buttons, and starts the music loop that fits the current state; disabling
 * undoes the subscriptions. Most handlers just play one effect through Play, while pick-ups and
 * count ticks also keep a time stamp, the first to raise the pitch of a run and the second to
 * limit the rate. Level state changes choose between the loops and the jingles.
 */
#include "game/sound/SoundDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayMoments.h"
#include "game/sound/GameSounds.h"

namespace lv {

namespace {

// Repeated effects wander a little in pitch so that a row of them does not sound stamped.
constexpr float kPitchVariation = 0.04f;
constexpr float kJingleMusicFade = 0.3f;  // seconds

// Won and Lost count as menu states, Paused does not: a paused level keeps its play music and
// stays silent for count ticks.
bool MenuState(LevelStateType state) { return state != LevelStateType::Playing && state != LevelStateType::Paused; }

}  // namespace

void SoundDirector::OnEnabled() {
  Listen(true);
  if (_buttonsRoot) ListenToButtons(*_buttonsRoot);
  // The state events only tell of later changes, so the loop for the present state is started
  // here.
  if (LevelManager* level = LevelManager::Instance())
    Audio::Of(GetEngine()).PlayMusic(MenuState(level->LevelState()) ? sounds::kMusicMenu : sounds::kMusicPlay, musicFade);
}

void SoundDirector::OnDisabled() {
  Listen(false);
  // A Ref can be empty by now if its button is gone. Clearing the list lets ListenToButtons
  // subscribe the same buttons again on the next enabling, which covers those under _buttonsRoot
  // only.
  for (const Ref<UIButton>& button : buttons_)
    if (button) button->OnClick.Unsubscribe(this, &SoundDirector::OnButtonClick);
  buttons_.clear();
}

void SoundDirector::Listen(bool on) {
  PlayMoments& moments = PlayMoments::Of(GetEngine());
  // One table for both directions keeps the subscriptions and their removal in step.
  const auto bind = [&](auto& event, auto handler) {
    if (on) {
      event.Subscribe(this, handler);
    } else {
      event.Unsubscribe(this, handler);
    }
  };
  bind(moments.OnPickUp, &SoundDirector::OnPickUp);
  bind(moments.OnObstacleHit, &SoundDirector::OnObstacleHit);
  bind(moments.OnVeilCut, &SoundDirector::OnVeilCut);
  bind(moments.OnFlyStart, &SoundDirector::OnFlyStart);
  bind(moments.OnLanding, &SoundDirector::OnLanding);
  bind(moments.OnFall, &SoundDirector::OnFall);
  bind(moments.OnFinishReached, &SoundDirector::OnFinishReached);
  bind(moments.OnGroomReaction, &SoundDirector::OnGroomReaction);
  bind(moments.OnCountStep, &SoundDirector::OnCountStep);
  // The flag records whether the level events are bound, and it changes only when a level manager
  // is present. Disabling after an enabling that found no manager therefore stops here, with
  // nothing to unbind.
  if (on == levelSubscribed_) return;
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  levelSubscribed_ = on;
  bind(level->OnLevelStateChanged, &SoundDirector::OnLevelStateChanged);
  bind(level->OnLevelPause, &SoundDirector::OnLevelPause);
  bind(level->OnLevelResume, &SoundDirector::OnLevelResume);
}

void SoundDirector::ListenToButtons(SceneObject& root) {
  for (UIButton* button : root.GetComponentsInChildren<UIButton>(true)) {
    // Calling this again for the same or an overlapping root must not subscribe a button twice, or
    // one click would tap twice.
    const bool heard = std::any_of(buttons_.begin(), buttons_.end(), [button](const Ref<UIButton>& b) { return b == button; });
    if (heard) continue;
    button->OnClick.Subscribe(this, &SoundDirector::OnButtonClick);
    buttons_.emplace_back(button);
  }
}

void SoundDirector::Play(const std::string& name, float pitch) {
  Audio::Of(GetEngine()).PlaySound(name, {.pitch = pitch, .pitchVariation = kPitchVariation});
}

// Only computes the step and stores nothing, so NextPickUpPitch can be asked at any time without
// advancing the run. A gap longer than the window gives step 0.
int SoundDirector::PickUpRunStep() const {
  const double now = GetEngine().GetTime().GameTime();
  return now - lastPickUp_ <= pickUpRunWindow ? std::min(pickUpStep_ + 1, pickUpMaxSteps) : 0;
}

// Twelve semitones double the pitch: with one semitone per step, step 0 gives 1, step 1 about
// 1.059 and step 12 gives 2.
float SoundDirector::NextPickUpPitch() const { return std::exp2(PickUpRunStep() * pickUpSemitonesPerStep / 12); }

void SoundDirector::OnPickUp(int) {
  // The order of these three lines matters. The pitch and the new step are both worked out from
  // the previous pick-up's step and time. Storing the step first would put the pitch one step too
  // high, and storing the time first would make the gap 0, so a run would never end.
  const float pitch = NextPickUpPitch();
  pickUpStep_ = PickUpRunStep();
  lastPickUp_ = GetEngine().GetTime().GameTime();
  // The run's rise carries the melody; no random wander on top of it.
  Audio::Of(GetEngine()).PlaySound(sounds::kPickUp, {.pitch = pitch});
}

void SoundDirector::OnObstacleHit() { Play(sounds::kObstacleThud); }
void SoundDirector::OnVeilCut() { Play(sounds::kVeilCut); }
void SoundDirector::OnFlyStart() { Play(sounds::kRampLaunch); }
void SoundDirector::OnLanding() { Play(sounds::kLanding); }
void SoundDirector::OnFall() { Play(sounds::kFall); }
void SoundDirector::OnFinishReached() { Play(sounds::kFinishArch); }
void SoundDirector::OnGroomReaction(bool happy) { Play(happy ? sounds::kGroomHappy : sounds::kGroomSad); }

void SoundDirector::OnCountStep(int) {
  // Counting during play is the score keeping up with pick-ups, which have their own sound.
  LevelManager* level = LevelManager::Instance();
  if (level && !MenuState(level->LevelState())) return;
  const double now = GetEngine().GetTime().RealTime();
  // Steps that come too soon are dropped, not queued: with an interval of 0.06, steps at 0, 0.03
  // and 0.07 seconds tick at 0 and 0.07.
  if (now - lastTick_ < countTickInterval) return;
  lastTick_ = now;
  Play(sounds::kScoreTick);
}

void SoundDirector::OnLevelStateChanged(LevelStateType state) {
  Audio& audio = Audio::Of(GetEngine());
  switch (state) {
    case LevelStateType::Playing:
      audio.PlayMusic(sounds::kMusicPlay, musicFade);
      break;
    case LevelStateType::NotPlaying:
      audio.PlayMusic(sounds::kMusicMenu, musicFade);
      break;
    case LevelStateType::Won:
    case LevelStateType::Lost:
      // The jingle has the stage to itself; the menu music comes back with the next level.
      audio.StopMusic(kJingleMusicFade);
      audio.PlaySound(state == LevelStateType::Won ? sounds::kWinJingle : sounds::kLoseJingle);
      break;
    case LevelStateType::Paused:
      break;  // the pause holds the music where it is
  }
}

void SoundDirector::OnLevelPause() { Audio::Of(GetEngine()).SetGamePaused(true); }

void SoundDirector::OnLevelResume() { Audio::Of(GetEngine()).SetGamePaused(false); }

void SoundDirector::OnButtonClick() { Play(sounds::kUiTap); }

}  // namespace lv
