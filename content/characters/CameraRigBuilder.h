#pragma once
// CameraRigBuilder: builds the game camera that follows the bride (a virtual camera with a
// third-person follow body, driven by CamerasBehaviour) and, when asked, the rendering
// camera that the virtual cameras drive.

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "game/gameplay/CamerasBehaviour.h"

namespace lv {

struct CameraRig {
  Camera* camera = nullptr;  ///< null unless asked for
  VirtualCamera* gameCamera = nullptr;
  CamerasBehaviour* cameras = nullptr;
};

CameraRig BuildCameraRig(Engine& engine, SceneObject* parent, bool withRenderingCamera);

}  // namespace lv
