#pragma once
// ICollectingGenerator: a generator that keeps what it made in a collector, so that it can
// be cleared all at once or one object at a time.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/generation/IGenerator.h"

namespace lv {

class Collector;

template <class... Values>
class ICollectingGenerator;

template <>
class ICollectingGenerator<> : public IGenerator<> {
 public:
  virtual Collector* BaseCollector() const = 0;
  virtual void Clear() = 0;
  virtual void Clear(const Ref<SceneObject>& object) = 0;
};

template <class TOutValue, class TInValue>
class ICollectingGenerator<TOutValue, TInValue> : public IGenerator<TOutValue, TInValue> {
 public:
  virtual Collector* BaseCollector() const = 0;
  virtual void Clear() = 0;
  virtual void Clear(const Ref<SceneObject>& object) = 0;
  /// Forgets where the previous instance ended, so the next one starts afresh.
  virtual void ResetPosition() = 0;
};

}  // namespace lv
