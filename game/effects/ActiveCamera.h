#pragma once
// The rendering camera through which effects turn world points into screen points.

namespace lv {

class Camera;
class Engine;

/// The camera manager's active camera; the main camera when none is authored; or null.
Camera* ActiveCamera(Engine& engine);

}  // namespace lv
