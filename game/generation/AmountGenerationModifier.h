#pragma once
// AmountGenerationModifier: a fixed number of pieces (and the finish object) per level.
// The first batch is made on the first frame, later ones at each level initialisation,
// after the previous level's pieces were cleared at its completion.

#include "game/generation/GenerationManagerModifier.h"

namespace lv {

class AmountGenerationModifier : public GenerationManagerModifier {
 public:
  int NumberOfPieces = 1;             ///< pieces generated per level
  bool GenerateFinish = true;         ///< the manager's finish object after them
  bool shouldGenerateOnStart = true;  ///< true until the first completion: the first frame generates

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  void Generate();
  void OnLevelInit();
  void OnLevelComplete();
};

}  // namespace lv
