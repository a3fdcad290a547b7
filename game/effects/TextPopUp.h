#pragma once
// TextPopUp: the component on every text pop-up template (a UI rectangle with a label).
// Show writes the text, then the pop-up rises, punches or grows, fades out along the
// effects manager's curve and destroys itself after its settings' lifetime.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/TextPopUpSettings.h"

namespace lv {

class TextPopUp : public Component {
 public:
  Ref<TextLabel> textField;       // the label on the same object, found at creation
  TextPopUpSettingsRef settings;  // a new asset's defaults when not authored

  /// Starts the rise, scale, fade and the delayed destruction.
  void Show(const std::string& text);
  /// Colours the label (alpha included), then shows it.
  void Show(const std::string& text, const Color& color);
  /// The fade: samples the fade-out curve from 1 down to 0, then leaves the label clear.
  Routine FadeRoutine();

  void OnCreate() override;

 private:
  const TextPopUpSettings& Settings() const;
};

}  // namespace lv
