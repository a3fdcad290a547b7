#pragma once
// Screens: the game's UI canvas — the touch panel under everything, the ready-to-play
// screen, the playing screen (level progress, score, veil bar), the win and lose result
// screens — wired into a UI state controller.

namespace lv {

class SceneObject;
class UIStateController;

/// Builds the canvas under `parent` and returns its state controller.
UIStateController& BuildScreens(SceneObject& parent);

}  // namespace lv
