/*
 * Generates one authored object through the generation manager and keeps a reference to it for
 * clearing. The start variant hooks the manager's before-generate event, so its object comes ahead
 * of the piece about to be made; the finish variant can switch off endless generation afterwards.
 * Without a manager, generating and clearing do nothing and the remembered object stays as it was.
 */
#include "game/generation/ObjectGenerationManagerModifier.h"

#include "game/generation/EndlessGenerationManagerModifier.h"

namespace lv {

void ObjectGenerationManagerModifier::Generate() {
  if (IGenerationManager* manager = generationManager()) _generatedObject = manager->Generate(_objectTemplate);
}

void ObjectGenerationManagerModifier::Clear() {
  if (IGenerationManager* manager = generationManager()) manager->Clear(_generatedObject);
}

void StartObjectGenerationManagerModifier::OnCreate() {
  ObjectGenerationManagerModifier::OnCreate();
  IGenerationManager* manager = generationManager();
  if (_generateAutomatically && manager) {
    manager->OnBeforeGenerate().Subscribe(this, &StartObjectGenerationManagerModifier::Generate);
  }
}

// The manager may outlive this component: leave no handler to it behind.
void StartObjectGenerationManagerModifier::OnDestroyed() { StopListening(); }

void StartObjectGenerationManagerModifier::StopListening() {
  if (IGenerationManager* manager = generationManager()) {
    manager->OnBeforeGenerate().Unsubscribe(this, &StartObjectGenerationManagerModifier::Generate);
  }
}

void StartObjectGenerationManagerModifier::Generate() {
  // Unsubscribed first: the generation below raises the same event again.
  if (_generateAutomatically) StopListening();
  ObjectGenerationManagerModifier::Generate();
}

void FinishObjectGenerationManagerModifier::Generate() {
  ObjectGenerationManagerModifier::Generate();
  if (!_stopEndlessGeneration) return;
  // The endless modifier is looked up on the same object and may be absent.
  if (auto* endless = GetComponent<EndlessGenerationManagerModifier>()) endless->SetEnabled(false);
}

}  // namespace lv
