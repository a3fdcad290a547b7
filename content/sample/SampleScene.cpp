/*
 * Builds the sample level in code and starts it. StartSampleScene reads the settings, then
 * registers a builder that calls BuildSampleScene and loads the scene. The builder makes the
 * managers first, then the UI, whose rects the effects need, then the cube, finish and planes, and
 * lastly the camera and the driver, which need the cube in place. The pieces are joined by plain
 * pointers between components, and SampleLevel hands some of them to the caller.
 */
#include "content/sample/SampleScene.h"

#include <nlohmann/json.hpp>

#include "content/characters/CharacterKit.h"
#include "content/sample/SampleAutopilot.h"
#include "content/screens/EffectsRig.h"
#include "content/screens/UiKit.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSettingsExample.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/CameraManager.h"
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
// Also sets the ground's length and centre, while the z values in kPlanes are separate numbers
// that must be kept short of it by hand.
constexpr float kFinishZ = 10;     // the cube starts at z 0
constexpr float kPathWidth = 6;

// One row per trigger plane. BuildPlane uses name, z and color for the object and copies the rest
// onto its ShakyPlaneBehaviour.
struct PlaneLayout {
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
constexpr PlaneLayout kPlanes[] = {
    {"PlaneNice", 3, {0.35f, 0.65f, 1, 0.55f}, "Nice!", EffectsManager::ImpulseType::Light, 10, false, 0},
    {"PlaneGreat", 6, {1, 0.6f, 0.2f, 0.55f}, "Great!", EffectsManager::ImpulseType::Medium, 20, false, 0},
    {"PlaneFinish", 9, {0.3f, 0.9f, 0.45f, 0.55f}, "Finish!", EffectsManager::ImpulseType::Heavy, 50, true, 12},
};

// A screen of the state controller: a group over the canvas, hidden until shown.
UIGroup& Screen(SceneObject& canvas, const std::string& name) {
  // The rect stretches over the whole canvas. The group starts both transparent and inactive, so
  // showing a screen means undoing both.
  SceneObject& object = ui::Rect(canvas, name, ui::kStretch, {0, 0}, {0, 0});
  auto& group = object.AddComponent<UIGroup>();
  group.alpha = 0;
  group.blocksInput = false;
  object.SetActive(false);
  return group;
}

// The parts of the UI that BuildSampleScene still needs once BuildUi is done. The pointers do not
// own anything; the objects belong to the scene.
struct SampleUi {
  UIRect* popUps = nullptr;
  UIRect* rewardTarget = nullptr;
  ExampleChildPanel* panel = nullptr;
};

SampleUi BuildUi(Scene& scene) {
  SceneObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();

  // The touch panel under everything: holding it moves the cube.
  SceneObject& touch = ui::Rect(canvasObject, "InputPanel", ui::kStretch, {0, 0}, {0, 0});
  touch.AddComponent<UIImage>().color = Color::Clear();
  touch.AddComponent<InputPanel>();

  // The controller is wired by hand below: its three texts live on the result screen, and each
  // level state lists the groups that go with it.
  auto& controller = canvasObject.AddComponent<UIStateController>();
  UIGroup& ready = Screen(canvasObject, "ReadyToPlay");
  ui::Label(ready.Owner(), "Hint", ui::kCentre, {0, -420}, {900, 120}, "TOUCH AND HOLD", 84, kText);
  UIGroup& playing = Screen(canvasObject, "Playing");
  auto& score = ui::Rect(playing.Owner(), "Score", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}}, {0, -140}, {600, 200}).AddComponent<ScorePanel>();
  score.ScoreText = &ui::Label(score.Owner(), "ScoreText", ui::kCentre, {0, 20}, {600, 90}, "0", 80, kText);
  score.BestScoreText = &ui::Label(score.Owner(), "BestScoreText", ui::kCentre, {0, -55}, {600, 50}, "Best: 0", 40, kText);
  UIGroup& result = Screen(canvasObject, "Result");
  controller.levelText = &ui::Label(result.Owner(), "LevelText", ui::kCentre, {0, 420}, {900, 110}, "Level 1", 80, kText);
  controller.levelStatusText = &ui::Label(result.Owner(), "StatusText", ui::kCentre, {0, 280}, {1000, 130}, "", 110, kText);
  controller.amountCompleteText = &ui::Label(result.Owner(), "Amount", ui::kCentre, {0, 140}, {400, 120}, "0%", 96, kText);
  controller.UIStateReadyToPlay = {LevelStateType::NotPlaying, {&ready}};
  controller.UIStatePlaying = {LevelStateType::Playing, {&playing}};
  // Won and Lost list the playing group as well, so the score stays with the result.
  controller.UIStateWin = {LevelStateType::Won, {&result, &playing}};
  controller.UIStateLose = {LevelStateType::Lost, {&result, &playing}};

  // The sample panel, closed until the first touch opens it; it never takes touches, so
  // the finger that opened it keeps driving the cube.
  SceneObject& panelObject = ui::Rect(canvasObject, "ExampleChildPanel", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}}, {0, 260}, {900, 160});
  auto& shade = panelObject.AddComponent<UIImage>();
  shade.color = Color{0.1f, 0.1f, 0.15f, 0.55f};
  shade.raycastTarget = false;
  ui::Label(panelObject, "Caption", ui::kCentre, {0, 0}, {880, 140}, "SAMPLE PANEL", 64, kText);
  SampleUi ui;
  ui.panel = &panelObject.AddComponent<ExampleChildPanel>();
  panelObject.SetActive(false);

  // Made after the screens and the sample panel, as a full-canvas layer of its own for pop-ups and
  // flying rewards.
  ui.popUps = ui::Rect(canvasObject, "PopUps", ui::kStretch, {0, 0}, {0, 0}).GetComponent<UIRect>();
  // Rewards fly to the score display, so the target is the ScorePanel's own rect.
  ui.rewardTarget = score.Owner().GetComponent<UIRect>();
  return ui;
}

