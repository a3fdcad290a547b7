/*
 * Answers a level number from the provider's stored sequence, extending it when the number is new.
 * The fixed seed and the in-order filling make the choices repeatable.
 */
#include "game/generation/LevelSelector.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/NotImplementedError.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/PrivateRandomScope.h"
#include "game/level/LevelManager.h"

namespace lv {

void LevelSelector::Initialize(LevelProvider& levelProvider) {
  Selector::Initialize(levelProvider);
  InitRandomState();
}

void LevelSelector::InitRandomState() {
  randomState = PrivateRandomScope::Seeded(Engine::Current().GetRandom(), kSeed);
}

TemplateRef LevelSelector::Select() {
  LevelManager* manager = LevelManager::Instance();
  return Select(manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL);
}

TemplateRef LevelSelector::Select(int level) {
  LevelProvider* p = provider.Get();
  if (!p || level < 1) return nullptr;
  const int n = static_cast<int>(p->levels.size());
  // Cycling bypasses the stored sequence and the special levels: with 3 levels, level 5 gives
  // index (5 - 1) % 3 = 1, the second template.
  if (p->nonRandomProgression && level > n) {
    if (n == 0) throw std::out_of_range("the level list is empty");
    return p->levels[static_cast<size_t>((level - 1) % n)];
  }
  if (const TemplateRef* known = p->sequence.Find(level)) return *known;
  Random& random = p->GetEngine().GetRandom();
  // Has to stay alive during FillUpTo, which draws from the engine's `random`; otherwise the
  // choices would depend on draws made elsewhere.
  PrivateRandomScope scope(random, randomState);
  p->sequence.FillUpTo(level, p->levels, p->specialLevels, random, PieceSequence::Rule::Levels);
  return *p->sequence.Find(level);
}

void LevelSelector::Reset() { throw NotImplementedError("the level sequence cannot be reset"); }

}  // namespace lv
