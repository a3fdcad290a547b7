#include "game/effects/TextPopUp.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITweens.h"
#include "game/core/DeferredInvoker.h"
#include "game/effects/EffectsManager.h"

namespace lv {

void TextPopUp::OnCreate() { textField = GetComponent<TextLabel>(); }

const TextPopUpSettings& TextPopUp::Settings() const {
  static const TextPopUpSettings defaults;
  return settings ? *settings : defaults;
}

void TextPopUp::Show(const std::string& text, const Color& color) {
  if (textField) textField->color = color;
  Show(text);
}

void TextPopUp::Show(const std::string& text) {
  const TextPopUpSettings& s = Settings();
  if (textField) textField->text = text;

  // A pop-up is a UI element: its local position is its anchored position in the container.
  if (UIRect* rect = GetComponent<UIRect>()) {
    rect->anchoredPosition += Vec2(s._localOffset.x, s._localOffset.y);
    if (s.applyMoveUp) {
      TweenAnchoredPosition(*rect, rect->anchoredPosition + Vec2(0, s.UpDistance), s.MoveUpDuration);
    }
  }

  SceneObject& label = textField ? textField->Owner() : Owner();
  switch (s.scaleType) {
    case TextPopUpSettings::ScaleType::Linear:
      TweenLocalScale(label, Vec3(s.LinearScaleFactor), s.ScaleDuration);
      break;
    case TextPopUpSettings::ScaleType::Punch:
      PunchScale(label, Vec3(s.PunchScaleFactor), s.ScaleDuration, s.PunchVibrationsCount, 1);
      break;
    case TextPopUpSettings::ScaleType::None:
      break;
  }

  if (s.applyFade) StartRoutine(FadeRoutine());

  SceneObject* self = &Owner();
  StartRoutine(DeferredInvoker::InvokeAfter(s.DestroyAfterSeconds, [self] { self->Destroy(); }));
}

Routine TextPopUp::FadeRoutine() {
  const float duration = Settings().FadeDuration;
  float t = duration;
  for (;;) {
    if (t <= 0) {
      if (textField) textField->SetAlpha(0);
      co_return;
    }
    const float x = t / duration;
    EffectsManager* effects = EffectsManager::Instance();
    const float alpha = effects ? effects->GetTextPopUpOptions().FadeOutCurve().Evaluate(x) : x;
    if (textField) textField->SetAlpha(alpha);
    t -= GetEngine().GetTime().DeltaTime();
    co_await NextFrame();
  }
}

}  // namespace lv
