#pragma once
// GenerationManagerBase: ties one provider and one generator together. Every generation
// through it raises OnBeforeGenerate, asks the provider, has the generator create, place and
// collect the instance, and raises OnGenerate with it. It also clears now, later or one
// object. The concrete managers are GenerationManager (pieces) and LevelGenerationManager.
//
// TSelf is the concrete manager; TProvider an IProvider of TGenerationData; TGenerator an
// ICollectingGenerator of (TGenerationResult, TGenerationData) found on this object or below.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/core/DeferredInvoker.h"
#include "game/generation/Collector.h"
#include "game/generation/IGenerationManager.h"

namespace lv {

template <class TSelf, class TProvider, class TGenerator, class TGenerationData, class TGenerationResult>
class GenerationManagerBase : public Component, public IGenerationManager {
 public:
  TProvider* Provider() const { return provider.Get(); }
  void SetProvider(TProvider* value) { provider = value; }
  TGenerator* Generator() const { return generator.Get(); }

  EventSink<>& OnBeforeGenerate() override { return onBeforeGenerate_; }
  /// Raised after every generation through the manager, with the new instance.
  EventSink<TGenerationResult>& OnGenerate() { return onGenerate_; }

  void Generate() override {
    onBeforeGenerate_.Raise();
    TGenerationResult result = InlineGenerate();
    if (result) onGenerate_.Raise(result);
  }
  void Generate(int quantity) override {
    for (int i = 0; i < quantity; ++i) Generate();
  }
  SceneObject* Generate(const TemplateRef& object) override {
    onBeforeGenerate_.Raise();
    TGenerationResult result = InlineGenerate(object);
    if (result) onGenerate_.Raise(result);
    return result;
  }

  Collector* BaseCollector() const override { return generator ? generator->BaseCollector() : nullptr; }
  void Clear() override {
    if (generator) generator->Clear();
  }
  void Clear(float seconds) override {
    StartRoutine(DeferredInvoker::InvokeAfter(seconds, [this] { Clear(); }));
  }
  void Clear(const Ref<SceneObject>& object) override {
    if (generator) generator->Clear(object);
  }
  SceneObject& Self() const override { return Owner(); }

  /// Finds the generator (this object or below, active only) and, when none was wired in,
  /// a provider the same way.
  void OnCreate() override {
    generator = Owner().template GetComponentInChildren<TGenerator>();
    if (!provider) provider = Owner().template GetComponentInChildren<TProvider>();
    if (!generator) Log::Error("Generation manager on \"" + Owner().Name() + "\" has no active generator on its object or below");
    if (!provider) Log::Error("Generation manager on \"" + Owner().Name() + "\" has no provider");
  }

  Ref<TProvider> provider;  ///< authored

 protected:
  /// One generation from the provider's choice, without events.
  virtual TGenerationResult InlineGenerate() {
    if (!generator || !provider) return TGenerationResult{};
    return generator->Generate(provider->Provide());
  }
  /// One generation from a template given by the caller, without events.
  virtual TGenerationResult InlineGenerate(const TemplateRef& object) {
    if (!generator) return TGenerationResult{};
    return generator->Generate(TGenerationData(object));
  }

  Ref<TGenerator> generator;

 private:
  Event<GenerationManagerBase> onBeforeGenerate_;
  Event<GenerationManagerBase, TGenerationResult> onGenerate_;
};

}  // namespace lv
