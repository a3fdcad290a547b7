/*
 * Lists a light in the RenderRegistry while it is enabled; registry_, null while unlisted, guards
 * both removals.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace lv {

Light::~Light() {
  if (registry_) registry_->Remove(*this);
}

void Light::OnEnabled() { GetEngine().Service<RenderRegistry>().Add(*this); }

void Light::OnDisabled() {
  if (registry_) registry_->Remove(*this);
}

}  // namespace lv
