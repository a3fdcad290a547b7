// The default collector: creation order, deferred destruction, single and end removals.
#include <gtest/gtest.h>

#include "game/generation/DefaultCollector.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

// Collects three objects in a known order and compares the collector with the fixture's own
// references to them. Clearing empties the collection at once, but the objects live until the
// frame ends, so tests tick before expecting the references to be dead.
class DefaultCollectorTest : public testing::GenerationTest {
 protected:
  DefaultCollectorTest() : collector(engine.CreateObject("Collector").AddComponent<DefaultCollector>()) {
    for (const char* name : {"one", "two", "three"}) {
      SceneObject& o = engine.CreateObject(name);
      objects.emplace_back(o);
      collector.Collect(o);
    }
  }
  DefaultCollector& collector;
  std::vector<Ref<SceneObject>> objects;
};

TEST_F(DefaultCollectorTest, ClearDestroysEverythingAtTheEndOfTheFrame) {
  EXPECT_EQ(collector.Collection(), objects);
  collector.Clear();
  EXPECT_TRUE(collector.Collection().empty());
  EXPECT_TRUE(objects[0] && objects[2]);  // still there for the rest of the frame
  engine.Tick(0.016f);
  for (const auto& o : objects) EXPECT_FALSE(o);
}

TEST_F(DefaultCollectorTest, ClearFirstLastAndOneObject) {
  SceneObject& stranger = engine.CreateObject("stranger");
  collector.Clear(Ref<SceneObject>(stranger));  // not collected here: left alone
  collector.ClearFirst();
  collector.ClearLast();
  // With "one" and "three" removed only "two" is left, so it is both the first and the last.
  EXPECT_EQ(collector.FirstCollectedEntity(), objects[1].Get());
  EXPECT_EQ(collector.LastCollectedEntity(), objects[1].Get());
  collector.Clear(objects[1]);
  engine.Tick(0.016f);
  EXPECT_TRUE(IsAlive(Ref<SceneObject>(stranger)));
  for (const auto& o : objects) EXPECT_FALSE(o);
  EXPECT_EQ(collector.FirstCollectedEntity(), nullptr);
  EXPECT_EQ(collector.LastCollectedEntity(), nullptr);
  collector.ClearFirst();  // empty: nothing happens
  collector.ClearLast();
}

TEST_F(DefaultCollectorTest, ObjectsDestroyedElsewhereAreSkipped) {
  objects[0]->Destroy();
  engine.Tick(0.016f);
  // The dead entry keeps its place at the front: the answer is null, not the next living object
  // "two".
  EXPECT_EQ(collector.FirstCollectedEntity(), nullptr);  // the entry reads as gone
  // Clearing has to pass over the dead entry and still remove the two living ones behind it.
  collector.Clear();
  engine.Tick(0.016f);
  EXPECT_TRUE(collector.Collection().empty());
}

}  // namespace
}  // namespace lv
