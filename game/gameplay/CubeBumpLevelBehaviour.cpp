/*
 * Connects touch input, the cube and the level progress. OnEnabled subscribes the handlers, points
 * the camera target at the cube and measures the starting distance, which OnAfterFrame later
 * divides by. The movement itself does not come from the move events: it is polled each frame from
 * the input manager's started state.
 */
#include "game/gameplay/CubeBumpLevelBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameSettingsExample.h"
#include "game/core/GameSettingsProvider.h"
#include "game/gameplay/CameraTarget.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/ExampleChildPanel.h"
#include "game/ui/UIStateController.h"

namespace lv {

void CubeBumpLevelBehaviour::OnEnabled() {
  if (InputManager* input = InputManager::Instance()) {
    // These point to virtual functions, so an override in a derived class receives the event
    // through this same subscription.
    input->OnTap.Subscribe(this, &CubeBumpLevelBehaviour::OnTap);
    input->OnInputStart.Subscribe(this, &CubeBumpLevelBehaviour::OnInputStart);
    input->OnInputEnd.Subscribe(this, &CubeBumpLevelBehaviour::OnInputEnd);
    input->OnInputMove.Subscribe(this, &CubeBumpLevelBehaviour::OnInputMove);
    input->OnInputMovePosition.Subscribe(this, &CubeBumpLevelBehaviour::OnInputMovePosition);
  }
  if (CameraTarget* target = CameraTarget::Instance()) target->Target = cube;
  // Measured on enabling, so both objects should be in place by then; if either is unset, the
  // earlier value stays, 0 at first.
  if (cube && finishPoint) distanceToFinishOnStart = finishPoint->Position().z - cube->Position().z;
}

void CubeBumpLevelBehaviour::OnDisabled() {
  // At shutdown the managers may already be gone; then there is nothing to leave.
  if (!LevelManager::Instance()) return;
  if (InputManager* input = InputManager::Instance()) {
    input->OnTap.Unsubscribe(this, &CubeBumpLevelBehaviour::OnTap);
    input->OnInputStart.Unsubscribe(this, &CubeBumpLevelBehaviour::OnInputStart);
    input->OnInputEnd.Unsubscribe(this, &CubeBumpLevelBehaviour::OnInputEnd);
    input->OnInputMove.Unsubscribe(this, &CubeBumpLevelBehaviour::OnInputMove);
    input->OnInputMovePosition.Unsubscribe(this, &CubeBumpLevelBehaviour::OnInputMovePosition);
  }
}

void CubeBumpLevelBehaviour::OnInputStart(Vec2) {
  UIStateController* ui = UIStateController::Instance();
  ExampleChildPanel* panel = nullptr;
  // The panel to look for is chosen by the pointer's type, and nothing happens when the controller
  // has none.
  if (ui && ui->TryGetPanel(panel)) panel->Owner().SetActive(true);
}

void CubeBumpLevelBehaviour::OnAfterFrame() {
  InputManager* input = InputManager::Instance();
  if (!input || !input->HasInputStarted() || !cube) return;
  const auto* settings = GameSettingsProvider::GetSettings<GameSettingsExample>();
  if (!settings) return;
  // Speed is per second: 4 along z over a frame of 0.02 s moves the cube 0.08. The step is in
  // local space, while the progress below compares world positions.
  cube->SetLocalPosition(cube->LocalPosition() + settings->Speed * GetEngine().GetTime().DeltaTime());
  LevelManager* level = LevelManager::Instance();
  // A finish level with the cube (distance 0) has no progress to report, rather than NaN.
  if (level && finishPoint && distanceToFinishOnStart != 0)
    level->SetProgress(1 - (finishPoint->Position().z - cube->Position().z) / distanceToFinishOnStart);
}

}  // namespace lv
