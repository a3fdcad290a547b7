#pragma once
// SettingsScreen: lays out the settings panel over the whole canvas, the gear button that
// opens it from the start screen and the pause button that opens it during play.

namespace lv {

class SceneObject;
class SettingsPanel;
class UIButton;

/// The panel, hidden, as the last (top-most) child of `canvas`.
SettingsPanel& BuildSettingsPanel(SceneObject& canvas);
/// A gear in the top-right corner of `screen` that opens `panel`.
UIButton& AddSettingsButton(SceneObject& screen, SettingsPanel& panel);
/// A pause sign in the top-left corner of `screen` that opens `panel` and pauses the level.
UIButton& AddPauseButton(SceneObject& screen, SettingsPanel& panel);

}  // namespace lv
