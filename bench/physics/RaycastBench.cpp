// Raycasts through PhysicsWorld::Raycast side by side in the same run with raw Bullet
// rayTest calls on a plain Bullet world holding the same objects (a road mesh, crates,
// kinematic balls and trigger zones). Counters: rays per second of each and their ratio
// (wrapper / raw). One ground ray a frame under a runner that moves every frame, as the
// game casts it, with 300 and 3,000 static crates about: through the wrapper (the move is
// pushed into Bullet by the ray's own sync) against raw Bullet doing the same move and ray
// by hand.
// Also a physics step of the engine (placements in, the Bullet step, placements out,
// contacts) against a bare Bullet step of the same world; and a step of a level ten times
// as long (300 and 3,000 still crates, the same runner and trail) in the engine's Bullet
// world (far crates parked) against Bullet's own world built alike.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/MovingObjectsWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereShape.h"

namespace lv {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRays = 4096;
constexpr float kRayLength = 50;

/// A road strip along +z: `segments` quads of 8 x 4 units.
MeshRef Road(int segments) {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  for (int i = 0; i <= segments; ++i) {
    const float z = 4.0f * static_cast<float>(i);
    vertices.push_back({-4, 0, z});
    vertices.push_back({4, 0, z});
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    const uint32_t a = 2 * i;
    indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  auto mesh = std::make_shared<Mesh>("Road");
  mesh->SetGeometry(std::move(vertices), std::move(indices));
  return mesh;
}

struct Ray {
  Vec3 origin, direction;
};

/// A plain Bullet world with copies of another world's objects (the same outlines, places,
/// flags and filters), so that the raw side is Bullet on its own, with none of the ways the
/// engine's world keeps its broadphase, and sees the same level.
struct PlainWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  /// Copies what `from` holds now; call it before the engine's first step.
  explicit PlainWorld(btCollisionWorld& from) {
    for (int i = 0; i < from.getNumCollisionObjects(); ++i) {
      const btCollisionObject& source = *from.getCollisionObjectArray()[i];
      const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
      if (!proxy) continue;
      auto copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(const_cast<btCollisionShape*>(source.getCollisionShape()));
      copy->setWorldTransform(source.getWorldTransform());
      copy->setCollisionFlags(source.getCollisionFlags());
      world.addCollisionObject(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
      objects.push_back(std::move(copy));
    }
    broadphase.optimize();
  }
};

/// The benchmark level: a road, crates on four layers, kinematic balls, trigger zones and
/// `falling` dynamic crates dropped onto the road.
void BuildLevel(Engine& engine, Random& random, int falling) {
  engine.CreateObject("Road").AddComponent<MeshShape>(Road(200));
  for (int i = 0; i < 300; ++i) {
    SceneObject& crate = engine.CreateObject("Crate");
    crate.SetPosition({random.Range(-4.0f, 4.0f), 0.5f, random.Range(0.0f, 800.0f)});
    crate.SetLayer(i % 4);
    crate.AddComponent<BoxShape>(Vec3(1));
  }
  for (int i = 0; i < 50; ++i) {
    SceneObject& ball = engine.CreateObject("Ball");
    ball.SetPosition({random.Range(-4.0f, 4.0f), 1.0f, random.Range(0.0f, 800.0f)});
    ball.AddComponent<RigidBody>().SetKinematic(true);
    ball.AddComponent<SphereShape>(0.5f);
  }
  for (int i = 0; i < 20; ++i) {
    SceneObject& zone = engine.CreateObject("Zone");
    zone.SetPosition({0, 1, random.Range(0.0f, 800.0f)});
    zone.AddComponent<BoxShape>(Vec3(8, 2, 1)).SetTrigger(true);
  }
  for (int i = 0; i < falling; ++i) {
    SceneObject& box = engine.CreateObject("Falling");
    box.SetPosition({random.Range(-3.0f, 3.0f), random.Range(3.0f, 30.0f), random.Range(0.0f, 800.0f)});
    box.AddComponent<RigidBody>();
    box.AddComponent<BoxShape>(Vec3(0.5f));
  }
}

void BM_RaycastWrapperVsRawBullet(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  Random random(7);
  BuildLevel(engine, random, 0);
  PhysicsWorld& world = engine.Service<PhysicsWorld>();
  PlainWorld raw(world.BulletWorld());
  btCollisionWorld& bullet = raw.world;
  // A few steps, in which the engine's world balances its broadphase once the level is in.
  for (int i = 0; i < 4; ++i) engine.Tick(0.02f);

  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    const Vec3 origin{random.Range(-5.0f, 5.0f), random.Range(2.0f, 10.0f), random.Range(0.0f, 800.0f)};
    const Vec3 direction = glm::normalize(Vec3{random.Range(-0.3f, 0.3f), -1.0f, random.Range(-1.0f, 1.0f)});
    rays.push_back({origin, direction});
  }

  double wrapperSeconds = 0, rawSeconds = 0;
  long long wrapperHits = 0, rawHits = 0;
  const auto throughWrapper = [&] {
    const auto start = Clock::now();
    for (const Ray& ray : rays) {
      RaycastHit hit;
      wrapperHits += world.Raycast(ray.origin, ray.direction, hit, kRayLength) ? 1 : 0;
      benchmark::DoNotOptimize(hit);
    }
    wrapperSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  };
  const auto throughBullet = [&] {
    const auto start = Clock::now();
    for (const Ray& ray : rays) {
      const Vec3 end = ray.origin + ray.direction * kRayLength;
      const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z), to(end.x, end.y, end.z);
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      bullet.rayTest(from, to, callback);
      rawHits += callback.hasHit() ? 1 : 0;
      benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    rawSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  };
  bool wrapperFirst = true;
  for (auto _ : state) {
    // Taking turns at going first keeps warm caches from favouring either side.
    if (wrapperFirst) {
      throughWrapper();
      throughBullet();
    } else {
      throughBullet();
      throughWrapper();
    }
    wrapperFirst = !wrapperFirst;
  }
  if (wrapperHits != rawHits) state.SkipWithError("the wrapper and raw Bullet disagree on what the rays hit");
  const double cast = static_cast<double>(state.iterations()) * kRays;
  state.counters["wrapper_rays_per_s"] = cast / wrapperSeconds;
  state.counters["raw_rays_per_s"] = cast / rawSeconds;
  state.counters["ratio"] = rawSeconds / wrapperSeconds;  // wrapper throughput over raw throughput
  state.counters["hit_fraction"] = static_cast<double>(rawHits) / cast;
}
BENCHMARK(BM_RaycastWrapperVsRawBullet)->Unit(benchmark::kMillisecond);

void BM_GroundRayPerFrameWrapperVsRawBullet(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  Random random(5);
  const int crates = static_cast<int>(state.range(0));
  engine.CreateObject("Road").AddComponent<MeshShape>(Road(200));
  for (int i = 0; i < crates; ++i) {
    SceneObject& crate = engine.CreateObject("Crate");
    crate.SetPosition({random.Range(-4.0f, 4.0f), 0.5f, random.Range(0.0f, 800.0f)});
    crate.AddComponent<BoxShape>(Vec3(1));
  }
  PhysicsWorld& world = engine.Service<PhysicsWorld>();
  PlainWorld raw(world.BulletWorld());  // the level without the engine's runner
  btCollisionWorld& bullet = raw.world;
  SceneObject& runner = engine.CreateObject("Runner");
  runner.SetPosition({0, 1, 0});
  runner.AddComponent<RigidBody>().SetKinematic(true);
  runner.AddComponent<SphereShape>(0.5f);
  // A few steps, in which the engine's world balances its broadphase once the level is in.
  for (int i = 0; i < 4; ++i) engine.Tick(0.02f);

  // The raw side's runner: a kinematic object of the same size in the plain world.
  btSphereShape rawShape(0.5f);
  btCollisionObject rawRunner;
  rawRunner.setCollisionShape(&rawShape);
  rawRunner.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  rawRunner.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)));
  bullet.addCollisionObject(&rawRunner, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);

  constexpr int kFrames = 2000;
  const auto place = [](int frame) {
    const float z = std::fmod(0.13f * static_cast<float>(frame), 790.0f);
    return Vec3{2.5f * std::sin(0.01f * static_cast<float>(frame)), 1, z};
  };
  // The ray starts just under the runner's ball and looks for the ground below it.
  const Vec3 feet{0, -0.55f, 0};
  double wrapperSeconds = 0, rawSeconds = 0;
  long long wrapperHits = 0, rawHits = 0;
  int frame = 0;
  const auto throughWrapper = [&](int first) {
    const auto start = Clock::now();
    for (int i = first; i < first + kFrames; ++i) {
      runner.SetPosition(place(i));
      RaycastHit hit;
      wrapperHits += world.Raycast(runner.Position() + feet, {0, -1, 0}, hit, 10) ? 1 : 0;
      benchmark::DoNotOptimize(hit);
    }
    wrapperSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  };
  const auto throughBullet = [&](int first) {
    const auto start = Clock::now();
    for (int i = first; i < first + kFrames; ++i) {
      const Vec3 p = place(i);
      rawRunner.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      bullet.updateSingleAabb(&rawRunner);
      const Vec3 o = p + feet;
      const btVector3 from(o.x, o.y, o.z), to(o.x, o.y - 10, o.z);
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      bullet.rayTest(from, to, callback);
      rawHits += callback.hasHit() ? 1 : 0;
      benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    rawSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  };
  bool wrapperFirst = true;
  for (auto _ : state) {
    if (wrapperFirst) {
      throughWrapper(frame);
      throughBullet(frame);
    } else {
      throughBullet(frame);
      throughWrapper(frame);
    }
    wrapperFirst = !wrapperFirst;
    frame += kFrames;
  }
  bullet.removeCollisionObject(&rawRunner);
  if (wrapperHits != rawHits) state.SkipWithError("the wrapper and raw Bullet disagree on what the rays hit");
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["wrapper_us_per_ray"] = wrapperSeconds / frames * 1e6;
  state.counters["raw_us_per_ray"] = rawSeconds / frames * 1e6;
  state.counters["ratio"] = rawSeconds / wrapperSeconds;  // wrapper throughput over raw throughput
}
BENCHMARK(BM_GroundRayPerFrameWrapperVsRawBullet)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepVsRawBulletStep(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  Random random(11);
  BuildLevel(engine, random, 100);
  PhysicsWorld& world = engine.Service<PhysicsWorld>();
  btDiscreteDynamicsWorld& bullet = world.BulletWorld();
  constexpr float kStep = 0.02f;
  constexpr int kSteps = 50;
  double engineSeconds = 0, rawSeconds = 0;
  bool engineFirst = true;
  for (auto _ : state) {
    const auto throughEngine = [&] {
      const auto start = Clock::now();
      for (int i = 0; i < kSteps; ++i) engine.Tick(kStep);  // one physics step per frame
      engineSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    };
    const auto throughBullet = [&] {
      const auto start = Clock::now();
      for (int i = 0; i < kSteps; ++i) bullet.stepSimulation(kStep, 0);
      rawSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    };
    if (engineFirst) {
      throughEngine();
      throughBullet();
    } else {
      throughBullet();
      throughEngine();
    }
    engineFirst = !engineFirst;
  }
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  state.counters["engine_step_us"] = engineSeconds / steps * 1e6;
  state.counters["raw_step_us"] = rawSeconds / steps * 1e6;
  state.counters["ratio"] = rawSeconds / engineSeconds;  // engine throughput over raw throughput
}
BENCHMARK(BM_PhysicsStepVsRawBulletStep)->Unit(benchmark::kMillisecond);

