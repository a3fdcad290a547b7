/*
 * Runs one showing of a pop-up and makes the object fit for the next. OnCreate notes the
 * template's look, OnSpawn restores it, and Show starts two tweens and two routines that run side
 * by side. EndRoutine alone decides when the showing is over; the fade only changes the label's
 * alpha. Through End a pooled pop-up reaches OnDespawn, which stops the tweens.
 */
#include "game/effects/TextPopUp.h"

#include <vector>

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITweens.h"
#include "game/core/SimplePool.h"
#include "game/effects/EffectsManager.h"

namespace lv {

// Has to run before the first Show or OnSpawn, while text, colour, scale and position are still
// the template's own.
void TextPopUp::OnCreate() {
  textField = GetComponent<TextLabel>();
  if (textField) {
    restText_ = textField->text;
    restColor_ = textField->color;
  }
  restScale_ = LabelObject().LocalScale();
  if (const UIRect* rect = GetComponent<UIRect>()) restPosition_ = rect->anchoredPosition;
}

void TextPopUp::OnSpawn() {
  pooled_ = true;
  parked_ = false;
  // Tweens go first, so that none can write over the values restored below.
  StopTweens();
  if (textField) {
    textField->text = restText_;
    textField->color = restColor_;
  }
  LabelObject().SetLocalScale(restScale_);
  if (UIRect* rect = GetComponent<UIRect>()) rect->anchoredPosition = restPosition_;
}

// The pool's deactivation drops the routines; the tweens would run on while parked.
void TextPopUp::OnDespawn() {
  parked_ = true;
  StopTweens();
}

void TextPopUp::StopTweens() {
  moveUp_.Kill();
  scale_.Kill();
}

const TextPopUpSettings& TextPopUp::Settings() const {
  static const TextPopUpSettings defaults;
  return settings ? *settings : defaults;
}

SceneObject& TextPopUp::LabelObject() const { return textField ? textField->Owner() : Owner(); }

void TextPopUp::Show(const std::string& text, const Color& color) {
  if (textField) textField->color = color;
  Show(text);
}

// Expects the pop-up at its rest look: the offset is added to the current position, so a second
// call without a respawn would shift it again.
void TextPopUp::Show(const std::string& text) {
  const TextPopUpSettings& s = Settings();
  if (textField) textField->text = text;

  // A pop-up is a UI element: its local position is its anchored position in the container.
  if (UIRect* rect = GetComponent<UIRect>()) {
    rect->anchoredPosition += Vec2(s._localOffset.x, s._localOffset.y);
    if (s.applyMoveUp) {
      // The end point is taken after the offset: from y 20 with an offset of 10 and the default
      // rise of 500, the tween ends at y 530.
      moveUp_ = TweenAnchoredPosition(*rect, rect->anchoredPosition + Vec2(0, s.UpDistance), s.MoveUpDuration);
    }
  }

  switch (s.scaleType) {
    case TextPopUpSettings::ScaleType::Linear:
      scale_ = TweenLocalScale(LabelObject(), Vec3(s.LinearScaleFactor), s.ScaleDuration);
      break;
    case TextPopUpSettings::ScaleType::Punch:
      scale_ = PunchScale(LabelObject(), Vec3(s.PunchScaleFactor), s.ScaleDuration, s.PunchVibrationsCount, 1);
      break;
    case TextPopUpSettings::ScaleType::None:
      break;
  }

  if (s.applyFade) StartRoutine(FadeRoutine());
  StartRoutine(EndRoutine());
}

Routine TextPopUp::FadeRoutine() {
  const float duration = Settings().FadeDuration;
  float t = duration;
  for (;;) {
    // Tested before the division, so a duration of 0 clears the label at once and never divides by
    // zero.
    if (t <= 0) {
      if (textField) textField->SetAlpha(0);
      co_return;
    }
    // Runs from 1 down towards 0: with a duration of 2.25 s, 0.9 s into the fade gives 1.35 / 2.25
    // = 0.6. Without an effects manager this fraction is itself the alpha, a straight fade.
    const float x = t / duration;
    EffectsManager* effects = EffectsManager::Instance();
    const float alpha = effects ? effects->GetTextPopUpOptions().FadeOutCurve().Evaluate(x) : x;
    if (textField) textField->SetAlpha(alpha);
    t -= GetEngine().GetTime().DeltaTime();
    co_await NextFrame();
  }
}

Routine TextPopUp::EndRoutine() {
  co_await WaitSeconds(Settings().DestroyAfterSeconds);
  End();
}

void TextPopUp::End() {
  if (pooled_) {
    SimplePool::Despawn(Owner());
  } else {
    Owner().Destroy();
  }
}

void TextPopUp::ReserveRoutineFrames(int shows) {
  // Made and dropped unstarted: their frames go to the free lists the next showings take from.
  std::vector<Routine> frames;
  // All frames are held together until the vector goes; dropped one by one, a single frame could
  // serve every turn. Three shows need six frames, and a negative count is taken as 0 because the
  // cast would make it huge.
  frames.reserve(static_cast<size_t>(shows > 0 ? shows : 0) * 2);
  for (int i = 0; i < shows; ++i) {
    frames.push_back(FadeRoutine());
    frames.push_back(EndRoutine());
  }
}

}  // namespace lv
