#pragma once
// Screens: the game's UI canvas — the touch panel under everything, the ready-to-play
// screen, the playing screen (level progress, score, veil bar), the win and lose result
// screens — wired into a UI state controller.

namespace lv {

class SceneObject;
class SettingsPanel;
class UIRect;
class UIStateController;

struct Screens {
  UIStateController* controller = nullptr;
  UIRect* popUps = nullptr;        ///< where text pop-ups and reward entities appear
  UIRect* rewardTarget = nullptr;  ///< where rewards fly to (the score)
  SettingsPanel* settings = nullptr;  ///< opened by the gear and the pause button
};

/// Builds the canvas under `parent`.
Screens BuildScreens(SceneObject& parent);

}  // namespace lv
