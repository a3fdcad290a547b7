#pragma once
// PositionerAdapter: lets a positioner live in an authored data asset.

#include <memory>

#include "game/generation/IPositioner.h"

namespace lv {

template <class TPositioner, class TData, class TGenerator>
class PositionerAdapter : public IPositioner<TData, TGenerator> {
 public:
  Vec3 Place(const TData& data) override { return Positioner->Place(data); }
  void Initialize(TGenerator& generator) override { Positioner->Initialize(generator); }

  std::shared_ptr<TPositioner> Positioner;
};

}  // namespace lv
