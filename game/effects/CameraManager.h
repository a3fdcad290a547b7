#pragma once
// CameraManager: holds the camera through which world positions are turned into screen
// positions (the text pop-ups use it).

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "game/core/SceneSingleton.h"

namespace lv {

class CameraManager : public SceneSingleton<CameraManager> {
 public:
  /// The scene's rendering camera used for world-to-screen conversions; authored.
  Ref<Camera> ActiveCamera;
};

}  // namespace lv
