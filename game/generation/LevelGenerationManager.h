#pragma once
// LevelGenerationManager: the one manager of generated levels. For each level number it
// has the level provider choose a level template, instantiates it when the level
// initialises (placed after the previous level piece), destroys it when the level
// completes, and answers which object (or component on it) belongs to a level number.
//
// Its own GenerateLevel operations bypass the generation events; Generate() and
// Generate(quantity) inherited from the base raise them.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/core/EmbeddedSceneSingleton.h"
#include "game/generation/GenerationManagerBase.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelProvider.h"

namespace lv {

class LevelGenerationManager
    : public GenerationManagerBase<LevelGenerationManager, LevelProvider, LevelGenerator, TemplateRef, SceneObject*> {
 public:
  /// The adopted manager, or null when none was created or it has been destroyed.
  static LevelGenerationManager* Instance();

  /// Whether the manager itself generates at level initialisation (else a LevelController
  /// or other code does).
  bool HandleGenerationAndCleanUp = true;

  const LevelGenerator::Instances* GetLevels() const;
  const LevelGenerator::Instances* GetLevels(int level) const;
  SceneObject* GetLevel() const;
  SceneObject* GetLevel(int level) const;
  template <class T>
  T* GetLevel() const {
    return generator ? generator->template GetLevel<T>() : nullptr;
  }
  template <class T>
  T* GetLevel(int level) const {
    return generator ? generator->template GetLevel<T>(level) : nullptr;
  }
  /// The template that is (or would be) used for the current level / for `level`.
  TemplateRef GetTemplate();
  TemplateRef GetTemplate(int level);

  /// Generates the current level's piece from the provider, without events.
  SceneObject* GenerateLevel();
  /// Generates `level`'s piece, tagged with that level number, without events.
  SceneObject* GenerateLevel(int level);

  using GenerationManagerBase::Clear;
  void Clear(int level);
  /// After `seconds` of game time, clears `level`.
  void Clear(float seconds, int level);
  void ClearFirst(int level);
  /// For the current level number.
  void ClearFirst();
  /// After `seconds`, ClearFirst() for the level number current then.
  void ClearFirst(float seconds);
  void ClearFirst(float seconds, int level);

  /// The last collected level piece, or the manager's own object when there is none left.
  SceneObject* EndPoint() override;
  /// Not supported with the level provider and generator (both fail with NotImplementedError).
  void ResetGeneration();

  /// Level initialisation: progress 0, then the next level piece.
  void OnLevelInit();
  /// Level completion: after a loss the score goes back to 0 first; then the level pieces go.
  void OnLevelComplete();

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

  static inline std::unique_ptr<EmbeddedSceneSingleton<LevelGenerationManager>> S_Singleton_;
};

}  // namespace lv