// The camera rides on the camera target, which shadows the cube, and is shaken by impulses.
void BuildCamera(Scene& scene, SceneObject& managers, const Vec3& cubeStart) {
  SceneObject& targetObject = scene.CreateObject("CameraTarget");
  // The target starts on the cube, so the camera's local offset is measured from it. With the cube
  // at (0, 0.5, 0) the camera stands at (0, 7, -6.5) and looks at (0, 0.5, 3), a little ahead of
  // the cube.
  targetObject.SetPosition(cubeStart);
  targetObject.AddComponent<CameraTarget>();
  SceneObject& cameraObject = targetObject.CreateChild("MainCamera");
  cameraObject.SetLocalPosition(Vec3(0, 6.5f, -6.5f));
  cameraObject.LookAt(cubeStart + Vec3(0, 0, 3));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetBackgroundColor(Color{0.2f, 0.22f, 0.3f, 1});
  managers.AddComponent<CameraManager>().ActiveCamera = &camera;

  AddCameraShakes(managers, camera);
}

ShakyPlaneBehaviour& BuildPlane(Scene& scene, const PlaneLayout& layout) {
  SceneObject& plane = scene.CreateObject(layout.name);
  plane.SetPosition(Vec3(0, 1, layout.z));
  // Centred at height 1 and 2 high, the trigger reaches from the ground to 2, so the cube, which
  // fills 0 to 1, cannot pass beneath it. The visible surface is lower and thinner and plays no
  // part in the contact.
  auto& shape = plane.AddComponent<BoxShape>(Vec3(kPathWidth, 2, 0.2f));
  shape.SetTrigger(true);
  auto& shaky = plane.AddComponent<ShakyPlaneBehaviour>();
  shaky.meshRenderer = &kit::AddShape(plane, "Surface", PrimitiveType::Box, layout.color, Vec3(0, -0.4f, 0), Vec3(kPathWidth, 1.2f, 0.05f));
  shaky.popUpText = layout.text;
  shaky.ImpulseType = layout.impulse;
  shaky.scoreToAdd = layout.score;
  shaky.isFinish = layout.isFinish;
  // Finishing and winning are set from the same flag, so the finish plane ends the level as won
  // and this level has no plane that ends it as lost.
  shaky.win = layout.isFinish;
  shaky.rewardCount = layout.rewards;
  return shaky;
}

}  // namespace

