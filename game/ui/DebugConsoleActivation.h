#pragma once
// DebugConsoleActivation: a hidden switch; pressing and holding its UI area for
// activationHoldTimeSeconds of real time shows or hides the in-game log console.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/PointerHandlers.h"

namespace lv {

class DebugConsoleActivation : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  float activationHoldTimeSeconds = 4;  ///< real seconds the press must last
  Ref<LogConsole> debugLogManager;      ///< the console whose object is shown or hidden

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  /// Shows the console's object when hidden, hides it when shown.
  void ToggleActive();
  /// Waits activationHoldTimeSeconds of real time (not `seconds`), then runs `action`.
  Routine InvokeAfter(float seconds, std::function<void()> action);

 private:
  RoutineHandle activationHoldProcess;
};

}  // namespace lv
