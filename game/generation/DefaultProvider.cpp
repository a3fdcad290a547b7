/*
 * Hands out level pieces by sequence number, from choices kept in the owning provider's sequence.
 * Initialize seeds the selector's random state and hooks Init to level changes. Select draws only
 * when the requested number has no choice yet, so after Reset the same pieces come out again until
 * Init clears them.
 */
#include "game/generation/DefaultProvider.h"

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "game/generation/PrivateRandomScope.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

namespace lv {

DefaultProvider* DefaultProvider::Selector::Owner() const { return dynamic_cast<DefaultProvider*>(provider.Get()); }

void DefaultProvider::Selector::Initialize(SceneObjectProvider& p) {
  SceneObjectSelector::Initialize(p);
  Init();
  // Subscribes only once; a repeated call still reseeds through Init above.
  if (!levelManager_) {
    if (LevelManager* manager = LevelManager::Instance()) {
      levelManager_ = manager;
      levelChange_ = manager->OnLevelChange.Subscribe(this, &Selector::Init);
    }
  }
}

void DefaultProvider::Selector::Init() {
  DefaultProvider* owner = Owner();
  if (!owner) return;
  owner->sequence.Clear();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The clock seed is the millisecond count modulo 1000, so 1234567 gives 567.
  int seed = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
  if (owner->KeepSameLevels) {
    LevelManager* manager = LevelManager::Instance();
    seed = manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL;
    // A provider inside a generated level piece follows that piece's level.
    if (LevelInfo* info = owner->Owner().GetComponentInParent<LevelInfo>()) seed = info->Level();
  }
  randomState = PrivateRandomScope::Seeded(owner->GetEngine().GetRandom(), static_cast<uint32_t>(seed));
}

TemplateRef DefaultProvider::Selector::Select() {
  DefaultProvider* owner = Owner();
  if (!owner) return nullptr;
  if (!owner->sequence.Find(pieceNumber)) {
    // Draws made while this scope lives start from randomState, so it must be entered before
    // FillUpTo.
    PrivateRandomScope scope(owner->GetEngine().GetRandom(), randomState);
    owner->sequence.FillUpTo(pieceNumber, owner->pieces, owner->specialPieces, owner->GetEngine().GetRandom(),
                             PieceSequence::Rule::Pieces);
  }
  TemplateRef result = *owner->sequence.Find(pieceNumber);
  ++pieceNumber;
  return result;
}

void DefaultProvider::Initialize() {
  selector = std::make_shared<Selector>();
  SceneObjectProvider::Initialize();
}

}  // namespace lv

