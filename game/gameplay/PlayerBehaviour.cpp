/*
 * Moves the bride and answers what she touches. OnFrame takes x and z from the target point and
 * the height from a ground probe, but only while _inGame is set: OnLevelStart sets it, and
 * WinSequence and FallRoutine clear it when they take over. During a flight OnFrame still places
 * her, now gliding, while the flight's routines turn her; _flyRoutine is the switch between the
 * two modes. Changes to the veil arrive through the cutting controller's event, which Initialise
 * subscribes to and OnDisabled releases.
 */
#include "game/gameplay/PlayerBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/ContactShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HapticManager.h"
#include "game/gameplay/CamerasBehaviour.h"
#include "game/gameplay/CuttingController.h"
#include "game/gameplay/FlightCamera.h"
#include "game/gameplay/VeilTrail.h"
#include "game/gameplay/GameplaySettings.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/gameplay/PikupClosePart.h"
#include "game/gameplay/PlayerTargetBehaviour.h"
#include "game/gameplay/RagdollBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayMoments.h"
#include "game/level/ScoreManager.h"

namespace lv {

namespace {

void Haptic(HapticTypes type) {
  if (HapticManager* haptics = HapticManager::Instance()) haptics->Vibrate(type);
}

void Shake(EffectsManager::ImpulseType type) {
  if (EffectsManager* effects = EffectsManager::Instance()) effects->ShakeCamera(type);
}

void ClearTargets(VirtualCamera* camera) {
  if (!camera) return;
  camera->SetFollow(nullptr);
  camera->SetLookAt(nullptr);
}

// Normalised linear blend, taking the short way round.
Quat Nlerp(const Quat& from, Quat to, float t) {
  // A quaternion and its negative are the same rotation. With a negative dot product the blend
  // would take the long way, and near -1 its length could shrink towards zero before the
  // normalise.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void PlayerBehaviour::OnEnabled() {
  Initialise();
  if (LevelManager* level = LevelManager::Instance()) {
    level->OnLevelStart.Subscribe(this, &PlayerBehaviour::OnLevelStart);
    level->OnLevelWin.Subscribe(this, &PlayerBehaviour::OnLevelWin);
    subscribed_ = true;
  }
}

void PlayerBehaviour::OnDisabled() {
  if (_veilSubscribed && _cuttingController)
    _cuttingController->OnBridalVeilLenghtChanged.Unsubscribe(this, &PlayerBehaviour::OnVeilLengthChanged);
  _veilSubscribed = false;
  // The flag records that OnEnabled found a level manager, so a component that never subscribed
  // does not try to unsubscribe.
  if (!subscribed_) return;
  subscribed_ = false;
  if (LevelManager* level = LevelManager::Instance()) {
    level->OnLevelStart.Unsubscribe(this, &PlayerBehaviour::OnLevelStart);
    level->OnLevelWin.Unsubscribe(this, &PlayerBehaviour::OnLevelWin);
  }
}

void PlayerBehaviour::Initialise() {
  if (_playerTargetBehaviour) _playerTargetBehaviour->Init(_levelBehaviour.Get());
  _settings = &FetchGameSettings();
  _targetY = Owner().Position().y;
  if (_camerasBehaviour && _cuttingController) _camerasBehaviour->Init(*_cuttingController);
  if (_cuttingController) {
    _cuttingController->OnBridalVeilLenghtChanged.Subscribe(this, &PlayerBehaviour::OnVeilLengthChanged);
    _veilSubscribed = true;
  }
}

void PlayerBehaviour::OnLevelStart() {
  if (_playerTargetBehaviour) _playerTargetBehaviour->ChangeSpeed(_settings->MaxSpeed);
  if (_animator) _animator->SetTrigger(_animatorRunHash);
  _inGame = true;
  // Made and dropped unstarted, so that a frame of the flight's size waits in the routine
  // frames' free list and the first ramp of a session allocates nothing in its frame.
  { const Routine flight = FlyRoutine(); }
}

void PlayerBehaviour::OnLevelWin() {
  if (_playerTargetBehaviour) _playerTargetBehaviour->ChangeSpeed(0);
}

void PlayerBehaviour::ProbeGround() {
  RaycastHit hit;
  const Vec3 origin = Owner().Position() + Vec3(0, kGroundProbeHeight, 0);
  // The ray starts 1 unit above her and is 10 long, so it finds ground down to 9 units below her
  // feet. On a miss _targetY keeps its last value, and she crosses a gap at the height she had.
  if (GetEngine().Service<PhysicsWorld>().Raycast(origin, Vec3(0, -1, 0), hit, kGroundProbeDistance,
                                                  _settings->GroundLayer)) {
    _targetY = hit.point.y;
  }
}

void PlayerBehaviour::OnFrame() {
  if (!_inGame || !_playerTargetBehaviour || !_playerTargetBehaviour->TargetPoint()) return;
  ProbeGround();
  SceneObject& target = *_playerTargetBehaviour->TargetPoint();
  const Vec3 targetPosition = target.Position();
  const float dt = GetEngine().GetTime().DeltaTime();
  if (_flyRoutine.Valid()) {
    _flyTimer += dt;
    // The end of the glide is probed anew each frame, so it follows the ground below. From a start
    // at 6 with ground at 2 and a FlyDuration of 2 seconds, she is at 5 after half a second. Once
    // the timer is past the duration the clamp holds her at _targetY, which is what FlyRoutine
    // waits for.
    const float glide = math::Lerp(_startFlyY, _targetY, math::Clamp01(_flyTimer / _settings->FlyDuration));
    Owner().SetPosition(Vec3(targetPosition.x, glide, targetPosition.z));
  } else {
    Owner().SetPosition(Vec3(targetPosition.x, _targetY, targetPosition.z));
    // The share is of the turn still left, so she eases into the heading: at 60 frames a second it
    // is a sixth per frame. A frame of 0.1 seconds or longer takes the whole turn, and the clamp
    // stops it from overshooting.
    Owner().SetRotation(Nlerp(Owner().Rotation(), target.Rotation(), math::Clamp01(dt * kTurnRate)));
  }
  ReportProgress();
}

// Progress is the road run over the road to the finish gate, across every piece, and
// never goes back (a connection, a ramp or a glide does not undo what was run).
void PlayerBehaviour::ReportProgress() {
  PathFollower* follower = _playerTargetBehaviour->SplineController();
  LevelManager* level = LevelManager::Instance();
  if (!follower || !level) return;
  // The follower's own relative position stands in when there is no level behaviour, when the run
  // distance comes back negative or when the finish distance is not positive. Otherwise 150 units
  // run of 200 to the finish give 0.75.
  float progress = follower->RelativePosition();
  if (_levelBehaviour) {
    const float run = _levelBehaviour->RoadDistance(follower->GetSpline(), follower->Distance());
    const float finish = _levelBehaviour->FinishDistance();
    if (run >= 0 && finish > 0) progress = run / finish;
  }
  _progress = std::max(_progress, math::Clamp01(progress));
  level->SetProgress(_progress);
}

void PlayerBehaviour::OnTriggerContact(const Contact& contact) {
  if (!contact.other) return;
  // Another ramp touched while the handle is valid does not restart the glide. The timer and the
  // start height are set before the routine starts, because OnFrame reads both as soon as the
  // handle is valid.
  if (contact.other->CompareTag(_settings->FlyTag) && !_flyRoutine.Valid()) {
    _flyTimer = 0;
    _startFlyY = Owner().Position().y;
    _flyRoutine = StartRoutine(FlyRoutine());
    PlayMoments::Of(GetEngine()).FlyStart();
  } else if (contact.other->CompareTag(_settings->HoleTag)) {
    PlayMoments::Of(GetEngine()).Fall();
    StartRoutine(FallRoutine(contact.other->Position()));
  }
}

void PlayerBehaviour::OnCollisionContact(const Contact& contact) {
  if (!contact.other) return;
  if (contact.other->CompareTag(_settings->FinishTag)) {
    WinSequence();
  } else if (contact.other->CompareTag(kObstacleTag)) {
    Hit(*contact.other, contact.otherShape);
  } else if (PikupClosePart* pickUp = contact.other->GetComponent<PikupClosePart>()) {
    PickUp(*pickUp);
  }
}

// Running into a block: it takes the veil she drags through it (from the first visible
// segment, as the train would meet it) and is knocked off the road to the side it stands.
void PlayerBehaviour::Hit(SceneObject& obstacle, ContactShape* shape) {
  if (shape) {
    // A shape already switched off means this block has had its hit, so a further contact cuts and
    // knocks nothing.
    if (!shape->Enabled()) return;
    shape->SetEnabled(false);  // a block hits once
  }
  if (_cuttingController) {
    for (const Ref<CutPart>& part : _cuttingController->parts) {
      if (!part || !part->Active()) continue;
      _cuttingController->Cut(*part.Get());
      break;
    }
  }
  // Only what is seen flies: the object may carry more of the level than the block.
  if (SceneObject* model = obstacle.FindChild(kObstacleModel)) {
    const Vec3 right = Owner().Rotation() * Vec3(1, 0, 0);
    const Vec3 forward = Owner().Rotation() * Vec3(0, 0, 1);
    // The sign of the dot product with her right axis tells the side. A block half a unit to her
    // right gives 1 and slides 3.2 units right and 1.5 forward while it tips over; one to her left
    // mirrors the slide and the roll. Dead ahead counts as right.
    const float side = glm::dot(model->Position() - Owner().Position(), right) >= 0 ? 1.0f : -1.0f;
    TweenPosition(*model, model->Position() + right * (side * kKnockAside) + forward * 1.5f, kKnockDuration);
    TweenRotation(*model, model->EulerAngles() + Vec3(-20, 0, -80 * side), kKnockDuration);
  }
  Haptic(HapticTypes::MediumImpact);
}

// Every cut, by a block she ran into or one the veil swept, is felt: a red count of the
// segments lost where she is, and a short shake.
void PlayerBehaviour::OnVeilLengthChanged(int) {
  int visible = 0;
  if (_cuttingController)
    for (const Ref<CutPart>& part : _cuttingController->parts) visible += part && part->Active() ? 1 : 0;
  // The event's own number is ignored and the active segments are counted again. Going from 5 to 3
  // shows "-2"; going from 3 to 4 gives -1, which just updates the count. As the count starts at
  // 0, the first event can't look like a loss.
  const int lost = _visibleSegments - visible;
  _visibleSegments = visible;
  if (lost <= 0) return;
  if (EffectsManager* effects = EffectsManager::Instance()) {
    effects->ShowTextWorldSpace("-" + std::to_string(lost), Owner().Position() + Vec3(0, 2.2f, 0), Color::Red(), -1);
  }
  Shake(EffectsManager::ImpulseType::Light);
}

void PlayerBehaviour::SetVeilLoose(bool loose) {
  if (VeilTrail* trail = _cuttingController ? _cuttingController->GetComponent<VeilTrail>() : nullptr) trail->SetLoose(loose);
}

void PlayerBehaviour::PickUp(PikupClosePart& pickUp) {
  PlayMoments::Of(GetEngine()).PickUp(pickUp.Bouns());
  if (_cuttingController) _cuttingController->Increase();
  Haptic(HapticTypes::LightImpact);
  if (EffectsManager* effects = EffectsManager::Instance()) {
    effects->ShowTextScreenSpace("+" + std::to_string(pickUp.Bouns()), Color::Green(), -1);
  }
  if (ScoreManager* score = ScoreManager::Instance()) score->SetScore(score->Score() + pickUp.Bouns());
  pickUp.Disable();
}

void PlayerBehaviour::WinSequence() {
  // Cleared first, since OnFrame would otherwise set her position and rotation every frame against
  // the two tweens below.
  _inGame = false;
  _progress = 1;  // she is at the finish: the level is run to its end
  if (LevelManager* level = LevelManager::Instance()) level->SetProgress(1);
  PlayMoments::Of(GetEngine()).FinishReached();
  if (_camerasBehaviour) ClearTargets(_camerasBehaviour->GameCamera());
  if (_levelBehaviour) _levelBehaviour->ActivateFinishCamera();
  if (_playerTargetBehaviour) _playerTargetBehaviour->ChangeSpeed(0);
  SetVeilLoose(true);  // it sweeps round behind her as she turns to the groom
  if (_animator) _animator->SetTrigger(_animatorWinHash);
  if (_levelBehaviour) {
    _levelBehaviour->SetManEndGameState(_cuttingController ? _cuttingController->GetCurrentBridalVeilLenght() : 0);
    if (SceneObject* finish = _levelBehaviour->FinishTargetPoint()) {
      TweenPosition(Owner(), finish->Position(), kFinishDuration);
    }
  }
  // The win hangs on this turn and not on the walk, so the level is still won when there is no
  // finish point to walk to. The callback captures nothing and looks the managers up again when it
  // runs, kFinishDuration later.
  TweenRotation(Owner(), Owner().EulerAngles() + Vec3(0, 180, 0), kFinishDuration).OnComplete([] {
    if (LevelManager* level = LevelManager::Instance()) level->WinLevel();
    Haptic(HapticTypes::Success);
    Shake(EffectsManager::ImpulseType::Medium);
  });
}

Routine PlayerBehaviour::FlyRoutine() {
  VirtualCamera* camera = _camerasBehaviour ? _camerasBehaviour->GameCamera() : nullptr;
  Ref<VirtualCamera> gameCamera = camera;
  // With the game camera off, only the finish camera would be left: the flight camera
  // keeps her on screen through the glide and the landing.
  Ref<FlightCamera> flightCamera = _camerasBehaviour ? _camerasBehaviour->Flight() : nullptr;
  if (flightCamera && _playerTargetBehaviour && _playerTargetBehaviour->TargetPoint())
    flightCamera->Follow(Owner(), *_playerTargetBehaviour->TargetPoint());
  SetVeilLoose(true);
  if (_animator) _animator->SetTrigger(_animatorFlyHash);
  if (gameCamera) {
    gameCamera->Owner().SetActive(false);
    ClearTargets(gameCamera.Get());
  }
  // Read before the spin starts, because the landing turns her back to this heading.
  const Vec3 takeOffEuler = Owner().EulerAngles();
  const RoutineHandle spin = StartRoutine(SpinRoutine());
  co_await WaitSeconds(kCameraHandOverDelay);

  if (gameCamera) {
    // The game camera's object is still inactive here. It gets its targets now and is switched on
    // again when the landing turn ends.
    gameCamera->SetFollow(&Owner());
    gameCamera->SetLookAt(&Owner());
  }
  // This routine does not move her: OnFrame does, and the wait ends when her height meets the
  // ground height.
  co_await WaitUntil([this] { return math::Approximately(Owner().Position().y, _targetY); });

  StopRoutine(spin);
  PlayMoments::Of(GetEngine()).Landing();
  // The handle is reset when the turn ends and not at touchdown. Once it is invalid, OnFrame turns
  // her towards the target's heading, and that would compete with this tween for her rotation.
  TweenRotation(Owner(), takeOffEuler, kLandingTurnDuration).OnComplete([this, gameCamera, flightCamera] {
    _flyRoutine = RoutineHandle{};
    if (gameCamera) gameCamera->Owner().SetActive(true);
    if (flightCamera) flightCamera->Release();
    SetVeilLoose(false);
  });
  if (_animator) _animator->SetTrigger(_animatorRunHash);
}

Routine PlayerBehaviour::SpinRoutine() {
  for (;;) {
    // The step is per frame and not scaled by time, so the spin is faster at a higher frame rate.
    // The loop has no end of its own; FlyRoutine stops it through the handle it keeps.
    Owner().SetLocalEulerAngles(Owner().LocalEulerAngles() + _settings->RotatePerFrame);
    co_await NextFrame();
  }
}

// The hole's position is taken by value because the routine outlives the call that starts it: it
// is used again after a physics step, when a reference to the caller's temporary would be
// dangling.
Routine PlayerBehaviour::FallRoutine(Vec3 holePosition) {
  if (_playerTargetBehaviour) _playerTargetBehaviour->ChangeSpeed(0);
  _inGame = false;
  // The camera stops following and watches her drop into the hole.
  if (VirtualCamera* camera = _camerasBehaviour ? _camerasBehaviour->GameCamera() : nullptr) {
    camera->SetFollow(nullptr);
    SceneObject* body = _ragdoll && !_ragdoll->_partBodies.empty() && _ragdoll->_partBodies.front()
                            ? &_ragdoll->_partBodies.front()->Owner()
                            : &Owner();
    // OnFrame no longer moves the owner, so the camera looks at the first ragdoll body, which
    // physics will carry down. Without one it looks at the owner.
    camera->SetLookAt(body);
  }
  // An animator left on would keep writing the limbs' poses over what physics gives them. Her own
  // shape goes too, so that the limbs' shapes do not push against it once they are enabled.
  if (_animator) _animator->SetEnabled(false);
  if (ContactShape* own = GetComponent<ContactShape>()) own->SetEnabled(false);
  if (_ragdoll) _ragdoll->SetDeathParameters();
  co_await WaitPhysicsStep();

  if (_ragdoll) _ragdoll->EnableRagdoll(holePosition);
  co_await WaitPhysicsStep();

  // The limbs stay solid for one physics step after the forces are applied. As triggers they no
  // longer collide, so they drop through the road instead of coming to rest on it.
  if (_ragdoll) _ragdoll->SetRagdollPartsTrigger();
  co_await WaitSeconds(_settings->LoseLeveldelay);

  Shake(EffectsManager::ImpulseType::Heavy);
  Haptic(HapticTypes::Failure);
  if (LevelManager* level = LevelManager::Instance()) level->LoseLevel();
}

}  // namespace lv
