#include "game/sound/SettingsSwitches.h"

#include "engine/audio/Audio.h"
#include "engine/core/PreferenceStore.h"
#include "game/effects/HapticManager.h"

namespace lv {

// Every switch starts on; any stored number but 0 reads as on, so a damaged value errs on
// the side the player would notice and can switch off again.
bool SettingsSwitches::Read(const std::string& key) const { return GetEngine().Prefs().GetInt(key, 1) != 0; }

void SettingsSwitches::Write(const std::string& key, bool on) {
  GetEngine().Prefs().SetInt(key, on ? 1 : 0);
  Apply();
}

void SettingsSwitches::Apply() {
  Audio& audio = Audio::Of(GetEngine());
  audio.SetEffectsEnabled(Sound());
  audio.SetMusicEnabled(Music());
  if (HapticManager* haptics = HapticManager::Instance()) {
    if (Vibration()) {
      haptics->UnMute();
    } else {
      haptics->Mute();
    }
  }
}

void SettingsSwitches::OnEnabled() { Apply(); }

void SettingsSwitches::OnFirstFrame() { Apply(); }

}  // namespace lv
