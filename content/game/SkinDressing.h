#pragma once
// SkinDressing: gives the scenes built in code their places in the colour themes. The
// builders draw in flat colours; dressing walks what they built and hands each renderer,
// camera and UI graphic the skin slot it belongs to, so every level follows its theme.

namespace lv {

class SceneObject;

/// The road, kerbs, pick-ups, obstacles, ramps, veil, bride and groom under `root`.
void DressLevel(SceneObject& root);
/// The camera background, the UI's buttons, bars, result scrim and labels (text colour
/// and outline) under `root`.
void DressMain(SceneObject& root);

}  // namespace lv