/// A bare Bullet level of `World`: `crates` still crates asleep along a road of as many
/// times 8/3 units (so that a longer level has as many crates about the runner), and a
/// runner with a trail of twelve kinematic boxes behind it over its first 790 units, moved
/// by hand before each step.
template <typename World>
struct BareLevel {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape trailShape{btVector3(0.35f, 0.15f, 0.16f)};
  std::vector<std::unique_ptr<btCollisionObject>> crates, movers;
  int step = 0;

  explicit BareLevel(int count) {
    if constexpr (std::is_same_v<World, MovingObjectsWorld>) world.EnableParking();
    world.setForceUpdateAllAabbs(false);
    Random random(3);
    const float length = static_cast<float>(count) * 8.0f / 3.0f;
    for (int i = 0; i < count; ++i) {
      auto crate = std::make_unique<btCollisionObject>();
      crate->setCollisionShape(&crateShape);
      crate->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                           btVector3(random.Range(-4.0f, 4.0f), 0.5f, random.Range(0.0f, length))));
      crate->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      crate->forceActivationState(ISLAND_SLEEPING);
      world.addCollisionObject(crate.get());
      crates.push_back(std::move(crate));
    }
    for (int i = 0; i < 13; ++i) {
      auto mover = std::make_unique<btCollisionObject>();
      mover->setCollisionShape(&trailShape);
      mover->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      mover->forceActivationState(DISABLE_DEACTIVATION);
      world.addCollisionObject(mover.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
      movers.push_back(std::move(mover));
    }
    for (int i = 0; i < 3; ++i) Step();
    broadphase.optimize();
  }

  void Step() {
    const float z = std::fmod(0.1f * static_cast<float>(step), 790.0f);
    const float x = 2.5f * std::sin(0.01f * static_cast<float>(step));
    for (size_t i = 0; i < movers.size(); ++i) {
      const float back = 0.3f * static_cast<float>(i);
      movers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.6f, z - back)));
    }
    if constexpr (std::is_same_v<World, MovingObjectsWorld>) world.UpdateParking();
    world.stepSimulation(1.0f / 60, 0);
    ++step;
  }
};

