/*
 * Receives gameplay's requests for visual feedback and forwards them to whichever manager does the
 * work. Text and reward requests first resolve a template index, then look up the scene's pop-up
 * manager or reward machine. Shakes go out through a static event instead, so the sender needs no
 * reference to its listeners. Confetti is instantiated here directly, from a map filled in
 * OnCreate.
 */
#include "game/effects/EffectsManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/effects/ActiveCamera.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardMachine.h"
#include "game/effects/TextPopUp.h"

namespace lv {

Event<EffectsManager, EffectsManager::ImpulseType>& EffectsManager::CameraShakeEvent() {
  // Class-wide: it outlives any one manager and scene; a new engine starts it empty.
  static Event<EffectsManager, ImpulseType> cameraShake;
  // The static initialiser runs once, so the reset is registered a single time however often the
  // event is fetched.
  static const bool resetRegistered = [] {
    Engine::AddStaticReset([] { cameraShake.Clear(); });
    return true;
  }();
  (void)resetRegistered;
  return cameraShake;
}

void EffectsManager::OnCreate() {
  SceneSingleton<EffectsManager>::OnCreate();
  // The map is built once from the authored list; entries added to it later are not seen by
  // PlayConfetti. If a kind appears twice, the later entry wins.
  for (const Confetti& confetti : confettis) {
    confettiTemplateByConfettiType[static_cast<int>(confetti.confettiType)] = confetti.template_;
  }
}

void EffectsManager::LogMissingTemplate() {
  Log::Warning("Pop up was not assigned in the inspector. Default prefab will be used");
}

void EffectsManager::ShowText(PopUpSpace space, const std::string& text, const Vec3& position,
                              std::optional<Color> color, int popUpTemplateIndex) {
  // An index of -1, the default of the public methods, selects the default template without a
  // warning.
  TemplateRef popUp = TryGetPopUpTemplate(popUpTemplateIndex, textPopUpOptions);
  PopUpManager* manager = PopUpManager::Instance();
  if (!manager) {
    Log::Warning("No PopUpManager in the scene: the text pop-up \"" + text + "\" is not shown");
    return;
  }
  manager->PopUp(space, text, position, popUp, color);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, int popUpTemplateIndex) {
  // Screen positions become the pop-up's anchored position, so zero puts it at its anchor.
  ShowText(PopUpSpace::Screen, text, Vec3(0), std::nullopt, popUpTemplateIndex);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, const Color& color, int popUpTemplateIndex) {
  ShowText(PopUpSpace::Screen, text, Vec3(0), color, popUpTemplateIndex);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, Vec2 position, int popUpTemplateIndex) {
  ShowText(PopUpSpace::Screen, text, Vec3(position, 0), std::nullopt, popUpTemplateIndex);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, const Color& color, Vec2 position,
                                         int popUpTemplateIndex) {
  ShowText(PopUpSpace::Screen, text, Vec3(position, 0), color, popUpTemplateIndex);
}

void EffectsManager::ShowTextWorldSpace(const std::string& text, const Vec3& worldposition, int popUpTemplateIndex) {
  ShowText(PopUpSpace::World, text, worldposition, std::nullopt, popUpTemplateIndex);
}

void EffectsManager::ShowTextWorldSpace(const std::string& text, const Vec3& worldposition, const Color& color,
                                        int popUpTemplateIndex) {
  ShowText(PopUpSpace::World, text, worldposition, color, popUpTemplateIndex);
}

void EffectsManager::ShakeCamera(ImpulseType impulseType) {
  Event<EffectsManager, ImpulseType>& shake = CameraShakeEvent();
  if (!shake.Empty()) shake.Raise(impulseType);
}

void EffectsManager::ShowRewardBurstScreenSpace(int count, std::optional<Vec2> spawnPoint,
                                                std::optional<Vec2> destination, int templateIndex) {
  // Without a spawn point the burst starts at zero, which in screen space is the centre.
  Vec2 spawn{0, 0};
  if (spawnPoint) {
    const Input& input = Input::Of(GetEngine());
    // Whole-number halves, as the container's anchor sits on the truncated centre.
    const Vec2 centre{static_cast<float>(input.ScreenWidth() / 2), static_cast<float>(input.ScreenHeight() / 2)};
    // Converts from screen pixels to an offset from the centre: on a screen 1081 wide the centre
    // is 540, so x = 700 becomes 160.
    spawn = *spawnPoint - centre;
  }
  if (RewardMachine* machine = RewardMachine::Instance()) {
    machine->ShowRewardBurst(PopUpSpace::Screen, TryGetPopUpTemplate(templateIndex, rewardMachineOptions), spawn,
                             count, destination);
  }
}

void EffectsManager::ShowRewardBurstWorldSpace(int count, std::optional<Vec3> spawnPoint,
                                               std::optional<Vec2> destination, int templateIndex) {
  Vec2 spawn{0, 0};
  if (spawnPoint) {
    // With no camera to project through, the spawn stays at zero and the burst is still requested.
    if (Camera* camera = ActiveCamera(GetEngine())) {
      const Vec3 screen = camera->WorldToScreenPoint(*spawnPoint);
      // These are plain screen pixels, not centred as in the screen-space version; the PopUpSpace
      // passed along tells the reward machine which of the two it is getting.
      spawn = Vec2(screen.x, screen.y);
    }
  }
  if (RewardMachine* machine = RewardMachine::Instance()) {
    machine->ShowRewardBurst(PopUpSpace::World, TryGetPopUpTemplate(templateIndex, rewardMachineOptions), spawn,
                             count, destination);
  }
}

void EffectsManager::PlayConfetti(ConfettiType type) {
  auto it = confettiTemplateByConfettiType.find(static_cast<int>(type));
  // A kind that was never authored and one authored with an empty template are treated alike.
  if (it == confettiTemplateByConfettiType.end() || !it->second) {
    Log::Warning("No confetti template for kind " + std::to_string(static_cast<int>(type)));
    return;
  }
  it->second->Instantiate(nullptr, false);
}

}  // namespace lv