// Fails in two stages: a file that cannot be parsed returns null with the parser's error, and one
// that parses but has bad content returns null with the reader's first error.
std::shared_ptr<GameSettingsExample> LoadSampleSettings(const std::filesystem::path& file, std::string& error) {
  auto json = json::ParseFile(file.string(), error);
  if (!json) return nullptr;
  JsonReader reader(*json, file.string());
  auto settings = std::make_shared<GameSettingsExample>();
  // The settings are named after the file without its extension, such as sample_settings for
  // sample_settings.json.
  settings->name = file.stem().string();
  // A document that is not an object is already reported by the reader.
  if (reader.IsObject()) {
    // Speed is required: without this check a missing key would not be told apart from a
    // deliberate value.
    if (!reader.Has("Speed")) reader.Fail("Speed", "missing (the cube's velocity, [x, y, z])");
    reader.Read("Speed", settings->Speed);
    reader.WarnUnknownKeys();
  }
  if (!reader.Ok()) {
    // Only the first error reaches the caller, even if the reader gathered more.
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
  // Has to follow BuildUi, since the pop-up layer and the reward target are made there.
  AddEffects(managers, *ui.popUps, ui.rewardTarget);

  SceneObject& ground = scene.CreateObject("Ground");
  ground.SetPosition(Vec3(0, 0, kFinishZ / 2));
  // The plane's scale is its world size over 10: width 6 gives 0.6 and depth 10 + 8 gives 1.8.
  // Centred at z 5, the ground runs from -4 to 14, so it extends 4 units past both the start and
  // the finish.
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
  // Posts 3 high are centred at 1.5, so they stand on the ground, one at each edge of the path.
  // They are scenery; the finish plane's trigger ends the level.
  kit::AddShape(finish, "PostLeft", PrimitiveType::Box, Color{1, 1, 1, 1}, Vec3(-kPathWidth / 2, 1.5f, 0),
                Vec3(0.2f, 3, 0.2f));
  kit::AddShape(finish, "PostRight", PrimitiveType::Box, Color{1, 1, 1, 1}, Vec3(kPathWidth / 2, 1.5f, 0),
                Vec3(0.2f, 3, 0.2f));
  kit::AddShape(finish, "Banner", PrimitiveType::Box, Color{0.3f, 0.9f, 0.45f, 1}, Vec3(0, 3, 0),
                Vec3(kPathWidth, 0.5f, 0.1f));
  level.finish = &finish;

  // Table order becomes the order of level.planes, which keeps the finish plane last. Its near
  // face is at z 8.9, so the cube, reaching 0.5 ahead of its centre, touches it at z 8.4, 1.6
  // before the finish point.
  for (const PlaneLayout& layout : kPlanes) level.planes.push_back(&BuildPlane(scene, layout));

  // Takes the cube's position now, so the cube must already be placed.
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
  // Read before anything on the engine changes, so a bad record returns its error and leaves the
  // engine as it was.
  std::shared_ptr<GameSettingsExample> settings = LoadSampleSettings(contentDir / kSampleSettingsFile, error);
  if (!settings) return error;
  // Swapped in before the scene loads, so the level's managers find the new store from the start.
  engine.SetPrefs(std::make_unique<PreferenceStore>());
  // The builder may run after this function has returned, so it captures the shared pointer and
  // the flag by value. Reloading the scene reuses the same settings object without reading the
  // file again.
  engine.Scenes().Register(kSampleSceneName, 0, [settings, autopilot](Scene& scene) {
    BuildSampleScene(scene, settings, autopilot);
  });
  engine.Scenes().LoadScene(kSampleSceneName);
  return std::nullopt;
}

}  // namespace lv
