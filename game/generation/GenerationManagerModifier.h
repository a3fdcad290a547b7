#pragma once
// GenerationManagerModifier: base of the components that drive a generation manager from
// beside it (how many pieces, endless generation, start and finish objects, clean-up).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/generation/IGenerationManager.h"

namespace lv {

class GenerationManagerModifier : public Component {
 public:
  /// Looks up the manager on this very object (not on parents or children).
  void OnCreate() override;

  /// The manager found at creation, null when there was none or it has been destroyed.
  IGenerationManager* generationManager() const { return managerComponent_ ? manager_ : nullptr; }

 private:
  IGenerationManager* manager_ = nullptr;
  Ref<Component> managerComponent_;  // the same object, for the liveness test
};

}  // namespace lv
