// The generation manager's contract: events around every generation in order, quantities,
// clearing now or later, lazy initialisation and the finish object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NotImplementedError.h"
#include "game/generation/AssetSelector.h"
#include "game/generation/SelectorAdapter.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

// Builds a road scene for each test and checks what GenerationManager does with it. MakePieceLine
// puts a provider, generator, collector and manager on one object; Generate asks them for pieces,
// and the collector then holds the pieces in the order they were made. Record turns the manager's
// two events into strings in one list, so the order across both events can be compared. Clearing
// empties the collection at once, while the objects themselves go when a frame ends, which is why
// some tests call engine.Tick before looking at them. The last test needs no manager and drives
// selectors against a bare provider.
class GenerationManagerTest : public testing::GenerationTest {
 protected:
  // Call it before the generations that are to be recorded, since earlier events are not replayed.
  // The handlers capture only the test, so they do not depend on how long `line` lives.
  void Record(testing::PieceLine& line) {
    subscriptions.push_back(line.manager->OnBeforeGenerate().Subscribe(this, [this] { calls.push_back("before"); }));
    subscriptions.push_back(line.manager->OnGenerate().Subscribe(this, [this](SceneObject* o) { calls.push_back("made " + o->Name()); }));
  }
  std::vector<std::string> calls;
  std::vector<Subscription> subscriptions;  // not an engine object: its handlers end with it
};

TEST_F(GenerationManagerTest, EveryGenerationIsWrappedInItsEventsAndCollectedInOrder) {
  testing::PieceLine line = MakePieceLine({A});
  Record(line);
  line.manager->Generate(3);
  // Three pairs, not one "before" followed by three "made": the events are raised for each piece,
  // not for each call to Generate.
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "made A", "before", "made A", "before", "made A"}));
  ASSERT_EQ(line.collector->Collection().size(), 3u);
  // Each piece is 10 long and attaches to the previous ending, so the first pivot lies 20 behind
  // the third.
  EXPECT_LT(line.collector->Collection()[0]->Position().z, line.collector->Collection()[2]->Position().z);
}

TEST_F(GenerationManagerTest, NoQuantityGeneratesNothing) {
  testing::PieceLine line = MakePieceLine({A});
  Record(line);
  line.manager->Generate(0);
  // A negative quantity behaves like 0: no piece, and no "before" event either.
  line.manager->Generate(-1);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(line.collector->Collection().empty());
}

TEST_F(GenerationManagerTest, ClearAfterSecondsTakesWhatWasMadeInBetween) {
  testing::PieceLine line = MakePieceLine({A});
  line.manager->Generate();
  // The delay runs from here, but what gets cleared is decided when it ends, so pieces made in the
  // meantime go too.
  line.manager->Clear(2.0f);
  // Ref tests false once its object is destroyed, so these can be checked after the clear, where
  // raw pointers would dangle.
  std::vector<Ref<SceneObject>> made{line.collector->LastCollectedEntity()};
  for (int i = 0; i < 3; ++i) {
    engine.Tick(0.5f);
    line.manager->Generate();
    made.emplace_back(line.collector->LastCollectedEntity());
  }
  // 1.5 seconds have passed (3 ticks of 0.5), short of the 2 second delay, so all four pieces must
  // still exist.
  for (const auto& o : made) EXPECT_TRUE(o);
  // This brings game time to 2.1 seconds, past the delay. The short tick after it gives the
  // destruction a further frame to finish.
  engine.Tick(0.6f);
  engine.Tick(0.016f);
  for (const auto& o : made) EXPECT_FALSE(o);
  EXPECT_TRUE(line.collector->Collection().empty());
}

TEST_F(GenerationManagerTest, ProviderAndGeneratorAreInitialisedJustBeforeTheFirstGeneration) {
  testing::PieceLine line = MakePieceLine({A});
  // Adding the components alone sets up neither part; the selector and positioner stay null until
  // the first Generate.
  EXPECT_FALSE(line.manager->isInitialized);
  EXPECT_EQ(line.provider->selector, nullptr);
  EXPECT_EQ(line.generator->Positioner(), nullptr);
  line.manager->Generate();
  EXPECT_TRUE(line.manager->isInitialized);
  EXPECT_NE(line.provider->selector, nullptr);
  EXPECT_NE(line.generator->Positioner(), nullptr);
  auto* selector = line.provider->selector.get();
  line.manager->Generate();
  EXPECT_EQ(line.provider->selector.get(), selector);  // once only
}

