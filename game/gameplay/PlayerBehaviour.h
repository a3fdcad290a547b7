#pragma once
// PlayerBehaviour: the bride. While the level runs she follows the target point, stands on
// the ground under her and turns towards the target's heading; ramps tagged "Fly" launch a
// spinning glide, holes tagged "Hole" turn her into a falling ragdoll and lose the level,
// pick-ups grow her veil and the score, and the finish starts the win sequence. Her
// progress is the road run over the road to the finish gate.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/GameSettings.h"

namespace lv {

class LevelBehaviour;
class CuttingController;
class PlayerTargetBehaviour;
class CamerasBehaviour;
class RagdollBehaviour;
class PikupClosePart;
class ContactShape;

class PlayerBehaviour : public Component {
 public:
  static constexpr float kGroundProbeHeight = 1;     // units above her feet
  static constexpr float kGroundProbeDistance = 10;  // units down
  static constexpr float kTurnRate = 10;             // share of the turn per second
  static constexpr float kFinishDuration = 1;        // seconds of the walk and turn
  static constexpr float kLandingTurnDuration = 1;   // seconds
  static constexpr float kCameraHandOverDelay = 0.5f;
  static constexpr float kKnockAside = 3.2f;         // units a block she runs into is knocked sideways
  static constexpr float kKnockDuration = 0.45f;
  static inline const std::string kObstacleTag = "Obstacle";
  static inline const std::string kObstacleModel = "Model";  // the child that draws a block

  Ref<LevelBehaviour> _levelBehaviour;
  Ref<CuttingController> _cuttingController;
  Ref<Animator> _animator;
  Ref<PlayerTargetBehaviour> _playerTargetBehaviour;
  Ref<CamerasBehaviour> _camerasBehaviour;
  Ref<RagdollBehaviour> _ragdoll;

  bool InGame() const { return _inGame; }
  bool IsFlying() const { return _flyRoutine.Valid(); }
  float TargetY() const { return _targetY; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnTriggerContact(const Contact& contact) override;
  void OnCollisionContact(const Contact& contact) override;

 private:
  void Initialise();
  void OnLevelStart();
  void OnLevelWin();
  void ProbeGround();
  void ReportProgress();
  void PickUp(PikupClosePart& pickUp);
  void Hit(SceneObject& obstacle, ContactShape* shape);
  void OnVeilLengthChanged(int length);
  void SetVeilLoose(bool loose);
  void WinSequence();
  Routine FlyRoutine();
  Routine SpinRoutine();
  Routine FallRoutine(Vec3 holePosition);

  const GameSettings* _settings = nullptr;
  int _animatorRunHash = Animator::StringToHash("Run");
  int _animatorWinHash = Animator::StringToHash("Win");
  int _animatorFlyHash = Animator::StringToHash("Fly");
  RoutineHandle _flyRoutine;
  bool _inGame = false;
  float _flyTimer = 0;
  float _targetY = 0;
  float _startFlyY = 0;
  float _progress = 0;  // the most of the road run so far, 0..1
  bool subscribed_ = false;
  bool _veilSubscribed = false;
  int _visibleSegments = 0;  // of the veil, to tell a cut from a growth
};

}  // namespace lv
