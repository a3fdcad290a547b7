#pragma once
// LevelProvider: provides the level template for a level number (see LevelSelector for
// the order). Its choices live as long as the provider.

#include <vector>

#include "engine/core/Template.h"
#include "game/generation/LevelSelectorAdapter.h"
#include "game/generation/PieceSequence.h"
#include "game/generation/Provider.h"
#include "game/generation/SpecialPiece.h"

namespace lv {

class LevelProvider : public Provider<LevelProvider, LevelSelectorAdapter, TemplateRef> {
 public:
  using LevelSelector = lv::LevelSelector;

  /// Hands the selector asset this provider (making one when none was authored).
  void Initialize() override;
  /// The template for `level` (1-based).
  TemplateRef Provide(int level) { return selector->Select(level); }
  using Provider::Provide;

  bool NonRandomProgression() const { return nonRandomProgression; }
  bool ForcePlayLevel() const { return forcePlayLevel; }
  int ForcePlayLevelIndex() const { return forcePlayLevelIndex; }

  std::vector<TemplateRef> levels;          ///< the level templates in play order
  std::vector<SpecialPiece> specialLevels;  ///< levels due at fixed level numbers
  bool nonRandomProgression = false;        ///< after the list: cycle instead of drawing
  bool forcePlayLevel = false;              ///< read by tools; the selection ignores it
  int forcePlayLevelIndex = 0;              ///< read by tools; the selection ignores it
  PieceSequence sequence;                   ///< the choices so far (map, occurrency)
};

}  // namespace lv
