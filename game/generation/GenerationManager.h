#pragma once
// GenerationManager: the object generation manager built from the default parts: a piece
// provider and a DefaultGenerator, with a finish object. Provider and generator are
// initialised just before the first generation through the manager's events; the
// modifiers beside it decide when and how much it generates.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/GenerationManagerBase.h"
#include "game/generation/SceneObjectProvider.h"

namespace lv {

class GenerationManager
    : public GenerationManagerBase<GenerationManager, SceneObjectProvider, DefaultGenerator, TemplateRef, SceneObject*> {
 public:
  /// Where the next piece attaches (the generator's end point).
  SceneObject* EndPoint() override;
  SceneObject* Root() const;
  /// Everything generated and not cleared, oldest first.
  const std::vector<Ref<SceneObject>>& GetGeneratedObjects() const;
  void ClearFirst();
  void ClearLast();
  /// Generates the finish object through the events, like any piece; returns it.
  SceneObject* GenerateFinish();
  /// The provider restarts at its first piece and the generator forgets the previous one.
  void ResetGeneration();
  /// Initialises provider and generator, the first time only.
  void InitializeIfNeeded();

  void OnCreate() override;

  bool isInitialized = false;
  TemplateRef _finishTemplate;  ///< the finish object (authored)
};

}  // namespace lv
