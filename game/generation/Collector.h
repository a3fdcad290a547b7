#pragma once
// Collector: owns generated scene objects in creation order and destroys them on request
// (through the engine's deferred destruction: they go at the end of the frame).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace lv {

class Collector : public Component {
 public:
  /// The collected objects, oldest first (entries read as null once destroyed elsewhere).
  virtual const std::vector<Ref<SceneObject>>& Collection() const = 0;
  virtual void Collect(SceneObject& object) = 0;
  /// Destroys everything collected and forgets it.
  virtual void Clear() = 0;
  /// Destroys and forgets `object` if it was collected here; anything else is left alone.
  virtual void Clear(const Ref<SceneObject>& object) = 0;
  virtual void ClearFirst() = 0;
  virtual void ClearLast() = 0;
  /// The oldest / newest collected object, null when nothing is collected.
  virtual SceneObject* FirstCollectedEntity() const = 0;
  virtual SceneObject* LastCollectedEntity() const = 0;
};

}  // namespace lv
