#pragma once
// LevelSelectorAdapter: the data asset that holds a LevelProvider's selector. Initialising
// it creates a fresh LevelSelector, so an asset shared by several providers serves the one
// initialised last.

#include "engine/core/Template.h"
#include "game/generation/LevelSelector.h"
#include "game/generation/SelectorAdapter.h"

namespace lv {

class LevelSelectorAdapter : public SelectorAdapter<LevelSelector, LevelProvider, TemplateRef, TemplateRef> {
 public:
  void Initialize(LevelProvider& provider) override;
  TemplateRef Select(int level) { return Selector->Select(level); }
  using SelectorAdapter::Select;
};

}  // namespace lv
