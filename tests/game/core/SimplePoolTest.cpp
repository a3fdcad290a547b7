// The template pool: naming, reuse, spawn hooks, preloading and foreign objects.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ISpawnable.h"
#include "game/core/SimplePool.h"

namespace lv {
namespace {

// Checks a pool that keeps despawned instances inactive and hands them out again before building
// new ones. Counter records the spawn and despawn hooks, while the two helpers build templates
// whose instances can be told apart by a component or a child. Waiting instances belong to the
// template object they came from, so tests spawn, despawn and count through the same TemplateRef.
struct Counter : Component, ISpawnable {
  int spawns = 0, despawns = 0;
  void OnSpawn() override { ++spawns; }
  void OnDespawn() override { ++despawns; }
};

// Each call makes a new template with a pool of its own, so a test has to keep one result and
// reuse it.
TemplateRef Coin() {
  return MakeTemplate("Coin", [](SceneObject& root) { root.AddComponent<Counter>(); });
}

// Coins of one name and one source (so of one id) that build different things.
TemplateRef CoinHolding(const char* inside) {
  // The lambda captures the bare pointer, so the text must outlive the template; the string
  // literals passed here do.
  return MakeTemplate("Coin", [inside](SceneObject& root) { root.CreateChild(inside); });
}

TEST(SimplePoolTest, TwoTemplatesOfOneNameHaveTwoPools) {
  Engine engine;
  TemplateRef gold = CoinHolding("Gold");
  TemplateRef silver = CoinHolding("Silver");
  ASSERT_EQ(gold->Id(), silver->Id()) << "the pool must not go by the id either";
  // One spawn and one despawn leave a single instance waiting, in gold's pool only.
  Despawn(*SimplePool::Spawn(gold));
  EXPECT_EQ(SimplePool::InactiveCount(*gold), 1);
  EXPECT_EQ(SimplePool::InactiveCount(*silver), 0);
  SceneObject* fromSilver = SimplePool::Spawn(silver);
  EXPECT_NE(fromSilver->FindChild("Silver"), nullptr) << "not the other template's waiting instance";
  EXPECT_EQ(SimplePool::InactiveCount(*gold), 1);
  SceneObject* fromGold = SimplePool::Spawn(gold);
  EXPECT_NE(fromGold->FindChild("Gold"), nullptr);
}

TEST(SimplePoolTest, InstancesAreNumberedAndReused) {
  Engine engine;
  TemplateRef coin = Coin();
  SceneObject* a = SimplePool::Spawn(coin);
  SceneObject* b = SimplePool::Spawn(coin);
  SceneObject* c = SimplePool::Spawn(coin);
  EXPECT_EQ(a->Name(), "Coin (1)");
  EXPECT_EQ(b->Name(), "Coin (2)");
  EXPECT_EQ(c->Name(), "Coin (3)");
  EXPECT_EQ(b->GetComponent<Counter>()->spawns, 1);
  Despawn(*b);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(b->GetComponent<Counter>()->despawns, 1);
  SceneObject* again = SimplePool::Spawn(coin, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
  // b is the only one waiting, so it comes back under its old number and its spawn count goes from
  // 1 to 2.
  EXPECT_EQ(again, b);
  EXPECT_EQ(again->Name(), "Coin (2)");
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->Position(), Vec3(1, 2, 3));
  EXPECT_EQ(again->GetComponent<Counter>()->spawns, 2);
  // The pool is empty again, so a new instance is built. Numbers count instances made, not spawns:
  // this is the fifth spawn but the fourth instance.
  EXPECT_EQ(SimplePool::Spawn(coin)->Name(), "Coin (4)");
}

TEST(SimplePoolTest, PreloadLeavesInstancesWaitingAndDestroyedOnesAreSkipped) {
  Engine engine;
  TemplateRef coin = Coin();
  SceneObject& shelf = engine.CreateObject("Shelf");
  SimplePool::Preload(coin, &shelf, 2);
  EXPECT_EQ(SimplePool::InactiveCount(*coin), 2);
  EXPECT_EQ(shelf.ChildCount(), 2);
  // The last despawned waits on top; destroyed by someone else, it is passed over.
  Ref<SceneObject> survivor(shelf.Child(0));
  shelf.Child(1)->Destroy();
  // Lets the destroy take effect while the pool still lists the object.
  engine.Tick(0.02f);
  SceneObject* spawned = SimplePool::Spawn(coin, &shelf);
  EXPECT_EQ(spawned, survivor.Get());
  EXPECT_TRUE(spawned->ActiveInHierarchy());
  EXPECT_EQ(spawned->Parent(), &shelf);
  SimplePool::Despawn(*spawned);
  SimplePool::Preload(coin, 3);  // already pooled: still leaves at least three waiting
  // One instance was already waiting, so the check accepts a pool topped up to three as well as
  // one that gained three more.
  EXPECT_GE(SimplePool::InactiveCount(*coin), 3);
}

TEST(SimplePoolTest, AnObjectNoPoolMadeIsDestroyedWithAMessage) {
  Engine engine;
  SceneObject& stray = engine.CreateObject("Stray");
  Ref<SceneObject> ref(stray);
  LogCapture log;
  SimplePool::Despawn(stray);
  EXPECT_TRUE(log.Contains(LogLevel::Message, "Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
  engine.Tick(0.02f);
  EXPECT_FALSE(IsAlive(ref));
  // A null template yields null rather than an error.
  EXPECT_EQ(SimplePool::Spawn(nullptr), nullptr);
}

}  // namespace
}  // namespace lv
