#pragma once
// SkinsManager: owns the cycle of skins, keeps the one in force and announces every
// change. The active skin follows the level number (a run of `levelsPerSkin` levels
// shares one skin, and the skins repeat); a change blends from the old skin to the new
// one over `lerpTime` seconds, announcing each blended skin.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsTagManager.h"

namespace lv {

class SkinsManager : public SceneSingleton<SkinsManager> {
 public:
  enum class SkinChangeProcessType { Incremental = 0, Random = 1, Decremental = 2 };

  /// Raised after every change with the new active skin (which may be empty).
  Event<SkinsManager, Skin*> OnActiveSkinChange;
  /// Raised with every blended skin of a change.
  Event<SkinsManager, Skin*> OnLerpingSkinChange;

  Skin* ActiveSkin() const { return activeSkin.get(); }
  const SkinRef& ActiveSkinRef() const { return activeSkin; }
  /// The latest blended skin, or null before the first blend.
  Skin* LerpingSkin() const { return lerpingSkin_.get(); }
  float LerpTime() const { return lerpTime; }
  void SetLerpTime(float seconds) { lerpTime = seconds; }
  int LevelsPerSkin() const { return levelsPerSkin; }
  /// At least 1.
  void SetLevelsPerSkin(int levels) { levelsPerSkin = levels < 1 ? 1 : levels; }
  const std::shared_ptr<lv::SkinsTagManager>& SkinsTagManager() const { return skinsTagManager; }
  void SetSkinsTagManager(std::shared_ptr<lv::SkinsTagManager> registry) { skinsTagManager = std::move(registry); }
  int SelectedSkinIndex() const { return selectedSkinIndex; }

  const std::vector<SkinRef>& Skins() const { return skins; }
  /// Replaces the cycle, then makes its first skin active.
  void SetSkins(std::vector<SkinRef> newSkins);
  /// Replaces the cycle without changing the active skin (loading stored skins).
  void ReplaceSkins(std::vector<SkinRef> newSkins) { skins = std::move(newSkins); }
  /// Replaces one skin of the cycle; an index outside it is ignored.
  void ReplaceSkin(int index, SkinRef skin) {
    if (index >= 0 && index < static_cast<int>(skins.size())) skins[static_cast<size_t>(index)] = std::move(skin);
  }
  /// The authored active skin, in force before the first change (no announcement).
  void SetActiveSkin(SkinRef skin) { activeSkin = std::move(skin); }

  /// Makes `skin` active, blending to it from the previous active skin over `seconds`.
  void ChangeSkin(SkinRef skin, float seconds);
  void ChangeSkin(SkinRef skin) { ChangeSkin(std::move(skin), lerpTime); }
  /// The skin at `index` modulo the count; nothing with an empty cycle.
  void ChangeSkin(int index);
  /// Steps forwards, backwards or at random through the cycle.
  void ChangeSkin(SkinChangeProcessType skinChangeProcessType);

  /// ((level - 1) / levelsPerSkin) modulo the count; 0 with an empty cycle.
  int GetSkinIndexForLevel(int level) const;
  /// The skin for the level, or null with an empty cycle.
  Skin* GetSkinForLevel(int level) const;

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  Routine LerpSkin(SkinRef previousSkin, float seconds);
  void StepLerp(const Skin& previousSkin, float progress);
  void FollowLevel();
  int CurrentLevel() const;

  SkinRef activeSkin;
  int selectedSkinIndex = 0;
  std::vector<SkinRef> skins;
  float lerpTime = 0.5f;
  SkinRef lerpingSkin_;
  RoutineHandle skinLerpProcess;
  int levelsPerSkin = 1;
  std::shared_ptr<lv::SkinsTagManager> skinsTagManager;
  bool followingLevel_ = false;
};

}  // namespace lv
