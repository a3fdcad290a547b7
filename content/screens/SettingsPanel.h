#pragma once
// SettingsPanel: the player's settings over the game — sound, music and vibration
// switches and a button that closes it. Opened from the start screen it only shows; opened
// from play it holds the level paused until it closes.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"

namespace lv {

class SettingsPanel : public Component {
 public:
  // A switch is a button in the theme's colour; a shade over it shows it off.
  struct Switch {
    Ref<SceneObject> offShade;
    Ref<TextLabel> caption;
  };

  Ref<UIGroup> _group;
  Switch _sound, _music, _vibration;
  Ref<TextLabel> _closeCaption;
  /// Holds (true) or lets go of (false) the level in play; set by whoever owns the pause.
  std::function<void(bool)> holdLevel;

  /// Shows the panel over the start screen.
  void Open() { Show(false); }
  /// Shows the panel over a level in play and pauses it.
  void OpenPaused() { Show(true); }
  /// Hides the panel; a level it paused resumes.
  void Close();
  bool IsOpen() const;
  bool HoldsLevel() const { return holding_; }

  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  /// Writes the switches' state onto their captions and colours.
  void Refresh();

 private:
  void Show(bool pause);
  void Paint(Switch& item, const char* name, bool on);

  bool holding_ = false;
};

}  // namespace lv
