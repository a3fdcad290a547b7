#pragma once
// DestructionGenerationManagerModifier: clears everything the manager generated when this
// component is destroyed (with its scene, say), so no piece outlives its manager.

#include "game/generation/GenerationManagerModifier.h"

namespace lv {

class DestructionGenerationManagerModifier : public GenerationManagerModifier {
 public:
  bool _clear = true;

  void OnDestroyed() override {
    if (IGenerationManager* manager = generationManager(); manager && _clear) manager->Clear();
  }
};

}  // namespace lv
