/*
 * Shows and hides the settings group, flips the player's switches and paints their state onto the
 * buttons. The switches themselves live in SettingsSwitches; the panel keeps only whether it is
 * holding the level, which ties a pausing Show to the Close that lets go.
 */
#include "content/screens/SettingsPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/sound/SettingsSwitches.h"

namespace lv {

void SettingsPanel::Show(bool pause) {
  if (!_group) return;
  _group->alpha = 1;
  _group->Owner().SetActive(true);
  if (_closeCaption) _closeCaption->text = pause ? "RESUME" : "CLOSE";
  Refresh();
  // Opening twice holds the level only once, and with no callback set nothing is marked as held.
  if (pause && !holding_ && holdLevel) {
    holding_ = true;
    holdLevel(true);
  }
}

bool SettingsPanel::IsOpen() const { return _group && _group->Owner().ActiveSelf(); }

void SettingsPanel::Close() {
  if (_group) _group->Owner().SetActive(false);
  if (!holding_) return;
  // Cleared before the callback runs, so a nested Close cannot let go twice.
  holding_ = false;
  if (holdLevel) holdLevel(false);
}

void SettingsPanel::ToggleSound() {
  if (SettingsSwitches* switches = SettingsSwitches::Instance()) switches->SetSound(!switches->Sound());
  Refresh();
}

void SettingsPanel::ToggleMusic() {
  if (SettingsSwitches* switches = SettingsSwitches::Instance()) switches->SetMusic(!switches->Music());
  Refresh();
}

void SettingsPanel::ToggleVibration() {
  if (SettingsSwitches* switches = SettingsSwitches::Instance()) switches->SetVibration(!switches->Vibration());
  Refresh();
}

void SettingsPanel::Paint(Switch& item, const char* name, bool on) {
  if (item.caption) item.caption->text = std::string(name) + (on ? "  ON" : "  OFF");
  if (item.offShade) item.offShade->SetActive(!on);
}

void SettingsPanel::Refresh() {
  const SettingsSwitches* switches = SettingsSwitches::Instance();
  // Without the switches the captions keep their last text.
  if (!switches) return;
  Paint(_sound, "SOUND", switches->Sound());
  Paint(_music, "MUSIC", switches->Music());
  Paint(_vibration, "VIBRATION", switches->Vibration());
}

}  // namespace lv
