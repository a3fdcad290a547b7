#include "game/ui/UIPanelBehaviour.h"

#include "engine/core/Engine.h"

namespace lv {

UIPanelBehaviour::~UIPanelBehaviour() { uiPanels.erase(this); }

void UIPanelBehaviour::Register() {
  static const bool resetRegistered = [] {
    // Panels belong to one engine; the next engine (the next test) starts with none.
    Engine::AddStaticReset([] { uiPanels.clear(); });
    return true;
  }();
  (void)resetRegistered;
  uiPanels.insert(this);
}

void UIPanelBehaviour::OnPanelDestroyed() { uiPanels.erase(this); }

}  // namespace lv
