/*
 * Keeps an authored selector, or makes one before the base initialises.
 */
#include "game/generation/LevelProvider.h"

#include <memory>

namespace lv {

void LevelProvider::Initialize() {
  if (!selector) selector = std::make_shared<LevelSelectorAdapter>();
  Provider::Initialize();
}

}  // namespace lv
