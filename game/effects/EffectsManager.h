#pragma once
// EffectsManager: the single entry point through which gameplay asks for visual feedback:
// text pop-ups in screen or world space, camera shakes, reward bursts and confetti. It
// picks the template for each request and hands the work to the pop-up manager, the
// impulse controllers and the reward machine.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/curve/Curve.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/PopUpOptionsBase.h"
#include "game/effects/PopUpSpace.h"

namespace lv {

class TextPopUp;
class RewardEntityComponents;

class EffectsManager : public SceneSingleton<EffectsManager> {
 public:
  enum class ImpulseType { Light = 0, Medium = 1, Heavy = 2 };
  enum class ConfettiType { Confetti_1 = 0, Confetti_2 = 1, Confetti_3 = 2, Confetti_4 = 3 };

  struct TextPopUpOptions : PopUpOptionsBase<TextPopUp> {
    /// Alpha of a fading pop-up by the remaining fraction of its fade (1 at its start).
    Curve fadeOutCurve = Curve::Linear(0, 0, 1, 1);
    const Curve& FadeOutCurve() const { return fadeOutCurve; }
  };
  struct RewardMachineOptions : PopUpOptionsBase<RewardEntityComponents> {};

  struct Confetti {
    ConfettiType confettiType = ConfettiType::Confetti_1;
    TemplateRef template_;
    ConfettiType GetConfettiType() const { return confettiType; }
    const TemplateRef& Template() const { return template_; }
  };

  TextPopUpOptions textPopUpOptions;
  RewardMachineOptions rewardMachineOptions;
  std::vector<Confetti> confettis;  // at most one entry per kind

  const TextPopUpOptions& GetTextPopUpOptions() const { return textPopUpOptions; }
  const RewardMachineOptions& GetTRewardmachineoptins() const { return rewardMachineOptions; }

  /// The camera-shake event: every enabled impulse controller listens, across scenes.
  static EventSink<ImpulseType>& CameraShake() { return CameraShakeEvent(); }

  void ShowTextScreenSpace(const std::string& text, int popUpTemplateIndex = -1);
  void ShowTextScreenSpace(const std::string& text, const Color& color, int popUpTemplateIndex = -1);
  void ShowTextScreenSpace(const std::string& text, Vec2 position, int popUpTemplateIndex = -1);
  void ShowTextScreenSpace(const std::string& text, const Color& color, Vec2 position, int popUpTemplateIndex = -1);
  void ShowTextWorldSpace(const std::string& text, const Vec3& worldposition, int popUpTemplateIndex = -1);
  void ShowTextWorldSpace(const std::string& text, const Vec3& worldposition, const Color& color,
                          int popUpTemplateIndex = -1);

  /// Raises the camera-shake event when anything listens.
  void ShakeCamera(ImpulseType impulseType);

  void ShowRewardBurstScreenSpace(int count, std::optional<Vec2> spawnPoint = std::nullopt,
                                  std::optional<Vec2> destination = std::nullopt, int templateIndex = -1);
  void ShowRewardBurstWorldSpace(int count, std::optional<Vec3> spawnPoint = std::nullopt,
                                 std::optional<Vec2> destination = std::nullopt, int templateIndex = -1);

  /// One instance of the template stored for `type`, at the template's own placement;
  /// a kind without a template logs a warning and shows nothing.
  void PlayConfetti(ConfettiType type);

  /// The template for `templateIndex`: the default one for a negative or too large index,
  /// and, with a warning, for an empty custom slot.
  template <class T>
  static TemplateRef TryGetPopUpTemplate(int templateIndex, const PopUpOptionsBase<T>& templatesData);

  void OnCreate() override;

 private:
  static Event<EffectsManager, ImpulseType>& CameraShakeEvent();
  static void LogMissingTemplate();
  void ShowText(PopUpSpace space, const std::string& text, const Vec3& position, std::optional<Color> color,
                int popUpTemplateIndex);

  std::map<int, TemplateRef> confettiTemplateByConfettiType;
};

template <class T>
TemplateRef EffectsManager::TryGetPopUpTemplate(int templateIndex, const PopUpOptionsBase<T>& templatesData) {
  if (templateIndex < 0) return templatesData.defaultTemplate;
  if (templateIndex >= static_cast<int>(templatesData.customTemplates.size())) return templatesData.defaultTemplate;
  if (const TemplateRef& custom = templatesData.customTemplates[templateIndex]) return custom;
  LogMissingTemplate();
  return templatesData.defaultTemplate;
}

}  // namespace lv
