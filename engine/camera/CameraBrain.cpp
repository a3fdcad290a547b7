/*
 * Keeps the lists of enabled cameras and virtual cameras and, at each camera stage, poses the
 * first camera from the chosen virtual camera. Update works in a fixed order: take off the last
 * shake, choose the driver, set the pose or blend towards it, then add the new shake. The shake is
 * remembered with the camera it moved, so that both Update and RemoveCamera can undo it.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"

namespace lv {

namespace {

const ImpulseSignalRef& DefaultSignal() {
  static const ImpulseSignalRef signal = std::make_shared<const ImpulseSignal>();
  return signal;
}

}  // namespace

// engine_ is declared before stage_, so it is already bound when the subscription uses it.
CameraBrain::CameraBrain(Engine& engine) : engine_(engine), stage_(engine_.CameraStage.Subscribe(this, &CameraBrain::Update)) {
  // Room for the shakes that overlap (a cut shakes, and so may a landing), so that the
  // first shake of a run does not grow the list mid-frame.
  impulses_.reserve(kReservedImpulses);
}

Camera* CameraBrain::MainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

VirtualCamera* CameraBrain::ChooseLiveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : virtualCameras_) {
    // With priorities 10, 10 and 5 and activation orders 1, 3 and 4, the second wins: the order
    // counts only between equal priorities.
    if (!best || camera->Priority() > best->Priority() ||
        (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder())) {
      best = camera;
    }
  }
  return best;
}

void CameraBrain::AddImpulse(ImpulseSignalRef signal, const Vec3& velocity) {
  // Start times are in real time, as is the clock Update reads, so a shake's length does not
  // depend on DeltaTime.
  impulses_.push_back({signal ? std::move(signal) : DefaultSignal(), velocity, engine_.GetTime().RealTime()});
}

void CameraBrain::Update() {
  // Last frame's shake comes off first, so that shakes never pile up in the placement.
  if (offsetCamera_) offsetCamera_->Owner().Translate(-appliedOffset_);
  appliedOffset_ = Vec3(0);
  offsetCamera_ = nullptr;

  Camera* main = MainCamera();
  const float deltaTime = engine_.GetTime().DeltaTime();
  VirtualCamera* chosen = ChooseLiveCamera();
  if (chosen != live_) {
    // Zero for both means no blend, so the change is a cut unless the block below starts one.
    blendElapsed_ = 0;
    blendDuration_ = 0;
    if (main && chosen && driven_ && BlendTime > 0) {
      // The shake is already off, so the blend starts from the plain pose. A change in mid-blend
      // starts from the pose reached so far.
      blendFromPosition_ = main->Owner().Position();
      blendFromRotation_ = main->Owner().Rotation();
      blendFromFov_ = main->FieldOfView();
      blendDuration_ = BlendTime;
    }
    if (chosen) {
      if (ThirdPersonFollow* body = chosen->Body()) body->ResetDamping();
    }
    live_ = chosen;
    if (!chosen) driven_ = false;
  }

  if (live_ && main) {
    Vec3 position;
    Quat rotation;
    live_->UpdatePose(deltaTime, position, rotation);
    float fov = live_->FieldOfView();
    if (IsBlending()) {
      // Stopping at the duration makes the last step land on u = 1, after which IsBlending is
      // false. At a quarter of the time t is 0.0625 * 2.5, about 0.16. The target pose is computed
      // anew each frame, so it may move meanwhile.
      blendElapsed_ = std::min(blendElapsed_ + deltaTime, blendDuration_);
      const float u = blendElapsed_ / blendDuration_;
      const float t = u * u * (3.0f - 2.0f * u);  // eases in and out
      position = glm::mix(blendFromPosition_, position, t);
      rotation = glm::slerp(blendFromRotation_, rotation, t);
      fov = blendFromFov_ + (fov - blendFromFov_) * t;
    }
    main->Owner().SetPositionAndRotation(position, rotation);
    main->SetFieldOfView(fov);
    driven_ = true;
  }

  const double now = engine_.GetTime().RealTime();
  // Ended shakes go even when there is no main camera to move.
  std::erase_if(impulses_,
                [now](const Impulse& impulse) { return now - impulse.startTime > impulse.signal->duration; });
  if (!main || impulses_.empty()) return;
  Vec3 offset(0);
  for (const Impulse& impulse : impulses_) {
    offset += impulse.signal->Evaluate(static_cast<float>(now - impulse.startTime), impulse.velocity);
  }
  // This must follow SetPositionAndRotation, which would overwrite the offset.
  main->Owner().Translate(offset);
  appliedOffset_ = offset;
  offsetCamera_ = main;
}

void CameraBrain::AddCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraBrain::RemoveCamera(Camera& camera) {
  // The shake is taken off while the camera is still known, and the pointer is dropped so that the
  // next Update does not use it.
  if (offsetCamera_ == &camera) {
    camera.Owner().Translate(-appliedOffset_);
    offsetCamera_ = nullptr;
    appliedOffset_ = Vec3(0);
  }
  std::erase(cameras_, &camera);
}

void CameraBrain::AddVirtualCamera(VirtualCamera& camera) {
  // Adding a camera that is already listed still renews its activation, so it wins ties from then
  // on.
  camera.activation_ = NextActivation();
  if (std::find(virtualCameras_.begin(), virtualCameras_.end(), &camera) == virtualCameras_.end()) {
    virtualCameras_.push_back(&camera);
  }
}

void CameraBrain::RemoveVirtualCamera(VirtualCamera& camera) {
  std::erase(virtualCameras_, &camera);
  // The next update picks a successor and blends to it from where the camera stands.
  if (live_ == &camera) live_ = nullptr;
}

}  // namespace lv
