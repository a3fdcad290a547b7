#pragma once
// DefaultPositionerAdapter: the default positioner kept in a data asset.

#include "engine/core/DataAsset.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/PositionerAdapter.h"

namespace lv {

class DefaultPositionerAdapter : public DataAsset,
                                 public PositionerAdapter<DefaultPositioner, DefaultPositionerData, DefaultGenerator> {
 public:
  /// Makes a fresh positioner and hands it the generator.
  void Initialize(DefaultGenerator& generator) override {
    Positioner = std::make_shared<DefaultPositioner>();
    Positioner->Initialize(generator);
  }
};

}  // namespace lv
