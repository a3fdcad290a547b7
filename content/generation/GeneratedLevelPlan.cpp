/*
 * Turns a level number into the pieces a provider can deal out. The first frame plans the level,
 * builds templates for the pieces already open, sorts them by kind and fills the provider and the
 * piece count. The planned speed waits in the plan until the level starts, when it is passed to
 * the steering last given to Pace.
 */
#include "content/generation/GeneratedLevelPlan.h"

#include "engine/core/SceneObject.h"
#include "game/gameplay/PlayerTargetBehaviour.h"
#include "game/generation/AmountGenerationModifier.h"
#include "game/generation/DefaultProvider.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

namespace lv {

void GeneratedLevelPlan::OnFirstFrame() {
  if (!data) return;
  int level = LevelTracker::DEFAULT_LEVEL;
  if (const LevelInfo* info = GetComponent<LevelInfo>()) {
    level = info->Level();
  } else if (const LevelManager* manager = LevelManager::Instance()) {
    level = manager->Level();
  }
  plan_ = PlanLevel(*data, level, extraPieces);

  std::vector<TemplateRef> rest, obstacles, holes;
  for (size_t i = 0; i < data->pieces.size(); ++i) {
    const GeneratedPieceData& piece = data->pieces[i];
    if (piece.from > level) continue;
    TemplateRef built =
        BuildPieceTemplate(SpacedPiece(piece.piece, plan_.spacing), "generation pieces[" + std::to_string(i) + "]");
    (piece.kind == PieceKind::Rest ? rest : piece.kind == PieceKind::Obstacle ? obstacles : holes).push_back(built);
  }
  // A kind with nothing open yet borrows from the other hazard kind, then from rest pieces.
  if (obstacles.empty()) obstacles = holes.empty() ? rest : holes;
  // Runs after the obstacles have borrowed, so holes may receive rest pieces here. In the other
  // order, two empty kinds would both stay empty.
  if (holes.empty()) holes = obstacles;

  auto* provider = GetComponent<DefaultProvider>();
  if (!provider) return;
  provider->pieces = rest;
  provider->specialPieces.clear();
  if (!rest.empty()) {
    // With three rest pieces, level 11 opens with index 2 and level 12 with index 0.
    const size_t first = static_cast<size_t>(level) % rest.size();
    provider->specialPieces.push_back(SpecialPiece{rest[first], 1, 0});
  }
  // Slots count from 0 and due numbers from 1: slot 3 is due as piece 4. Every open piece of the
  // planned kind is offered for that slot.
  for (size_t slot = 1; slot < plan_.slots.size(); ++slot) {
    if (plan_.slots[slot] == PieceKind::Rest) continue;
    for (const TemplateRef& piece : plan_.slots[slot] == PieceKind::Hole ? holes : obstacles)
      provider->specialPieces.push_back(SpecialPiece{piece, static_cast<int>(slot) + 1, 0});
  }
  for (size_t i = 0; i < data->specialPieces.size(); ++i) {
    const SpecialPieceData& special = data->specialPieces[i];
    const std::string source = "generation specialPieces[" + std::to_string(i) + "]";
    provider->specialPieces.push_back(
        SpecialPiece{BuildPieceTemplate(SpacedPiece(special.piece, plan_.spacing), source), special.from, special.repeat});
  }
  if (auto* amount = GetComponent<AmountGenerationModifier>()) amount->NumberOfPieces = static_cast<int>(plan_.slots.size());
}

void GeneratedLevelPlan::Pace(PlayerTargetBehaviour& steering) {
  steering_ = &steering;
  // A repeated call only swaps the steering; a second subscription would set the speed twice.
  // Without a manager the flag stays false, so a later call can still subscribe.
  if (subscribed_) return;
  if (LevelManager* manager = LevelManager::Instance()) {
    manager->OnLevelStart.Subscribe(this, &GeneratedLevelPlan::OnLevelStart);
    subscribed_ = true;
  }
}

void GeneratedLevelPlan::OnDisabled() {
  if (!subscribed_) return;
  if (LevelManager* manager = LevelManager::Instance()) manager->OnLevelStart.Unsubscribe(this, &GeneratedLevelPlan::OnLevelStart);
  subscribed_ = false;
}

void GeneratedLevelPlan::OnLevelStart() {
  if (PlayerTargetBehaviour* steering = steering_.Get()) steering->ChangeSpeed(plan_.speed);
}

}  // namespace lv
