#pragma once
// The rendering camera through which effects turn world points into screen points.

namespace lv {

class Camera;
class Engine;

/// The scene's active camera, or null when there is none.
Camera* ActiveCamera(Engine& engine);

}  // namespace lv
