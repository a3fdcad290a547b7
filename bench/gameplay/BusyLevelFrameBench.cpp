// One frame of a busy runner level, logic and physics only (nothing is drawn): 200
// pick-ups on her path, which she takes one after another (each with its pop-up, veil
// growth and score), 60 obstacles beside it, the bride with her full twelve-segment veil,
// and at least 20 live text pop-ups, beside the same level with the road and the bride
// alone. Counters: the median and 99th-percentile microseconds per frame of each, their
// ratios, the busy median's share of the 167 µs goal (1% of a 60 Hz frame) and the p99's
// of the 334 µs one (2%), the pick-ups taken, and the heap allocations per measured frame
// (mean and the most in one frame; goal: 0): `operator new`'s and what Bullet's block pool
// takes from the heap for Bullet, which allocates through a hook of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/core/AllocationCount.h"
#include "content/characters/BrideBuilder.h"
#include "content/characters/CameraRigBuilder.h"
#include "content/characters/CharacterKit.h"
#include "content/characters/RoadBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/physics/BulletBlockPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HapticManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/TextPopUp.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/gameplay/PikupClosePart.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayMoments.h"
#include "game/level/ScoreManager.h"

namespace lv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 1200;
constexpr int kLivePopUps = 20;

struct FrameRecord {
  double medianUs = 0, p99Us = 0;
  double allocationsPerFrame = 0;
  long long mostAllocationsInAFrame = 0;
  int pickUpsTaken = 0;
};

double Quantile(std::vector<double> values, double q) {
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

// A folder of its own for the run's preference store, removed afterwards.
struct ScratchFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("lv-bench-gameplay-" + std::to_string(std::random_device{}()));
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Builds a level, starts it, and times each frame of a stretch of play.
FrameRecord MeasureFrames(bool busy) {
  const ScratchFolder folder;
  Engine engine;
  // A store on disk, as the game's: its writer thread does the disk's work, off the frame.
  engine.SetPrefs(std::make_unique<PreferenceStore>((folder.path / "prefs.db").string()));
  std::vector<PikupClosePart*> pickUps;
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
  popUps.warmPopUps = kLivePopUps + 8;  // this level keeps more showing than the game's do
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
    // On her path, so that she takes them all; the obstacles stand beside it.
    for (int i = 0; i < 200; ++i) pickUps.push_back(&BuildPickUp(engine, nullptr, {0, 0, 10.0f + i * 1.5f}, 1));
    for (int i = 0; i < 60; ++i) {
      BuildObstacle(engine, nullptr, {i % 2 ? 2.4f : -2.4f, 0, 11.0f + i * 5}, Quat(1, 0, 0, 0), 0.8f);
    }
  }
  FinishRig finish = BuildFinish(engine, nullptr, {0, 0, 390}, Quat(1, 0, 0, 0), 6);
  description._finishCamera = finish.camera;
  description._finishTargetPoint = finish.targetPoint;
  description._manAnimator = finish.groom;
  BrideRig bride = BuildBride(engine, nullptr, description, *cameras.cameras, road, &engine.CreateObject("Pieces"));

  // As in the game: the sound director listens to the play moments from the start, and a
  // returning player's store already holds a best score, which a new best overwrites.
  PlayMoments::Of(engine);
  engine.Prefs().SetInt(ScoreManager::kBestScoreKey, 0);

  engine.Tick(kFrame);
  level.StartLevel();
  if (busy) {
    for (int i = 0; i < 12; ++i) bride.veil->Increase();
  }
  auto keepPopUps = [&] {
    if (!busy) return;
    int live = 0;  // parked pop-ups wait inactive under the container
    for (const auto& child : container.Owner().Children()) live += child->ActiveSelf() ? 1 : 0;
    for (; live < kLivePopUps; ++live) effects.ShowTextScreenSpace("+1", Color::Green(), -1);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    keepPopUps();
    engine.Tick(kFrame);
  }
  std::vector<double> micros;
  micros.reserve(kMeasuredFrames);
  FrameRecord record;
  long long allocations = 0;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    keepPopUps();
    const long long before = bench::ThreadAllocationCount() + BulletBlockPool::HeapAllocations();
    const auto start = std::chrono::steady_clock::now();
    engine.Tick(kFrame);
    const auto end = std::chrono::steady_clock::now();
    const long long made = bench::ThreadAllocationCount() + BulletBlockPool::HeapAllocations() - before;
    allocations += made;
    record.mostAllocationsInAFrame = std::max(record.mostAllocationsInAFrame, made);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  record.medianUs = Quantile(micros, 0.5);
  record.p99Us = Quantile(micros, 0.99);
  record.allocationsPerFrame = static_cast<double>(allocations) / kMeasuredFrames;
  for (const PikupClosePart* pickUp : pickUps) {
    if (pickUp->_contactShape && !pickUp->_contactShape->Enabled()) ++record.pickUpsTaken;
  }
  return record;
}

void BM_BusyLevelFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  FrameRecord busy, bare;
  for (auto _ : state) {
    bare = MeasureFrames(false);
    busy = MeasureFrames(true);
  }
  state.counters["busy_median_us"] = busy.medianUs;
  state.counters["bare_median_us"] = bare.medianUs;
  state.counters["busy_vs_bare"] = busy.medianUs / bare.medianUs;
  state.counters["busy_vs_goal_167us"] = busy.medianUs / 167.0;
  state.counters["busy_p99_us"] = busy.p99Us;
  state.counters["bare_p99_us"] = bare.p99Us;
  state.counters["busy_p99_vs_goal_334us"] = busy.p99Us / 334.0;
  state.counters["pickups_taken"] = busy.pickUpsTaken;
  state.counters["busy_allocs_per_frame"] = busy.allocationsPerFrame;
  state.counters["busy_most_allocs_in_a_frame"] = static_cast<double>(busy.mostAllocationsInAFrame);
  state.counters["bare_allocs_per_frame"] = bare.allocationsPerFrame;
  state.counters["allocs_goal"] = 0;  // a steady frame, busy or bare, allocates nothing
}
BENCHMARK(BM_BusyLevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
