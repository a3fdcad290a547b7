#include "game/gameplay/PikupClosePart.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"

namespace lv {

namespace {

// Beyond this distance from the camera a pick-up is a few pixels: it waits unturned and
// looks again now and then (game seconds), and turns to where it would be on its return.
constexpr float kSpinDistance = 60;
constexpr float kFarRecheck = 0.25f;

// The turn after `frames` frames at `perFrame` degrees a frame. The angles count from the
// frame count, never read back from the placement. The pick-ups of a level start together
// at one rate, so they turn in step: the last turn is kept for the next one asked for.
Quat SpinAfter(const Vec3& perFrame, int frames) {
  struct Last {
    Vec3 perFrame{0};
    int frames = 0;
    Quat spin{1, 0, 0, 0};
  };
  thread_local Last last;
  if (frames != last.frames || perFrame != last.perFrame) {
    Vec3 angles = perFrame * static_cast<float>(frames);
    angles = Vec3(std::fmod(angles.x, 360.0f), std::fmod(angles.y, 360.0f), std::fmod(angles.z, 360.0f));
    last = {perFrame, frames, math::FromEuler(angles)};
  }
  return last.spin;
}

}  // namespace

void PikupClosePart::OnEnabled() {
  if (resting_.empty()) {
    const auto keep = [this](const Ref<SceneObject>& model) {
      if (model && model->Parent() == &Owner()) {
        resting_.push_back({model, model->LocalPosition(), model->LocalRotation()});
      }
    };
    keep(_model);
    for (const auto& model : _models) keep(model);
  }
  StartRoutine(Spin());
}

void PikupClosePart::OnDisabled() { StopAllRoutines(); }

void PikupClosePart::Turn(int frames) {
  const Quat spin = SpinAfter(_rotatePerFrame, frames);
  for (const Resting& r : resting_) {
    if (SceneObject* model = r.model.Get()) {
      model->SetLocalPosition(spin * r.position);
      model->SetLocalRotation(spin * r.rotation);
    }
  }
}

Routine PikupClosePart::Spin() {
  Engine& engine = GetEngine();
  const int64_t start = static_cast<int64_t>(engine.GetTime().FrameCount());
  const CameraBrain* brain = nullptr;  // an engine's services stay while it lives
  for (;;) {
    if (!brain) brain = engine.FindService<CameraBrain>();
    const Camera* camera = brain ? brain->MainCamera() : nullptr;
    const Vec3 toCamera = camera ? camera->Owner().Position() - Owner().Position() : Vec3(0);
    if (glm::dot(toCamera, toCamera) > kSpinDistance * kSpinDistance) {
      co_await WaitSeconds(kFarRecheck);
      continue;
    }
    Turn(static_cast<int>(static_cast<int64_t>(engine.GetTime().FrameCount()) - start + 1));
    co_await NextFrame();
  }
}

void PikupClosePart::Disable() {
  if (_particle) _particle->Play();
  if (_contactShape) _contactShape->SetEnabled(false);
  if (_model) _model->SetActive(false);
  for (const auto& model : _models) {
    if (model) model->SetActive(false);
  }
  StopAllRoutines();
}

}  // namespace lv
