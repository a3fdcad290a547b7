#pragma once
// ObjectGenerationManagerModifier: generates one given object through the manager (placed
// and collected like any piece) and can clear it again. Authored events or buttons call it;
// the start and finish modifiers build on it.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/generation/GenerationManagerModifier.h"
#include "game/generation/IGenerator.h"

namespace lv {

class ObjectGenerationManagerModifier : public GenerationManagerModifier, public IGenerator<> {
 public:
  /// Generates the object through the manager's events and remembers it.
  void Generate() override;
  /// Clears the object it generated last.
  virtual void Clear();

  TemplateRef _objectTemplate;         ///< the object to generate (authored)
  Ref<SceneObject> _generatedObject;   ///< the last object it generated
};

/// Generates its object before the manager's first piece, once.
class StartObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
 public:
  bool _generateAutomatically = true;

  void Generate() override;
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void StopListening();
};

/// Generates the finish object and, by default, stops endless generation beside it.
class FinishObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
 public:
  bool _stopEndlessGeneration = true;

  void Generate() override;
};

}  // namespace lv
