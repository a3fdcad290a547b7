// One frame of a busy runner level, logic and physics only (nothing is drawn): 200
// pick-ups, 60 obstacles, the bride with her full twelve-segment veil, and 20 live text
// pop-ups, beside the same level with the road and the bride alone. Counters: the median
// microseconds per frame of each, their ratio, and the busy frame's share of the 167 µs
// goal (1% of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/characters/BrideBuilder.h"
#include "content/characters/CameraRigBuilder.h"
#include "content/characters/CharacterKit.h"
#include "content/characters/RoadBuilder.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HapticManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/TextPopUp.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 1200;
constexpr int kLivePopUps = 20;

// Builds a level, starts it, and returns the median time of one frame in microseconds.
double MedianFrameMicroseconds(bool busy) {
  Engine engine;
  auto settings = std::make_shared<GameSettings>();
  settings->GroundLayer = 1u << kit::kGroundLayer;
  SceneObject& managers = engine.CreateObject("Managers");
  managers.AddComponent<GameSettingsProvider>(settings);
  LevelManager& level = managers.AddComponent<LevelManager>();
  managers.AddComponent<ScoreManager>();
  managers.AddComponent<HapticManager>();
  SceneObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  UIRect& container = canvas.CreateChild("PopUps").AddComponent<UIRect>();
  container.Stretch();
  PopUpManager& popUps = managers.AddComponent<PopUpManager>();
  popUps.container = &container;
  EffectsManager& effects = managers.AddComponent<EffectsManager>();
  effects.textPopUpOptions.defaultTemplate = MakeTemplate("TextPopUp", [](SceneObject& root) {
    root.AddComponent<UIRect>();
    root.AddComponent<TextLabel>();
    root.AddComponent<TextPopUp>();
  });
  CameraRig cameras = BuildCameraRig(engine, nullptr, true);
  LevelBehaviour& description = engine.CreateObject("Level").AddComponent<LevelBehaviour>();

  std::vector<Vec3> points;
  for (int z = 0; z <= 400; z += 2) points.push_back(Vec3(0, 0, static_cast<float>(z)));
  RoadPieceOptions roadOptions;
  roadOptions.width = 6;
  RoadData road = BuildRoadPiece(engine, nullptr, "Road", points, roadOptions);
  description._roadData.push_back(road);
  if (busy) {
    // Beside her path, so that every frame costs the same: nothing is picked up or cut.
    for (int i = 0; i < 200; ++i) BuildPickUp(engine, nullptr, {i % 2 ? 2.2f : -2.2f, 0, 10.0f + i * 1.5f}, 1);
    for (int i = 0; i < 60; ++i) {
      BuildObstacle(engine, nullptr, {i % 2 ? 2.4f : -2.4f, 0, 11.0f + i * 5}, Quat(1, 0, 0, 0), 0.8f);
    }
  }
  FinishRig finish = BuildFinish(engine, nullptr, {0, 0, 390}, Quat(1, 0, 0, 0), 6);
  description._finishCamera = finish.camera;
  description._finishTargetPoint = finish.targetPoint;
  description._manAnimator = finish.groom;
  BrideRig bride = BuildBride(engine, nullptr, description, *cameras.cameras, road, &engine.CreateObject("Pieces"));

  engine.Tick(kFrame);
  level.StartLevel();
  if (busy) {
    for (int i = 0; i < 12; ++i) bride.veil->Increase();
  }
  auto keepPopUps = [&] {
    if (!busy) return;
    int live = static_cast<int>(container.Owner().ChildCount());
    for (; live < kLivePopUps; ++live) effects.ShowTextScreenSpace("+1", Color::Green(), -1);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    keepPopUps();
    engine.Tick(kFrame);
  }
  std::vector<double> micros;
  micros.reserve(kMeasuredFrames);
  for (int i = 0; i < kMeasuredFrames; ++i) {
    keepPopUps();
    const auto start = std::chrono::steady_clock::now();
    engine.Tick(kFrame);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  return micros[micros.size() / 2];
}

void BM_BusyLevelFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  double busy = 0, bare = 0;
  for (auto _ : state) {
    bare = MedianFrameMicroseconds(false);
    busy = MedianFrameMicroseconds(true);
  }
  state.counters["busy_median_us"] = busy;
  state.counters["bare_median_us"] = bare;
  state.counters["busy_vs_bare"] = busy / bare;
  state.counters["busy_vs_goal_167us"] = busy / 167.0;
}
BENCHMARK(BM_BusyLevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
