/*
 * Turns a trigger contact into effects, score and, on a finish plane, a delayed level result. Each
 * manager is looked up where it is used, and a missing one skips just its own part.
 */
#include "game/gameplay/ShakyPlaneBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {

void ShakyPlaneBehaviour::OnTriggerContact(const Contact& contact) {
  EffectsManager* effects = EffectsManager::Instance();
  if (effects) {
    effects->ShakeCamera(ImpulseType);
    // Read without making a private copy, so the plane keeps following its shared material.
    const MaterialRef& material = meshRenderer ? meshRenderer->SharedMaterial() : MaterialRef();
    const Color color = material ? material->MainColor() : Color::White();
    effects->ShowTextWorldSpace(popUpText, Owner().Position(), color, -1);
  }
  // Comes before the isFinish test, so finish planes add their score too.
  if (ScoreManager* score = ScoreManager::Instance()) score->SetScore(score->Score() + scoreToAdd);
  if (!isFinish) return;
  StartRoutine(FinishRoutine());
  if (effects && contact.other)
    effects->ShowRewardBurstWorldSpace(rewardCount, contact.other->Position(), std::nullopt, -1);
}

Routine ShakyPlaneBehaviour::FinishRoutine() {
  co_await WaitSeconds(kFinishDelay);
  // Looked up after the wait: a manager that went away during the delay ends the routine without a
  // result.
  LevelManager* level = LevelManager::Instance();
  if (!level) co_return;
  if (win)
    level->WinLevel();
  else
    level->LoseLevel();
}

}  // namespace lv
