/*
 * Connects the level events to the provider, which chooses a template, and the generator, which
 * builds and stores the piece. OnCreate sets up the singleton, then the provider and the
 * generator; OnEnabled subscribes to the level manager, whose init event leads to a new piece and
 * whose complete event clears the pieces. The level queries and clears are passed on to the
 * generator, and give null or do nothing while it is not set.
 */
#include "game/generation/LevelGenerationManager.h"

#include "engine/core/Engine.h"
#include "game/core/DeferredInvoker.h"
#include "game/generation/GenerationGuard.h"
#include "game/generation/LevelFlowSteps.h"
#include "game/level/LevelManager.h"

namespace lv {

LevelGenerationManager* LevelGenerationManager::Instance() { return S_Singleton_ ? S_Singleton_->_Instance() : nullptr; }

void LevelGenerationManager::OnCreate() {
  GenerationManagerBase::OnCreate();
  // The function-local static runs its lambda on the first creation only, so the reset is
  // registered once however many managers are created.
  static const bool resetRegistered = [] {
    Engine::AddStaticReset([] { S_Singleton_.reset(); });
    return true;
  }();
  (void)resetRegistered;
  S_Singleton_ = std::make_unique<EmbeddedSceneSingleton<LevelGenerationManager>>(this);
  if (Instance() != this) return;  // a duplicate: its object is on its way out
  if (provider) provider->Initialize();
  if (generator) generator->Initialize();
}

void LevelGenerationManager::OnEnabled() {
  LevelManager* manager = LevelManager::Instance();
  // A duplicate manager must not subscribe, or one level event would be handled twice.
  if (!manager || Instance() != this) return;
  if (HandleGenerationAndCleanUp) manager->OnLevelInit.Subscribe(this, &LevelGenerationManager::OnLevelInit);
  // Subscribed whatever HandleGenerationAndCleanUp says: with the flag off other code generates
  // the pieces, but they are still cleared here on completion.
  manager->OnLevelComplete.Subscribe(this, &LevelGenerationManager::OnLevelComplete);
}

void LevelGenerationManager::OnDisabled() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  if (HandleGenerationAndCleanUp) manager->OnLevelInit.Unsubscribe(this, &LevelGenerationManager::OnLevelInit);
  manager->OnLevelComplete.Unsubscribe(this, &LevelGenerationManager::OnLevelComplete);
}

const LevelGenerator::Instances* LevelGenerationManager::GetLevels() const {
  return generator ? generator->GetLevels() : nullptr;
}
const LevelGenerator::Instances* LevelGenerationManager::GetLevels(int level) const {
  return generator ? generator->GetLevels(level) : nullptr;
}
SceneObject* LevelGenerationManager::GetLevel() const { return generator ? generator->GetLevel() : nullptr; }
SceneObject* LevelGenerationManager::GetLevel(int level) const { return generator ? generator->GetLevel(level) : nullptr; }

TemplateRef LevelGenerationManager::GetTemplate() { return provider ? provider->Provide() : nullptr; }
// Asking is not read-only, since the provider may fill its sequence up to `level`. The choice is
// stored there, so a later GenerateLevel(level) gets the same template.
TemplateRef LevelGenerationManager::GetTemplate(int level) { return provider ? provider->Provide(level) : nullptr; }

SceneObject* LevelGenerationManager::GenerateLevel() { return InlineGenerate(); }

// `level` selects the template and the tag only. The piece is placed after the one generated last,
// whatever level number that one had.
SceneObject* LevelGenerationManager::GenerateLevel(int level) {
  if (!generator || !provider) return nullptr;
  return generator->Generate(provider->Provide(level), level);
}

void LevelGenerationManager::Clear(int level) {
  if (generator) generator->Clear(level);
}

void LevelGenerationManager::Clear(float seconds, int level) {
  StartRoutine(DeferredInvoker::InvokeAfter(seconds, [this, level] { Clear(level); }));
}

void LevelGenerationManager::ClearFirst(int level) {
  if (generator) generator->ClearFirst(level);
}

void LevelGenerationManager::ClearFirst() {
  if (generator) generator->ClearFirst();
}

void LevelGenerationManager::ClearFirst(float seconds) {
  StartRoutine(DeferredInvoker::InvokeAfter(seconds, [this] { ClearFirst(); }));
}

void LevelGenerationManager::ClearFirst(float seconds, int level) {
  StartRoutine(DeferredInvoker::InvokeAfter(seconds, [this, level] { ClearFirst(level); }));
}

SceneObject* LevelGenerationManager::EndPoint() {
  const Collector* collector = BaseCollector();
  SceneObject* last = collector ? collector->LastCollectedEntity() : nullptr;
  return last ? last : &Owner();
}

void LevelGenerationManager::ResetGeneration() {
  if (provider) provider->ResetState();
  if (generator) generator->ResetPosition();
}

void LevelGenerationManager::OnLevelInit() {
  LevelFlowSteps::ResetProgress();
  RunGuarded(*this, "generating the level", [this] { GenerateLevel(); });
}

void LevelGenerationManager::OnLevelComplete() {
  LevelFlowSteps::ZeroScoreIfLost();
  Clear();
}

}  // namespace lv
