#include "content/game/MainScene.h"

#include "content/game/GameAssets.h"
#include "content/game/GeneratedLevelRig.h"
#include "content/game/LevelSourceSwitch.h"
#include "content/game/LevelEventPrinter.h"
#include "content/game/Screens.h"
#include "content/game/SkinDressing.h"
#include "content/game/StoredSkins.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ImpulseSignal.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/autopilot/Autopilot.h"
#include "engine/core/Template.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HapticManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/RewardMachine.h"
#include "game/effects/TextPopUp.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CameraTarget.h"
#include "game/input/InputManager.h"
#include "game/generation/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"
#include "game/level/ScoreManager.h"
#include "game/skins/SkinColorSetterFogBehaviour.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsSerializeManager.h"
#include "game/services/AnalyticsStarter.h"
#include "game/services/InterstitialAdsManager.h"
#include "game/services/LevelEventsReporter.h"

namespace lv {
namespace {

// The rendering camera, driven by the level's virtual cameras and shaken by impulses.
Camera& BuildCamera(Scene& scene, SceneObject& managers) {
  SceneObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.SetPosition(Vec3(0, 4, -6));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetBackgroundColor(Color{0.62f, 0.82f, 0.95f, 1});
  managers.AddComponent<CameraManager>().ActiveCamera = &camera;
  managers.AddComponent<CameraTarget>();

  auto& impulses = managers.AddComponent<CameraImpulseController>();
  impulses.impulseSource = &camera.Owner().AddComponent<ImpulseSource>();
  const auto signal = [](float amplitude, float duration) {
    auto s = std::make_shared<ImpulseSignal>();
    s->amplitude = amplitude;
    s->duration = duration;
    return s;
  };
  impulses.lightSignal = signal(0.05f, 0.2f);
  impulses.mediumSignal = signal(0.12f, 0.3f);
  impulses.heavySignal = signal(0.3f, 0.5f);
  return camera;
}

// The themes: the level-driven manager, the stored copies of its skins and the fog.
void BuildSkins(SceneObject& managers, const GameAssets& assets) {
  managers.AddComponent<StoredSkins>();
  managers.AddComponent<SkinsSerializeManager>();
  auto& skins = managers.AddComponent<SkinsManager>();
  assets.skins.ApplyTo(skins);
  managers.AddComponent<SkinColorSetterFogBehaviour>().FogCT = SkinTag("Fog", SkinTag::SkinTagType::Gradient);
}

// Text pop-ups and reward entities appear in the screens' pop-up layer.
void BuildEffects(SceneObject& managers, const Screens& screens) {
  auto& popUps = managers.AddComponent<PopUpManager>();
  popUps.container = screens.popUps;
  popUps.cleanUp = true;
  auto& effects = managers.AddComponent<EffectsManager>();
  effects.textPopUpOptions.defaultTemplate = MakeTemplate("TextPopUp", [](SceneObject& root) {
    auto& rect = root.AddComponent<UIRect>();
    rect.sizeDelta = {400, 100};
    auto& label = root.AddComponent<TextLabel>();
    label.fontSize = 64;
    label.outlineColor = Color{0, 0, 0, 0.7f};
    label.outlineWidth = 0.1f;
    root.AddComponent<TextPopUp>();
  });
  effects.rewardMachineOptions.defaultTemplate = MakeTemplate("Reward", [](SceneObject& root) {
    root.AddComponent<UIRect>().sizeDelta = {60, 60};
    root.AddComponent<UIImage>().color = Color{1, 0.85f, 0.3f, 1};
    root.AddComponent<RewardEntityComponents>();
  });
  auto& rewards = managers.AddComponent<RewardMachine>();
  rewards.container = screens.popUps;
  rewards.defaultTargetRect = screens.rewardTarget;
}

// Generated levels after the authored ones: the pipeline, its controller, the rig that
// makes each generated level playable, and the switch between the two sources.
void BuildGeneration(Scene& scene, SceneObject& managers, LevelSystem& levelSystem, const GameAssets& assets) {
  // The controller alone builds and clears generated levels, and only while it is enabled.
  AddLevelGeneration(scene.CreateObject("Generation"), *assets.generated).HandleGenerationAndCleanUp = false;
  auto& source = managers.AddComponent<LevelSourceSwitch>();
  source.levelSystem = &levelSystem;
  source.levelController = &managers.AddComponent<LevelController>();
  source.rig = &managers.AddComponent<GeneratedLevelRig>();
  source.authoredLevels = static_cast<int>(assets.levels.entries.size());
  source.Apply(Engine::Current().Prefs().GetInt(LevelTracker::kLevelKey, LevelTracker::DEFAULT_LEVEL));
}

}  // namespace

void BuildMainScene(Scene& scene, const std::shared_ptr<GameAssets>& assets) {
  SceneObject& managers = scene.CreateObject("Managers");
  managers.AddComponent<GameSettingsProvider>(assets->settings);
  managers.AddComponent<LevelManager>();
  auto& levelSystem = managers.AddComponent<LevelSystem>();
  levelSystem.levels = assets->levels.entries;
  levelSystem.nonRandomProgressionAfterAllLevelsComplete = assets->levels.nonRandomProgressionAfterAllLevelsComplete;
  managers.AddComponent<ScoreManager>();
  if (assets->generated) BuildGeneration(scene, managers, levelSystem, *assets);
  managers.AddComponent<InputManager>();
  managers.AddComponent<HapticManager>();
  managers.AddComponent<InterstitialAdsManager>();
  managers.AddComponent<LevelEventsReporter>();
  managers.AddComponent<AnalyticsStarter>();
  if (assets->options.printLevelEvents || assets->options.levels > 0) {
    auto& printer = managers.AddComponent<LevelEventPrinter>();
    printer.print = assets->options.printLevelEvents;
    printer.quitAfterCompletedLevels = assets->options.levels;
  }

  BuildSkins(managers, *assets);
  SceneObject& ui = scene.CreateObject("UI");
  const Screens screens = BuildScreens(ui);
  BuildEffects(managers, screens);
  Camera& camera = BuildCamera(scene, managers);
  DressMain(ui);
  DressMain(camera.Owner());
  if (assets->options.autopilot) scene.CreateObject("Autopilot").AddComponent<Autopilot>();
}

}  // namespace lv
