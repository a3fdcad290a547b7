#include "game/gameplay/PikupClosePart.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace lv {

namespace {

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
  spinStart_ = static_cast<int64_t>(GetEngine().GetTime().FrameCount());
  StartRoutine(Spin());
}

void PikupClosePart::OnDisabled() {
  StopAllRoutines();
  if (PickUpReach* reach = GetEngine().FindService<PickUpReach>()) reach->Withdraw(*this);
}

void PikupClosePart::OnReach() {
  if (IsActiveAndEnabled()) StartRoutine(Spin());
}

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
  PickUpReach& reach = engine.Service<PickUpReach>();
  for (;;) {
    // Out of reach it waits unturned, and no longer runs: the reach hands it back, turned
    // to where it would be by then.
    if (!reach.InReach(Owner().Position())) {
      reach.File(*this);
      co_return;
    }
    Turn(static_cast<int>(static_cast<int64_t>(engine.GetTime().FrameCount()) - spinStart_ + 1));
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
  if (PickUpReach* reach = GetEngine().FindService<PickUpReach>()) reach->Withdraw(*this);
}

}  // namespace lv
