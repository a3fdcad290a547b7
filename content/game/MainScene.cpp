/*
 * Assembles the running game from the loaded assets: the managers share one object, and the UI,
 * camera and sun are scene objects of their own. BuildMainScene sets the order, and the helpers
 * above it each build one part. Managers come before the screens, since the settings panel's
 * callback needs the pause component, and the screens come before the effects, which need the
 * pop-up area and the reward target. Theme tags go on near the end, over objects already built.
 * The asset options decide whether the event printer and the autopilot are added.
 */
#include "content/game/MainScene.h"

#include "content/game/BackgroundPause.h"
#include "content/game/GameAssets.h"
#include "content/game/GeneratedLevelRig.h"
#include "content/game/LevelSourceSwitch.h"
#include "content/game/LevelEventPrinter.h"
#include "content/game/LevelTally.h"
#include "content/game/Screens.h"
#include "content/game/SkinDressing.h"
#include "content/game/StoredSkins.h"
#include "content/screens/EffectsRig.h"
#include "content/screens/SettingsPanel.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "game/autopilot/Autopilot.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/HapticManager.h"
#include "game/effects/CameraManager.h"
#include "game/gameplay/CameraTarget.h"
#include "game/input/InputManager.h"
#include "game/generation/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"
#include "game/level/ScoreManager.h"
#include "game/skins/SkinColorSetterFogBehaviour.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsSerializeManager.h"
#include "game/sound/SettingsSwitches.h"
#include "game/sound/SoundDirector.h"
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
  // A starting colour: DressMain later ties the background to the theme's "Background" tag.
  camera.SetBackgroundColor(Color{0.62f, 0.82f, 0.95f, 1});
  managers.AddComponent<CameraManager>().ActiveCamera = &camera;
  managers.AddComponent<CameraTarget>();

  AddCameraShakes(managers, camera);
  return camera;
}

// The sun: high behind the right shoulder, soft enough that light themes keep their
// colours instead of washing out to white.
SceneObject& BuildSun(Scene& scene) {
  SceneObject& sun = scene.CreateObject("Sun");
  sun.SetEulerAngles(Vec3(50, -30, 0));
  // White is a starting colour too, tied to the "Sun" tag by DressMain; the intensity is set only
  // here.
  sun.AddComponent<Light>(LightType::Directional, Color::White(), 0.75f);
  return sun;
}

// The themes: the level-driven manager, the stored copies of its skins and the fog.
void BuildSkins(SceneObject& managers, const GameAssets& assets) {
  managers.AddComponent<StoredSkins>();
  managers.AddComponent<SkinsSerializeManager>();
  auto& skins = managers.AddComponent<SkinsManager>();
  assets.skins.ApplyTo(skins);
  // Fog takes a gradient tag, unlike the plain colour tags that SkinDressing gives to renderers,
  // labels and buttons.
  managers.AddComponent<SkinColorSetterFogBehaviour>().FogCT = SkinTag("Fog", SkinTag::SkinTagType::Gradient);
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
  // The switch otherwise reacts only to level changes, so the saved level has to pick the source
  // once here. The fields above must be set first: Apply skips a null source, and an
  // authoredLevels still at 0 would make level 1 a generated one. With 10 authored levels, a saved
  // 10 enables the level system and 11 the controller and rig.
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
  // Without generation assets there is no switch, and the level system stays the only source, also
  // past the end of the list.
  if (assets->generated) BuildGeneration(scene, managers, levelSystem, *assets);
  managers.AddComponent<InputManager>();
  managers.AddComponent<HapticManager>();
  managers.AddComponent<SettingsSwitches>();
  auto& pause = managers.AddComponent<BackgroundPause>();
  managers.AddComponent<InterstitialAdsManager>();
  managers.AddComponent<LevelEventsReporter>();
  managers.AddComponent<LevelTally>();
  managers.AddComponent<AnalyticsStarter>();
  // A level limit needs the printer even when printing is off, because the counter that ends the
  // run lives in it.
  if (assets->options.printLevelEvents || assets->options.levels > 0) {
    auto& printer = managers.AddComponent<LevelEventPrinter>();
    printer.print = assets->options.printLevelEvents;
    printer.quitAfterCompletedLevels = assets->options.levels;
  }

  BuildSkins(managers, *assets);
  SceneObject& ui = scene.CreateObject("UI");
  const Screens screens = BuildScreens(ui);
  // The callback outlives this function, so it captures a Ref by value and tests it on each call
  // instead of keeping a reference to the local. The hold is made under the Player reason.
  screens.settings->holdLevel = [pause = Ref<BackgroundPause>(&pause)](bool held) {
    if (pause) pause->Hold(BackgroundPause::Reason::Player, held);
  };
  AddEffects(managers, *screens.popUps, screens.rewardTarget);
  managers.AddComponent<SoundDirector>().ListenToButtons(ui);
  Camera& camera = BuildCamera(scene, managers);
  // DressMain reaches only what already hangs under the object it is given, so these calls follow
  // the building of the UI, and the camera and sun, which lie outside it, are passed separately. A
  // button or label added to the UI later gets no theme tag from here.
  DressMain(ui);
  DressMain(camera.Owner());
  DressMain(BuildSun(scene));
  if (assets->options.autopilot) scene.CreateObject("Autopilot").AddComponent<Autopilot>();
}

}  // namespace lv
