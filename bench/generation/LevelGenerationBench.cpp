// Generating and clearing a 40-piece level through the pipeline (provider choice, placement,
// collection, deferred destruction), side by side in the same run with instantiating,
// chaining and destroying the same templates by hand. Counters: time per level of each, their ratio,
// and heap allocations per level of each.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/GenerationManager.h"
#include "game/level/LevelManager.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Kept out of line: inlined into a caller, GCC would pair the builtin new with free().
__attribute__((noinline)) void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lv {
namespace {

constexpr int kPieces = 40;

// A road section as the content describes one: a pivot, its two markers and a few parts.
TemplateRef Section(const std::string& name) {
  return MakeTemplate(name, [](SceneObject& root) {
    root.CreateChild("Beginning").SetLocalPosition({0, 0, -5});
    root.CreateChild("Ending").SetLocalPosition({0, 0, 25});
    root.CreateChild("Road");
    root.CreateChild("Left Edge").SetLocalPosition({-3, 0, 10});
    root.CreateChild("Right Edge").SetLocalPosition({3, 0, 10});
  });
}

using Clock = std::chrono::steady_clock;

void BM_GenerateAndClearLevel(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  engine.CreateObject("Level Manager").AddComponent<LevelManager>();  // as in the game's main scene
  std::vector<TemplateRef> pieces;
  for (const char* name : {"Straight", "Left", "Right", "Ramp", "Hole", "Pick-ups"}) pieces.push_back(Section(name));

  GenerationManager* manager = nullptr;
  {
    Engine::ConstructionScope scope(engine);
    SceneObject& road = engine.CreateObject("Road");
    road.AddComponent<DefaultCollector>();
    road.AddComponent<DefaultGenerator>();
    auto& provider = road.AddComponent<DefaultProvider>();
    provider.pieces = pieces;
    manager = &road.AddComponent<GenerationManager>();
    manager->provider = &provider;
  }
  SceneObject& handRoot = engine.CreateObject("Hand-made");

  // The same templates in the same order, chosen once up front for the hand-made level.
  manager->Generate(kPieces);
  std::vector<TemplateRef> order;
  for (const auto& o : manager->GetGeneratedObjects()) {
    for (const auto& t : pieces) {
      if (t->Name() == o->Name()) order.push_back(t);
    }
  }
  manager->Clear();
  manager->ResetGeneration();
  engine.Tick(0.016f);

  double pipelineSeconds = 0, baselineSeconds = 0;
  long long pipelineAllocations = 0, baselineAllocations = 0;
  std::vector<SceneObject*> made;
  made.reserve(kPieces);
  for (auto _ : state) {
    long long a0 = g_allocations;
    auto t0 = Clock::now();
    manager->Generate(kPieces);
    manager->Clear();
    manager->ResetGeneration();
    engine.Tick(0.016f);
    auto t1 = Clock::now();
    long long a1 = g_allocations;

    // By hand: each piece's beginning marker on the previous ending, found by name.
    Vec3 end{0};
    for (const TemplateRef& t : order) {
      SceneObject& o = t->Instantiate(&handRoot, true);
      o.SetPosition(end + (o.Position() - o.FindChild("Beginning")->Position()));
      end = o.FindChild("Ending")->Position();
      made.push_back(&o);
    }
    for (SceneObject* o : made) o->Destroy();
    made.clear();
    engine.Tick(0.016f);
    auto t2 = Clock::now();
    long long a2 = g_allocations;

    pipelineSeconds += std::chrono::duration<double>(t1 - t0).count();
    baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    pipelineAllocations += a1 - a0;
    baselineAllocations += a2 - a1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["pipeline_us"] = pipelineSeconds / n * 1e6;
  state.counters["baseline_us"] = baselineSeconds / n * 1e6;
  state.counters["ratio"] = pipelineSeconds / baselineSeconds;
  state.counters["pipeline_allocs"] = static_cast<double>(pipelineAllocations) / n;
  state.counters["baseline_allocs"] = static_cast<double>(baselineAllocations) / n;
  state.counters["alloc_ratio"] = static_cast<double>(pipelineAllocations) / static_cast<double>(baselineAllocations);
}
BENCHMARK(BM_GenerateAndClearLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
