#pragma once
// LevelSelector: chooses the level template for a level number. The authored levels come
// in list order, special levels at their numbers; once the list is used up, the choice is
// cyclic (nonRandomProgression) or drawn from the half played longest ago, from a random
// sequence with the fixed seed 501, filled in level order, so every player on every device
// gets the same template for the same level number.

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/generation/Selector.h"

namespace lv {

class LevelProvider;

class LevelSelector : public Selector<LevelProvider, TemplateRef, TemplateRef> {
 public:
  static constexpr uint32_t kSeed = 501;

  /// Stores the provider and seeds the private sequence.
  void Initialize(LevelProvider& levelProvider) override;
  void InitRandomState();
  /// The template for the current level number.
  TemplateRef Select() override;
  /// The template for `level` (1-based); null below 1. Throws std::out_of_range when there
  /// is nothing to choose from.
  TemplateRef Select(int level);
  /// Not supported: the level sequence is fixed.
  void Reset() override;

  Random::State randomState{};
};

}  // namespace lv
