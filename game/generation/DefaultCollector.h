#pragma once
// DefaultCollector: keeps generated objects in creation order and destroys them on request.

#include <vector>

#include "game/generation/Collector.h"

namespace lv {

class DefaultCollector : public Collector {
 public:
  const std::vector<Ref<SceneObject>>& Collection() const override { return collection; }
  void Collect(SceneObject& object) override { collection.emplace_back(object); }
  void Clear() override;
  void Clear(const Ref<SceneObject>& object) override;
  void ClearFirst() override;
  void ClearLast() override;
  SceneObject* FirstCollectedEntity() const override;
  SceneObject* LastCollectedEntity() const override;

 private:
  std::vector<Ref<SceneObject>> collection;
};

}  // namespace lv