TEST_F(GenerationManagerTest, TheFinishObjectIsGeneratedLikeAPiece) {
  // Length 4 with entry 0, so its "Beginning" marker sits exactly on its pivot.
  const TemplateRef finish = testing::Piece("Finish", 4, 0);
  testing::PieceLine line = MakePieceLine({A});
  line.manager->_finishTemplate = finish;
  Record(line);
  line.manager->Generate(2);
  SceneObject* made = line.manager->GenerateFinish();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(calls.back(), "made Finish");
  EXPECT_EQ(line.manager->GetGeneratedObjects().back(), made);
  // Two pieces of length 10 come first, so the finish begins where they end: 2 * 10 = 20.
  EXPECT_NEAR(testing::BeginningOf(*made).z, 20, 1e-4);
  // The collection holds A, A, Finish; removing one from each end leaves the middle piece.
  line.manager->ClearLast();
  line.manager->ClearFirst();
  EXPECT_EQ(line.manager->GetGeneratedObjects().size(), 1u);
}

TEST_F(GenerationManagerTest, ResetGenerationRestartsTheSamePiecesAtTheStart) {
  // Four different names make a change of order visible, and the offset of 7 tells the manager's
  // own position apart from the world origin.
  testing::PieceLine line = MakePieceLine({A, B, C, testing::Piece("D")}, Vec3{0, 0, 7});
  line.manager->Generate(4);
  std::vector<std::string> first;
  for (const auto& o : line.manager->GetGeneratedObjects()) first.push_back(o->Name());
  line.manager->Clear();
  line.manager->ResetGeneration();
  engine.Tick(0.016f);
  line.manager->Generate(4);
  std::vector<std::string> again;
  for (const auto& o : line.manager->GetGeneratedObjects()) again.push_back(o->Name());
  EXPECT_EQ(again, first);
  // The line starts at 7 again, not at 47, where the first four pieces of length 10 ended.
  EXPECT_NEAR(testing::BeginningOf(*line.manager->GetGeneratedObjects()[0]).z, 7, 1e-4);
}

TEST_F(GenerationManagerTest, TheManagerIsFoundThroughItsInterface) {
  testing::PieceLine line = MakePieceLine({A});
  IGenerationManager* found = line.object->GetComponent<IGenerationManager>();
  ASSERT_EQ(found, line.manager);
  EXPECT_EQ(&found->Self(), line.object);
  EXPECT_EQ(found->BaseCollector(), line.collector);
  found->Generate();
  // Clearing by reference takes out that one object; it was the only one, so the collection is
  // empty without waiting for a tick.
  found->Clear(Ref<SceneObject>(line.collector->FirstCollectedEntity()));
  EXPECT_TRUE(line.collector->Collection().empty());
}

// Counter names the provider as a template argument before its definition, so it has to be
// declared first.
struct CountingProvider;
struct Counter : AssetSelector<CountingProvider, int, int> {
  int Select() override { return ++count; }
  int count = 0;
};
struct CountingProvider : Component, IProvider<int> {
  int Provide() override { return 0; }
  void ResetState() override {}
};

TEST_F(GenerationManagerTest, SelectorsKeptInAssetsCannotBeReset) {
  auto& provider = engine.CreateObject("Counting").AddComponent<CountingProvider>();
  Counter counter;
  counter.Initialize(provider);
  EXPECT_EQ(counter.provider, &provider);
  EXPECT_EQ(counter.Select(), 1);
  // Counter does not override Reset, so this exception comes from AssetSelector.
  EXPECT_THROW(counter.Reset(), NotImplementedError);

  // This selector has a working Reset, so the exception expected from the adapter below can only
  // be the adapter's own.
  struct Plain : Selector<CountingProvider, int, int> {
    int Select() override { return 7; }
    void Reset() override {}
  };
  SelectorAdapter<Plain, CountingProvider, int, int> adapter;
  adapter.Selector = std::make_shared<Plain>();
  adapter.Initialize(provider);
  // Initialising the adapter passes the provider on to the selector it wraps.
  EXPECT_EQ(adapter.Selector->provider, &provider);
  EXPECT_EQ(adapter.Select(), 7);
  EXPECT_THROW(adapter.Reset(), NotImplementedError);
}

}  // namespace
}  // namespace lv
