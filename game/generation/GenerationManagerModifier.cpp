/*
 * Finds the manager once, at creation.
 */
#include "game/generation/GenerationManagerModifier.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace lv {

void GenerationManagerModifier::OnCreate() {
  manager_ = GetComponent<IGenerationManager>();
  // IGenerationManager is no Component, so this cross-cast supplies the Ref that
  // generationManager() tests.
  managerComponent_ = dynamic_cast<Component*>(manager_);
  if (!manager_) Log::Error("\"" + Owner().Name() + "\" has a generation modifier but no generation manager on the same object");
}

}  // namespace lv
