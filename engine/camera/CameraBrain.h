#pragma once
// CameraBrain: the engine service that ties cameras together. It knows the enabled
// rendering cameras and virtual cameras, and once a frame (Engine::CameraStage, after the
// after-frame hooks, so that targets moved late in the frame are followed in that frame)
// lets the highest-priority live virtual camera drive the main camera, blending on a
// change of driver, then adds the running camera impulses. The first driver, and any
// driver after none, cuts in without a blend.

#include <vector>

#include "engine/camera/ImpulseSignal.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace lv {

class Camera;
class VirtualCamera;

class CameraBrain : public EngineService {
 public:
  explicit CameraBrain(Engine& engine);

  /// Seconds of the smooth blend when the driving virtual camera changes; 0 cuts.
  float BlendTime = 1.0f;

  /// The camera driven: the first enabled camera (in enabling order), or null.
  Camera* MainCamera() const;
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  /// The virtual camera driving the main camera since the last update, or null.
  VirtualCamera* LiveCamera() const { return live_; }
  /// The live virtual camera that should drive now (highest priority, latest enabled on a tie).
  VirtualCamera* ChooseLiveCamera() const;
  bool IsBlending() const { return blendElapsed_ < blendDuration_; }

  /// Starts a shake of `signal` (null: a default bump) with `velocity`.
  void AddImpulse(ImpulseSignalRef signal, const Vec3& velocity);
  int ActiveImpulseCount() const { return static_cast<int>(impulses_.size()); }
  /// The shake displacement applied at the last update.
  const Vec3& ImpulseOffset() const { return appliedOffset_; }

  /// Runs one update now (the frame does it on its own).
  void Update();

 private:
  friend class Camera;
  friend class VirtualCamera;

  struct Impulse {
    ImpulseSignalRef signal;
    Vec3 velocity;
    double startTime;
  };

  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddVirtualCamera(VirtualCamera& camera);
  void RemoveVirtualCamera(VirtualCamera& camera);
  uint64_t NextActivation() { return ++activations_; }

  Engine& engine_;
  Subscription stage_;
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  static constexpr size_t kReservedImpulses = 8;
  std::vector<Impulse> impulses_;
  VirtualCamera* live_ = nullptr;
  Vec3 blendFromPosition_{0};
  Quat blendFromRotation_{1, 0, 0, 0};
  float blendFromFov_ = 60.0f;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  Vec3 appliedOffset_{0};
  Camera* offsetCamera_ = nullptr;  // the camera the offset was added to
  uint64_t activations_ = 0;
  bool driven_ = false;             // a virtual camera has driven the main camera since the last cut
};

}  // namespace lv
