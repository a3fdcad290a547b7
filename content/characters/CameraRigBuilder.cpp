/*
 * Builds a level's cameras under one parent: an optional rendering camera, a third-person game
 * camera and a flight camera, with a CamerasBehaviour that refers to the last two. No target is
 * set here, so the rig has to exist before BuildBride, which takes the CamerasBehaviour and makes
 * the bride the game camera's follow and look-at target.
 */
#include "content/characters/CameraRigBuilder.h"

#include "content/characters/CharacterKit.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "game/gameplay/FlightCamera.h"

namespace lv {

CameraRig BuildCameraRig(Engine& engine, SceneObject* parent, bool withRenderingCamera) {
  Engine::ConstructionScope scope(engine);
  CameraRig rig;
  // Only the rendering camera is optional; without it both virtual cameras are still built and
  // wired.
  if (withRenderingCamera) {
    SceneObject& cameraObject = kit::NewObject(engine, parent, "MainCamera");
    cameraObject.SetPosition(Vec3(0, 4, -6));
    rig.camera = &cameraObject.AddComponent<Camera>();
  }
  SceneObject& gameObject = kit::NewObject(engine, parent, "GameCamera");
  ThirdPersonFollow& follow = gameObject.AddComponent<ThirdPersonFollow>();
  follow.ShoulderOffset = Vec3(0, 1.5f, 3);
  follow.CameraDistance = 12;
  follow.VerticalArmLength = 1;
  rig.gameCamera = &gameObject.AddComponent<VirtualCamera>();
  rig.gameCamera->SetPriority(10);

  SceneObject& flightObject = kit::NewObject(engine, parent, "FlightCamera");
  VirtualCamera& flightCamera = flightObject.AddComponent<VirtualCamera>();
  flightCamera.SetPriority(FlightCamera::kRestingPriority);
  FlightCamera& flight = flightObject.AddComponent<FlightCamera>();
  flight._camera = &flightCamera;

  SceneObject& camerasObject = kit::NewObject(engine, parent, "Cameras");
  rig.cameras = &camerasObject.AddComponent<CamerasBehaviour>();
  rig.cameras->_gameCamera = rig.gameCamera;
  rig.cameras->_flightCamera = &flight;
  return rig;
}

}  // namespace lv
