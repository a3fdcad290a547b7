#include "game/effects/ActiveCamera.h"

#include "engine/camera/Camera.h"

namespace lv {

Camera* ActiveCamera(Engine& engine) { return Camera::Main(engine); }

}  // namespace lv
