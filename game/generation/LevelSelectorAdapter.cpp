/*
 * Each initialisation replaces the selector, so its random state starts from the seed again.
 */
#include "game/generation/LevelSelectorAdapter.h"

#include <memory>

#include "game/generation/LevelProvider.h"

namespace lv {

void LevelSelectorAdapter::Initialize(LevelProvider& provider) {
  Selector = std::make_shared<LevelSelector>();
  Selector->Initialize(provider);
}

}  // namespace lv
