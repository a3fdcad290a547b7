#pragma once
// SettingsSwitches: the player's sound, music and vibration switches. Each is kept in the
// preference store under its own key, so it survives a relaunch, and takes effect at once:
// sound and music on the engine's audio desk, vibration on the haptic manager.

#include <string>

#include "game/core/SceneSingleton.h"

namespace lv {

class SettingsSwitches : public SceneSingleton<SettingsSwitches> {
 public:
  static inline const std::string kSoundKey = "SoundOn";
  static inline const std::string kMusicKey = "MusicOn";
  static inline const std::string kVibrationKey = "VibrationOn";

  bool Sound() const { return Read(kSoundKey); }
  bool Music() const { return Read(kMusicKey); }
  bool Vibration() const { return Read(kVibrationKey); }
  void SetSound(bool on) { Write(kSoundKey, on); }
  void SetMusic(bool on) { Write(kMusicKey, on); }
  void SetVibration(bool on) { Write(kVibrationKey, on); }

  /// Puts the stored switches into effect (done when enabled and on the first frame, when
  /// every manager is up).
  void Apply();

  void OnEnabled() override;
  void OnFirstFrame() override;

 private:
  bool Read(const std::string& key) const;
  void Write(const std::string& key, bool on);
};

}  // namespace lv
