#pragma once
// SkinsSerializeManager: keeps the skins manager's skins in the preference store as one
// JSON text per skin, in two sets: the defaults (a snapshot of the authored skins) and the
// current, player-edited set. A stored text that cannot be read gives a default skin and
// an error naming its key; the other skins load as usual.

#include <string>

#include "engine/core/Json.h"
#include "game/core/SceneSingleton.h"
#include "game/skins/Skin.h"

namespace lv {

class PreferenceStore;

class SkinsSerializeManager : public SceneSingleton<SkinsSerializeManager> {
 public:
  static inline const std::string SKINS_COUNT_KEY = "SkinCount";
  static inline const std::string DEFAULT_KEY = "Default";

  /// Stores the manager's skins as the current set.
  void SaveCurrentSkins() { SerializeSkins(false); }
  /// Puts the stored default of skin `index` back in the manager's list.
  void ResetSkin(int index);
  /// Loads the default set into the manager and forgets the current set (not flushed).
  void ResetSkins();

  void SerializeSkins(bool isDefault);
  void SaveSkin(int index, const Skin& skin, bool isDefault);
  void LoadSkins(bool isDefault);
  SkinRef LoadSkin(int index, bool isDefault);
  void TryToLoadSkins(bool isDefault);
  void TryToLoadDefaultSkins() { TryToLoadSkins(true); }
  void TryToLoadCustomSkins() { TryToLoadSkins(false); }
  void TryToSerializeDefaultSkins();
  bool AreSkinsSet(bool isDefault) const { return GetSerializedSkinsCount(isDefault) != 0; }
  int GetSerializedSkinsCount(bool isDefault) const;
  void SetSerializedSkinsCount(int count, bool isDefault);

  static std::string GetSkinKey(int index, bool isDefault);
  static std::string GetSerializedSkinsCountKey(bool isDefault);

  /// The stored text of a skin: {"Colors":[{"SkinTag":{"name","id","skinTagType"},
  /// "Color":{"r","g","b","a"}}], "Gradients":[{"SkinTag", "Gradient"}], "Sprites":[{"SkinTag",
  /// "Sprite": {"name","size"} or null}]}.
  static std::string ToJsonText(const Skin& skin);
  /// Overwrites the skin's lists from a stored text. On any fault (not JSON, wrong types,
  /// cut short) it leaves the skin as it was and fills `error`, naming `source`.
  static bool FromJsonText(const std::string& text, const std::string& source, Skin& skin, std::string& error);

 private:
  PreferenceStore& Prefs() const;
};

}  // namespace lv
