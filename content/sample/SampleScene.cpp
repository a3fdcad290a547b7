#include "content/sample/SampleScene.h"

#include "content/characters/CharacterKit.h"
#include "content/sample/SampleAutopilot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ImpulseSignal.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSettingsExample.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/RewardMachine.h"
#include "game/effects/TextPopUp.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CameraTarget.h"
#include "game/gameplay/CubeBumpLevelBehaviour.h"
#include "game/gameplay/ShakyPlaneBehaviour.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/ui/ExampleChildPanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIStateController.h"

namespace lv {
namespace {

constexpr Color kText{1, 1, 1, 1};
constexpr float kFinishZ = 10;     // the cube starts at z 0
constexpr float kPathWidth = 6;

struct PlaneSpec {
  const char* name;
  float z;
  Color color;
  const char* text;
  EffectsManager::ImpulseType impulse;
  int score;
  bool isFinish;
  int rewards;
};

// Across the way, in order; the cube (1 unit wide) meets the finish plane just before the
// finish point.
constexpr PlaneSpec kPlanes[] = {
    {"PlaneNice", 3, {0.35f, 0.65f, 1, 0.55f}, "Nice!", EffectsManager::ImpulseType::Light, 10, false, 0},
    {"PlaneGreat", 6, {1, 0.6f, 0.2f, 0.55f}, "Great!", EffectsManager::ImpulseType::Medium, 20, false, 0},
    {"PlaneFinish", 9, {0.3f, 0.9f, 0.45f, 0.55f}, "Finish!", EffectsManager::ImpulseType::Heavy, 50, true, 12},
};

SceneObject& Rect(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                  Vec2 size) {
  SceneObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<UIRect>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

TextLabel& Label(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                 float fontSize) {
  auto& label = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size).AddComponent<TextLabel>(text);
  label.fontSize = fontSize;
  label.color = kText;
  label.outlineColor = Color{0, 0, 0, 0.6f};
  label.outlineWidth = 0.08f;
  return label;
}

// A screen of the state controller: a group over the canvas, hidden until shown.
UIGroup& Screen(SceneObject& canvas, const std::string& name) {
  SceneObject& object = Rect(canvas, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto& group = object.AddComponent<UIGroup>();
  group.alpha = 0;
  group.blocksInput = false;
  object.SetActive(false);
  return group;
}

struct SampleUi {
  UIRect* popUps = nullptr;
  UIRect* rewardTarget = nullptr;
  ExampleChildPanel* panel = nullptr;
};

SampleUi BuildUi(Scene& scene) {
  SceneObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();

  // The touch panel under everything: holding it moves the cube.
  SceneObject& touch = Rect(canvasObject, "InputPanel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  touch.AddComponent<UIImage>().color = Color::Clear();
  touch.AddComponent<InputPanel>();

  auto& controller = canvasObject.AddComponent<UIStateController>();
  UIGroup& ready = Screen(canvasObject, "ReadyToPlay");
  Label(ready.Owner(), "Hint", {0, -420}, {900, 120}, "TOUCH AND HOLD", 84);
  UIGroup& playing = Screen(canvasObject, "Playing");
  auto& score = Rect(playing.Owner(), "Score", {0.5f, 1}, {0.5f, 1}, {0, -140}, {600, 200}).AddComponent<ScorePanel>();
  score.ScoreText = &Label(score.Owner(), "ScoreText", {0, 20}, {600, 90}, "0", 80);
  score.BestScoreText = &Label(score.Owner(), "BestScoreText", {0, -55}, {600, 50}, "Best: 0", 40);
  UIGroup& result = Screen(canvasObject, "Result");
  controller.levelText = &Label(result.Owner(), "LevelText", {0, 420}, {900, 110}, "Level 1", 80);
  controller.levelStatusText = &Label(result.Owner(), "StatusText", {0, 280}, {1000, 130}, "", 110);
  controller.amountCompleteText = &Label(result.Owner(), "Amount", {0, 140}, {400, 120}, "0%", 96);
  controller.UIStateReadyToPlay = {LevelStateType::NotPlaying, {&ready}};
  controller.UIStatePlaying = {LevelStateType::Playing, {&playing}};
  controller.UIStateWin = {LevelStateType::Won, {&result, &playing}};
  controller.UIStateLose = {LevelStateType::Lost, {&result, &playing}};

  // The sample panel, closed until the first touch opens it; it never takes touches, so
  // the finger that opened it keeps driving the cube.
  SceneObject& panelObject = Rect(canvasObject, "ExampleChildPanel", {0.5f, 0}, {0.5f, 0}, {0, 260}, {900, 160});
  auto& shade = panelObject.AddComponent<UIImage>();
  shade.color = Color{0.1f, 0.1f, 0.15f, 0.55f};
  shade.raycastTarget = false;
  Label(panelObject, "Caption", {0, 0}, {880, 140}, "SAMPLE PANEL", 64);
  SampleUi ui;
  ui.panel = &panelObject.AddComponent<ExampleChildPanel>();
  panelObject.SetActive(false);

  ui.popUps = Rect(canvasObject, "PopUps", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetComponent<UIRect>();
  ui.rewardTarget = score.Owner().GetComponent<UIRect>();
  return ui;
}

void BuildEffects(SceneObject& managers, const SampleUi& ui) {
  auto& popUps = managers.AddComponent<PopUpManager>();
  popUps.container = ui.popUps;
  auto& effects = managers.AddComponent<EffectsManager>();
  effects.textPopUpOptions.defaultTemplate = MakeTemplate("SampleTextPopUp", [](SceneObject& root) {
    root.AddComponent<UIRect>().sizeDelta = {400, 100};
    auto& label = root.AddComponent<TextLabel>();
    label.fontSize = 72;
    label.outlineColor = Color{0, 0, 0, 0.7f};
    label.outlineWidth = 0.1f;
    root.AddComponent<TextPopUp>();
  });
  effects.rewardMachineOptions.defaultTemplate = MakeTemplate("SampleReward", [](SceneObject& root) {
    root.AddComponent<UIRect>().sizeDelta = {60, 60};
    root.AddComponent<UIImage>().color = Color{1, 0.85f, 0.3f, 1};
    root.AddComponent<RewardEntityComponents>();
  });
  auto& rewards = managers.AddComponent<RewardMachine>();
  rewards.container = ui.popUps;
  rewards.defaultTargetRect = ui.rewardTarget;
}

// The camera rides on the camera target, which shadows the cube, and is shaken by impulses.
void BuildCamera(Scene& scene, SceneObject& managers, const Vec3& cubeStart) {
  SceneObject& targetObject = scene.CreateObject("CameraTarget");
  targetObject.SetPosition(cubeStart);
  targetObject.AddComponent<CameraTarget>();
  SceneObject& cameraObject = targetObject.CreateChild("MainCamera");
  cameraObject.SetLocalPosition(Vec3(0, 6.5f, -6.5f));
  cameraObject.LookAt(cubeStart + Vec3(0, 0, 3));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetBackgroundColor(Color{0.2f, 0.22f, 0.3f, 1});
  managers.AddComponent<CameraManager>().ActiveCamera = &camera;

  auto& impulses = managers.AddComponent<CameraImpulseController>();
  impulses.impulseSource = &cameraObject.AddComponent<ImpulseSource>();
  const auto signal = [](float amplitude, float duration) {
    auto s = std::make_shared<ImpulseSignal>();
    s->amplitude = amplitude;
    s->duration = duration;
    return s;
  };
  impulses.lightSignal = signal(0.05f, 0.2f);
  impulses.mediumSignal = signal(0.12f, 0.3f);
  impulses.heavySignal = signal(0.3f, 0.5f);
}

ShakyPlaneBehaviour& BuildPlane(Scene& scene, const PlaneSpec& spec) {
  SceneObject& plane = scene.CreateObject(spec.name);
  plane.SetPosition(Vec3(0, 1, spec.z));
  auto& shape = plane.AddComponent<BoxShape>(Vec3(kPathWidth, 2, 0.2f));
  shape.SetTrigger(true);
  auto& shaky = plane.AddComponent<ShakyPlaneBehaviour>();
  shaky.meshRenderer = &kit::AddShape(plane, "Surface", PrimitiveType::Box, spec.color, Vec3(0, -0.4f, 0), Vec3(kPathWidth, 1.2f, 0.05f));
  shaky.popUpText = spec.text;
  shaky.ImpulseType = spec.impulse;
  shaky.scoreToAdd = spec.score;
  shaky.isFinish = spec.isFinish;
  shaky.win = spec.isFinish;
  shaky.rewardCount = spec.rewards;
  return shaky;
}

}  // namespace

std::shared_ptr<GameSettingsExample> LoadSampleSettings(const std::filesystem::path& file, std::string& error) {
  auto json = json::ParseFile(file.string(), error);
  if (!json) return nullptr;
  JsonReader reader(*json, file.string());
  auto settings = std::make_shared<GameSettingsExample>();
  settings->name = file.stem().string();
  // A document that is not an object is already reported by the reader.
  if (reader.IsObject()) {
    if (!reader.Has("Speed")) reader.Fail("Speed", "missing (the cube's velocity, [x, y, z])");
    reader.Read("Speed", settings->Speed);
    reader.WarnUnknownKeys();
  }
  if (!reader.Ok()) {
    error = reader.Errors().front();
    return nullptr;
  }
  return settings;
}

SampleLevel BuildSampleScene(Scene& scene, std::shared_ptr<GameSettingsExample> settings, bool autopilot) {
  SampleLevel level;
  SceneObject& managers = scene.CreateObject("Managers");
  managers.AddComponent<GameSettingsProvider>(std::move(settings));
  managers.AddComponent<LevelManager>();
  managers.AddComponent<ScoreManager>();
  managers.AddComponent<InputManager>();
  managers.AddComponent<StartPanel>();  // the first touch starts the level

  const SampleUi ui = BuildUi(scene);
  level.panel = ui.panel;
  BuildEffects(managers, ui);

  SceneObject& ground = scene.CreateObject("Ground");
  ground.SetPosition(Vec3(0, 0, kFinishZ / 2));
  kit::AddShape(ground, "Surface", PrimitiveType::Plane, Color{0.45f, 0.5f, 0.55f, 1}, Vec3(0),
                Vec3(kPathWidth / 10, 1, (kFinishZ + 8) / 10));

  SceneObject& cube = scene.CreateObject("Cube");
  cube.SetPosition(Vec3(0, 0.5f, 0));
  cube.AddComponent<MeshRenderer>(kit::SharedMesh(PrimitiveType::Box),
                                  MakeMaterial(Material::kStandardShader, Color{0.95f, 0.45f, 0.6f, 1}));
  cube.AddComponent<BoxShape>(Vec3(1));
  auto& body = cube.AddComponent<RigidBody>();
  body.SetKinematic(true);  // moved by code; its shape still meets the static trigger planes
  body.SetUseGravity(false);
  level.cube = &cube;

  SceneObject& finish = scene.CreateObject("Finish");
  finish.SetPosition(Vec3(0, 0, kFinishZ));
  kit::AddShape(finish, "PostLeft", PrimitiveType::Box, Color{1, 1, 1, 1}, Vec3(-kPathWidth / 2, 1.5f, 0),
                Vec3(0.2f, 3, 0.2f));
  kit::AddShape(finish, "PostRight", PrimitiveType::Box, Color{1, 1, 1, 1}, Vec3(kPathWidth / 2, 1.5f, 0),
                Vec3(0.2f, 3, 0.2f));
  kit::AddShape(finish, "Banner", PrimitiveType::Box, Color{0.3f, 0.9f, 0.45f, 1}, Vec3(0, 3, 0),
                Vec3(kPathWidth, 0.5f, 0.1f));
  level.finish = &finish;

  for (const PlaneSpec& spec : kPlanes) level.planes.push_back(&BuildPlane(scene, spec));

  BuildCamera(scene, managers, cube.Position());

  SceneObject& driverObject = scene.CreateObject("Level");
  level.driver = &driverObject.AddComponent<CubeBumpLevelBehaviour>();
  level.driver->cube = &cube;
  level.driver->finishPoint = &finish;
  if (autopilot) scene.CreateObject("Autopilot").AddComponent<SampleAutopilot>();
  return level;
}

std::optional<std::string> StartSampleScene(Engine& engine, const std::filesystem::path& contentDir, bool autopilot) {
  std::string error;
  std::shared_ptr<GameSettingsExample> settings = LoadSampleSettings(contentDir / kSampleSettingsFile, error);
  if (!settings) return error;
  engine.SetPrefs(std::make_unique<PreferenceStore>());
  engine.Scenes().Register(kSampleSceneName, 0, [settings, autopilot](Scene& scene) {
    BuildSampleScene(scene, settings, autopilot);
  });
  engine.Scenes().LoadScene(kSampleSceneName);
  return std::nullopt;
}

}  // namespace lv
