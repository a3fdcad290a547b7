/*
 * Skin changes by index, by step or by level all end in ChangeSkin(SkinRef, float), which swaps
 * the active skin, starts a blend if there was a previous one and then raises OnActiveSkinChange.
 * The blend is a routine that raises OnLerpingSkinChange with a mixed skin at each step. On the
 * first frame the manager picks the skin for the current level and subscribes to level changes.
 */
#include "game/skins/SkinsManager.h"

#include "engine/core/Engine.h"
#include "game/level/LevelManager.h"

namespace lv {

void SkinsManager::SetSkins(std::vector<SkinRef> newSkins) {
  skins = std::move(newSkins);
  ChangeSkin(0);
}

void SkinsManager::ChangeSkin(SkinRef skin, float seconds) {
  SkinRef previous = std::move(activeSkin);
  activeSkin = std::move(skin);
  if (previous) {
    // An interrupted blend is abandoned; the new one starts from the old target.
    StopRoutine(skinLerpProcess);
    skinLerpProcess = {};
    // With no previous skin there is nothing to blend from, so listeners get only the active-skin
    // event.
    if (activeSkin) skinLerpProcess = StartRoutine(LerpSkin(std::move(previous), seconds));
  }
  OnActiveSkinChange.Raise(activeSkin.get());
}

void SkinsManager::ChangeSkin(int index) {
  if (skins.empty()) return;
  // With three skins, index -1 gives remainder -1, then 2 after adding the count; the last modulo
  // brings non-negative inputs back into range.
  const int count = static_cast<int>(skins.size());
  // A negative index would only come from a caller's mistake; wrap it into the cycle.
  selectedSkinIndex = ((index % count) + count) % count;
  ChangeSkin(skins[static_cast<size_t>(selectedSkinIndex)], lerpTime);
}

void SkinsManager::ChangeSkin(SkinChangeProcessType type) {
  if (skins.empty()) return;
  const int count = static_cast<int>(skins.size());
  switch (type) {
    case SkinChangeProcessType::Incremental:
      selectedSkinIndex += 1;
      ChangeSkin(selectedSkinIndex % count);
      break;
    case SkinChangeProcessType::Decremental:
      selectedSkinIndex -= 1;
      // Adding the count first lets a step back from index 0 land on the last skin: with three
      // skins, (3 - 1) % 3 is 2.
      ChangeSkin((count + selectedSkinIndex) % count);
      break;
    case SkinChangeProcessType::Random:
      ChangeSkin(GetEngine().GetRandom().Range(0, count));
      break;
  }
}

int SkinsManager::GetSkinIndexForLevel(int level) const {
  if (skins.empty()) return 0;
  const int count = static_cast<int>(skins.size());
  // With three levels per skin and four skins, levels 1 to 3 give 0, levels 4 to 6 give 1, and
  // level 13 wraps round to 0.
  const int run = (level - 1) / (levelsPerSkin < 1 ? 1 : levelsPerSkin);
  return ((run % count) + count) % count;
}

Skin* SkinsManager::GetSkinForLevel(int level) const {
  if (skins.empty()) return nullptr;
  return skins[static_cast<size_t>(GetSkinIndexForLevel(level))].get();
}

void SkinsManager::StepLerp(const Skin& previousSkin, float progress) {
  // The target is read afresh at each step.
  if (!activeSkin) return;
  lerpingSkin_ = Skin::Lerp(previousSkin, *activeSkin, progress);
  OnLerpingSkinChange.Raise(lerpingSkin_.get());
}

// The previous skin is taken by value so that the routine keeps it alive across frames after the
// manager has let go of it.
Routine SkinsManager::LerpSkin(SkinRef previousSkin, float seconds) {
  // Zero, negative and NaN durations all land here, which also keeps the division below from
  // dividing by zero.
  if (!(seconds > 0)) {
    StepLerp(*previousSkin, 1);
    co_return;
  }
  float progress = 0;
  StepLerp(*previousSkin, progress);
  while (true) {
    co_await NextFrame();
    progress += GetEngine().GetTime().DeltaTime() / seconds;
    StepLerp(*previousSkin, progress);
    if (progress >= 1) co_return;
  }
}

int SkinsManager::CurrentLevel() const {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->Level() : LevelTracker::DEFAULT_LEVEL;
}

void SkinsManager::FollowLevel() { ChangeSkin(GetSkinIndexForLevel(CurrentLevel())); }

void SkinsManager::OnFirstFrame() {
  if (skins.empty()) return;
  FollowLevel();
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->OnLevelChange.Subscribe(this, &SkinsManager::FollowLevel);
    followingLevel_ = true;
  }
}

void SkinsManager::OnDestroyed() {
  SceneSingleton::OnDestroyed();
  // Only a manager that subscribed has anything to undo; one that started with an empty cycle
  // never did.
  if (!followingLevel_) return;
  if (LevelManager* levels = LevelManager::Instance()) levels->OnLevelChange.Unsubscribe(this, &SkinsManager::FollowLevel);
  followingLevel_ = false;
}

}  // namespace lv
