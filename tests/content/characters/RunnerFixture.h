// A runner world built in code for the gameplay tests: the managers of the main scene
// (settings, level, score, haptics on a recording service, effects with a pop-up container,
// a camera impulse controller, touch input), a rendering camera and the game camera rig,
// and helpers to lay out a level with the scene builders and to touch the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/characters/BrideBuilder.h"
#include "content/characters/CameraRigBuilder.h"
#include "content/characters/CharacterKit.h"
#include "content/characters/RoadBuilder.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/RecordingHapticService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HapticManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/TextPopUp.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"
#include "game/input/UIEventsBroadcast.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/ui/StartPanel.h"

namespace lv {

class RunnerFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  RunnerFixture() {
    haptics = &engine.Service<Haptics>().Install<RecordingHapticService>();
    settings = std::make_shared<GameSettings>();
    settings->GroundLayer = 1u << kit::kGroundLayer;
    settings->FlyDuration = 2;
    BuildManagers();
  }

  void BuildManagers() {
    SceneObject& managers = engine.CreateObject("Managers");
    managers.AddComponent<GameSettingsProvider>(settings);
    level = &managers.AddComponent<LevelManager>();
    score = &managers.AddComponent<ScoreManager>();
    hapticManager = &managers.AddComponent<HapticManager>();
    managers.AddComponent<InputManager>();

    // Screen UI: a full-screen touch panel that also broadcasts drags, and the pop-ups.
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = canvas.CreateChild("TouchPanel");
    panel.AddComponent<UIRect>().Stretch();
    panel.AddComponent<UIImage>().color = Color::Clear();
    panel.AddComponent<InputPanel>();
    panel.AddComponent<UIEventsBroadcast>();
    SceneObject& popUpContainer = canvas.CreateChild("PopUps");
    UIRect& container = popUpContainer.AddComponent<UIRect>();
    container.Stretch();
    managers.AddComponent<StartPanel>();

    popUps = &managers.AddComponent<PopUpManager>();
    popUps->container = &container;
    effects = &managers.AddComponent<EffectsManager>();
    effects->textPopUpOptions.defaultTemplate = MakeTemplate("TextPopUp", [](SceneObject& root) {
      root.AddComponent<UIRect>();
      root.AddComponent<TextLabel>();
      root.AddComponent<TextPopUp>();
    });

    cameraRig = BuildCameraRig(engine, nullptr, true);
    impulseSource = &cameraRig.camera->Owner().AddComponent<ImpulseSource>();
    shakes = std::make_shared<ImpulseSignal>();
    CameraImpulseController& impulses = managers.AddComponent<CameraImpulseController>();
    impulses.impulseSource = impulseSource;
    impulses.lightSignal = std::make_shared<ImpulseSignal>();
    impulses.mediumSignal = std::make_shared<ImpulseSignal>();
    impulses.heavySignal = shakes;

    SceneObject& levelObject = engine.CreateObject("Level");
    levelBehaviour = &levelObject.AddComponent<LevelBehaviour>();
    pieces = &engine.CreateObject("CutPieces");
  }

  /// A straight road piece from `from` to `to`, sampled every 2 units, added to the level.
  RoadData AddRoad(const char* name, Vec3 from, Vec3 to, float width = 5) {
    std::vector<Vec3> points;
    const int steps = std::max(1, static_cast<int>(glm::length(to - from) / 2));
    for (int i = 0; i <= steps; ++i) points.push_back(from + (to - from) * (static_cast<float>(i) / steps));
    RoadPieceOptions options;
    options.width = width;
    RoadData road = BuildRoadPiece(engine, nullptr, name, points, options);
    levelBehaviour->_roadData.push_back(road);
    return road;
  }

  /// The finish on the road at `position`, wired into the level description.
  FinishRig AddFinish(Vec3 position) {
    FinishRig finish = BuildFinish(engine, nullptr, position, Quat(1, 0, 0, 0), 5);
    levelBehaviour->_finishCamera = finish.camera;
    levelBehaviour->_finishTargetPoint = finish.targetPoint;
    levelBehaviour->_manAnimator = finish.groom;
    return finish;
  }

  BrideRig AddBride(const RoadData& firstRoad) {
    bride = BuildBride(engine, nullptr, *levelBehaviour, *cameraRig.cameras, firstRoad, pieces);
    return bride;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  /// Runs frames until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.Tick(kFrame);
    }
    return done();
  }

  // Touches on the screen, fed through the injectable input like a finger would be.
  void Tap(Vec2 at = {540, 400}) {
    Input::Of(engine).PressTouch(0, at);
    engine.Tick(kFrame);
    Input::Of(engine).ReleaseTouch(0, at);
    engine.Tick(kFrame);
  }
  /// Drags sideways by `pixels` in steps of at most 20 pixels, one step a frame.
  void DragSideways(float pixels, Vec2 from = {540, 400}) {
    Input& input = Input::Of(engine);
    input.PressTouch(1, from);
    engine.Tick(kFrame);
    Vec2 at = from;
    const float step = pixels > 0 ? 20.0f : -20.0f;
    float left = pixels;
    while (std::abs(left) > 1e-3f) {
      const float move = std::abs(left) < 20 ? left : step;
      at.x += move;
      left -= move;
      input.MoveTouch(1, at);
      engine.Tick(kFrame);
    }
    input.ReleaseTouch(1, at);
    engine.Tick(kFrame);
  }

  /// The loose pieces that dropped from the veil; the pooled ones waiting beside them are
  /// inactive.
  std::vector<SceneObject*> DroppedPieces() const {
    std::vector<SceneObject*> dropped;
    for (int i = 0; i < pieces->ChildCount(); ++i) {
      if (pieces->Child(i)->ActiveSelf()) dropped.push_back(pieces->Child(i));
    }
    return dropped;
  }

  float TargetOffset() const { return bride.steering->TargetPoint()->LocalPosition().x; }

  Engine engine;
  RecordingHapticService* haptics = nullptr;
  std::shared_ptr<GameSettings> settings;
  LevelManager* level = nullptr;
  ScoreManager* score = nullptr;
  HapticManager* hapticManager = nullptr;
  PopUpManager* popUps = nullptr;
  EffectsManager* effects = nullptr;
  CameraRig cameraRig;
  ImpulseSource* impulseSource = nullptr;
  ImpulseSignalRef shakes;
  LevelBehaviour* levelBehaviour = nullptr;
  SceneObject* pieces = nullptr;
  BrideRig bride;
};

}  // namespace lv
