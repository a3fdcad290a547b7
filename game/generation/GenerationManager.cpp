/*
 * Adds first-use initialisation to the base manager and forwards queries and clearing to the
 * generator and its collector. The base raises OnBeforeGenerate before it asks the provider, so
 * both parts are set up in time. Missing parts give null, an empty list or no action.
 */
#include "game/generation/GenerationManager.h"

namespace lv {
namespace {

// Returned by reference, so it must outlive the call.
const std::vector<Ref<SceneObject>> kNothing;

}  // namespace

void GenerationManager::OnCreate() {
  GenerationManagerBase::OnCreate();
  OnBeforeGenerate().Subscribe(this, &GenerationManager::InitializeIfNeeded);
}

void GenerationManager::InitializeIfNeeded() {
  if (isInitialized) return;
  // Set first, so a nested call returns at once.
  isInitialized = true;
  if (provider) provider->Initialize();
  if (generator) generator->Initialize();
}

SceneObject* GenerationManager::EndPoint() { return generator ? generator->EndPoint() : nullptr; }

SceneObject* GenerationManager::Root() const { return generator ? generator->Root() : nullptr; }

const std::vector<Ref<SceneObject>>& GenerationManager::GetGeneratedObjects() const {
  const Collector* collector = BaseCollector();
  return collector ? collector->Collection() : kNothing;
}

void GenerationManager::ClearFirst() {
  if (Collector* collector = BaseCollector()) collector->ClearFirst();
}

void GenerationManager::ClearLast() {
  if (Collector* collector = BaseCollector()) collector->ClearLast();
}

// Bypasses the provider's choice, using the base's template overload.
SceneObject* GenerationManager::GenerateFinish() { return Generate(_finishTemplate); }

void GenerationManager::ResetGeneration() {
  if (provider) provider->ResetState();
  if (generator) generator->ResetPosition();
}

}  // namespace lv
