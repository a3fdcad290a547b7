#pragma once
// StartApron: a stretch of road surface behind the start of a level, so the camera behind
// the bride sees road under her before she runs, not sky. It is only seen, never stood on.

namespace lv {

class SceneObject;
class Spline;

/// Lays the apron under `parent`, `width` across, behind the start of `firstRoad`.
void AddStartApron(SceneObject& parent, const Spline& firstRoad, float width);

}  // namespace lv
