/*
 * Asks the generation manager for a batch of pieces per level and has them cleared when the level
 * completes. shouldGenerateOnStart decides which event builds: while it is true the first frame
 * does, and after the first completion OnLevelInit takes over. Generating and clearing go through
 * IGenerationManager, while the finish object and the reset need a GenerationManager.
 */
#include "game/generation/AmountGenerationModifier.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/generation/GenerationGuard.h"
#include "game/generation/GenerationManager.h"
#include "game/level/LevelManager.h"

namespace lv {
namespace {

// The finish object and the reset belong to the object generation manager only.
GenerationManager* ObjectManager(const Component& modifier, IGenerationManager* manager, const char* step) {
  auto* objects = dynamic_cast<GenerationManager*>(manager);
  // Only a manager of another type is logged; a null one just returns null.
  if (!objects && manager) {
    Log::Write(LogLevel::Error,
               std::string(step) + " needs an object GenerationManager beside the amount modifier; this manager has none",
               modifier.Owner().Name());
  }
  return objects;
}

}  // namespace

void AmountGenerationModifier::OnEnabled() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  manager->OnLevelInit.Subscribe(this, &AmountGenerationModifier::OnLevelInit);
  manager->OnLevelComplete.Subscribe(this, &AmountGenerationModifier::OnLevelComplete);
}

void AmountGenerationModifier::OnDisabled() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  manager->OnLevelInit.Unsubscribe(this, &AmountGenerationModifier::OnLevelInit);
  manager->OnLevelComplete.Unsubscribe(this, &AmountGenerationModifier::OnLevelComplete);
}

void AmountGenerationModifier::OnFirstFrame() { Generate(); }

// Before the first completion this does nothing, because OnFirstFrame makes that batch and a
// second one would double the pieces.
void AmountGenerationModifier::OnLevelInit() {
  // A modifier inside a level piece cleared by this same completion would only build
  // pieces that go with it at the end of the frame.
  if (!shouldGenerateOnStart && !IsDestroying()) Generate();
}

void AmountGenerationModifier::OnLevelComplete() {
  // Set ahead of the manager check, so later level initialisations generate even if no manager is
  // found now.
  shouldGenerateOnStart = false;
  IGenerationManager* manager = generationManager();
  if (!manager) return;
  // Works for either kind of manager; one that is not a GenerationManager still has its pieces
  // cleared, and then logs an error instead of being reset.
  manager->Clear();
  if (GenerationManager* objects = ObjectManager(*this, manager, "resetting the generation")) {
    RunGuarded(*this, "resetting the generation", [objects] { objects->ResetGeneration(); });
  }
}

void AmountGenerationModifier::Generate() {
  IGenerationManager* manager = generationManager();
  if (!manager) return;
  const bool made = RunGuarded(*this, "generating the pieces", [&] { manager->Generate(NumberOfPieces); });
  // A batch that RunGuarded does not report as made gets no finish object.
  if (!made || !GenerateFinish) return;
  if (GenerationManager* objects = ObjectManager(*this, manager, "generating the finish")) {
    RunGuarded(*this, "generating the finish", [objects] { objects->GenerateFinish(); });
  }
}

}  // namespace lv
