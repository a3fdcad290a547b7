#pragma once
// UIPanelBehaviour: the base of every UI panel. Panels register in a process-wide set when
// their UI state controller is created, and leave it when destroyed; code finds a panel of a
// kind through UIStateController::TryGetPanel.

#include <unordered_set>

#include "engine/core/Component.h"

namespace lv {

class UIPanelBehaviour : public Component {
 public:
  ~UIPanelBehaviour() override = 0;

  /// A copy of the registry, so callers cannot change it.
  static std::unordered_set<UIPanelBehaviour*> UIPanels() { return uiPanels; }

  /// Adds this panel to the registry unless it is there.
  void Register();

  void OnDestroyed() override { OnPanelDestroyed(); }

 protected:
  /// Leaves the registry.
  virtual void OnPanelDestroyed();

 private:
  static inline std::unordered_set<UIPanelBehaviour*> uiPanels;
};

}  // namespace lv
