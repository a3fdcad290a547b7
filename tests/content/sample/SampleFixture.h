// The sample cube level as the scene manager builds it, with the sample speed (0, 0, 2),
// driven by the manual clock and by touches fed through the injectable input.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/sample/SampleScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/core/GameSettingsExample.h"
#include "game/gameplay/CubeBumpLevelBehaviour.h"
#include "game/gameplay/ShakyPlaneBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/ui/ExampleChildPanel.h"

namespace lv {

class SampleFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr Vec2 kScreenCentre{540, 960};

  SampleFixture() {
    settings = std::make_shared<GameSettingsExample>();
    settings->Speed = Vec3(0, 0, 2);
    engine.Scenes().Register(kSampleSceneName, 0, [this](Scene& scene) { sample = BuildSampleScene(scene, settings); });
    engine.Scenes().LoadScene(kSampleSceneName);
    level = LevelManager::Instance();
    score = ScoreManager::Instance();
    Frames(1);  // first frames: the level manager initialises (not playing)
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kFrame);
  }
  void Press() { Input::Of(engine).PressTouch(0, kScreenCentre); }
  void Release() { Input::Of(engine).ReleaseTouch(0, kScreenCentre); }
  /// A touch put down and lifted within one frame: the cube does not move for it.
  void TouchAndLift() {
    Press();
    Release();
    engine.Tick(kFrame);
  }
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.Tick(kFrame);
    }
    return done();
  }

  float CubeZ() const { return sample.cube->Position().z; }
  ShakyPlaneBehaviour& Plane(int index) const { return *sample.planes.at(index); }
  ShakyPlaneBehaviour& FinishPlane() const { return *sample.planes.back(); }
  /// Puts the cube (and its kinematic body) just in front of `plane`, as if it had driven
  /// there, for long enough that a physics step sees it there (frames are shorter than steps).
  void PlaceCubeBefore(const ShakyPlaneBehaviour& plane) {
    sample.cube->SetPosition(Vec3(0, 0.5f, plane.Owner().Position().z - 1));
    Frames(3);
  }
  void PlaceCubeIn(const ShakyPlaneBehaviour& plane) {
    sample.cube->SetPosition(Vec3(0, 0.5f, plane.Owner().Position().z));
    Frames(3);
  }

  Engine engine;
  std::shared_ptr<GameSettingsExample> settings;
  SampleLevel sample;
  LevelManager* level = nullptr;
  ScoreManager* score = nullptr;
};

}  // namespace lv
