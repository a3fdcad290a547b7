#pragma once
// Generator: the scene component that instantiates what the provider chose, has its
// positioner place it and hands it to its collector.
//   Generator<TSelf, TCollector, TPositioner, TPositionerData, TOutValue, TInValue>
//   Generator<TSelf, TCollector, TPositioner, TPositionerData, TValue>  (TOutValue = TInValue)
// TSelf is the concrete generator (the positioner is initialised with it).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/generation/ICollectingGenerator.h"

namespace lv {

template <class TSelf, class TCollector, class TPositioner, class TPositionerData, class... Values>
class Generator;

template <class TSelf, class TCollector, class TPositioner, class TPositionerData, class TOutValue, class TInValue>
class Generator<TSelf, TCollector, TPositioner, TPositionerData, TOutValue, TInValue>
    : public Component, public ICollectingGenerator<TOutValue, TInValue> {
 public:
  TCollector* Collector() const { return collector.Get(); }
  lv::Collector* BaseCollector() const override { return collector.Get(); }
  TPositioner* Positioner() const { return positioner.get(); }

  void Clear() override {
    if (collector) collector->Clear();
  }
  void Clear(const Ref<SceneObject>& object) override {
    if (collector) collector->Clear(object);
  }
  /// Hands the positioner this generator. Concrete generators create their positioner first.
  virtual void Initialize() {
    if (positioner) positioner->Initialize(static_cast<TSelf&>(*this));
  }

  void OnCreate() override {
    // A collector beside the generator serves when none was wired in.
    if (!collector) collector = GetComponent<TCollector>();
    if (!collector) Log::Error("Generator on \"" + Owner().Name() + "\" has no collector; add one to the same object");
  }

  Ref<TCollector> collector;                ///< authored
  std::shared_ptr<TPositioner> positioner;  ///< created by the concrete generator
};

template <class TSelf, class TCollector, class TPositioner, class TPositionerData, class TValue>
class Generator<TSelf, TCollector, TPositioner, TPositionerData, TValue>
    : public Generator<TSelf, TCollector, TPositioner, TPositionerData, TValue, TValue> {};

}  // namespace lv
