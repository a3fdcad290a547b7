#include "game/effects/ActiveCamera.h"

#include "engine/camera/Camera.h"
#include "game/effects/CameraManager.h"

namespace lv {

Camera* ActiveCamera(Engine& engine) {
  if (CameraManager* manager = CameraManager::Instance()) {
    if (manager->ActiveCamera) return manager->ActiveCamera.Get();
  }
  // Scenes without an authored camera manager still project through the main camera.
  return Camera::Main(engine);
}

}  // namespace lv
