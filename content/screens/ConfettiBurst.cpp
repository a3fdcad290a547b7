/*
 * Places its object in front of the main camera on the first frame, starts the emitters beneath it
 * and destroys the object once its lifetime has passed.
 */
#include "content/screens/ConfettiBurst.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace lv {

void ConfettiBurst::OnFirstFrame() {
  // Without a main camera the burst plays wherever it was made.
  if (Camera* camera = Camera::Main(GetEngine())) {
    const SceneObject& eye = camera->Owner();
    const Vec3 forward = eye.Rotation() * Vec3(0, 0, 1);
    Owner().SetPosition(eye.Position() + forward * ahead - Vec3(0, below, 0));
  }
  for (ParticleSystem* emitter : Owner().GetComponentsInChildren<ParticleSystem>()) emitter->Play();
}

void ConfettiBurst::OnFrame() {
  age_ += GetEngine().GetTime().DeltaTime();
  if (age_ >= lifetime) GetEngine().Destroy(Owner());
}

}  // namespace lv