void BM_LongLevelStepVsBulletsOwnWorld(benchmark::State& state) {
  constexpr int kSteps = 200;
  BareLevel<MovingObjectsWorld> oursShort(300), oursLong(3000);
  BareLevel<btDiscreteDynamicsWorld> bulletShort(300), bulletLong(3000);
  double seconds[4] = {0, 0, 0, 0};
  const auto time = [&](auto& level, double& total) {
    const auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) level.Step();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  };
  int turn = 0;
  for (auto _ : state) {
    // Each takes a turn at going first, so that warm caches favour none of them.
    for (int k = 0; k < 4; ++k) {
      switch ((turn + k) % 4) {
        case 0: time(oursShort, seconds[0]); break;
        case 1: time(oursLong, seconds[1]); break;
        case 2: time(bulletShort, seconds[2]); break;
        default: time(bulletLong, seconds[3]); break;
      }
    }
    ++turn;
  }
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  state.counters["ours_300_us"] = seconds[0] / steps * 1e6;
  state.counters["ours_3000_us"] = seconds[1] / steps * 1e6;
  state.counters["bullet_300_us"] = seconds[2] / steps * 1e6;
  state.counters["bullet_3000_us"] = seconds[3] / steps * 1e6;
  state.counters["ours_3000_over_300"] = seconds[1] / seconds[0];
  state.counters["bullet_3000_over_300"] = seconds[3] / seconds[2];
  state.counters["ratio"] = seconds[3] / seconds[1];  // ours over Bullet's own on the long level
}
BENCHMARK(BM_LongLevelStepVsBulletsOwnWorld)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
