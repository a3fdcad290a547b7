// The level sequence: authored order, special levels at their numbers, then a cyclic or a
// least-recently-used choice from the fixed seed, the same for everyone.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/NotImplementedError.h"
#include "game/generation/LevelProvider.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

using testing::Names;

// Tests LevelProvider on its own, with no generation manager in the scene. MakeProvider therefore
// calls Initialize itself, after the lists and the mode are in place. Levels then asks for a run
// of level numbers, and the names that come back are compared as a sequence.
class LevelSelectorTest : public testing::GenerationTest {
 protected:
  LevelProvider& MakeProvider(std::vector<TemplateRef> levels, bool nonRandom, std::vector<SpecialPiece> special = {}) {
    auto& provider = engine.CreateObject("Levels").AddComponent<LevelProvider>();
    provider.levels = std::move(levels);
    provider.specialLevels = std::move(special);
    provider.nonRandomProgression = nonRandom;
    provider.Initialize();
    return provider;
  }
  // Level numbers start at 1 and both ends are included, so 1 to 7 gives seven templates.
  static std::vector<TemplateRef> Levels(LevelProvider& provider, int from, int to) {
    std::vector<TemplateRef> out;
    for (int level = from; level <= to; ++level) out.push_back(provider.Provide(level));
    return out;
  }
};

TEST_F(LevelSelectorTest, NonRandomProgressionRepeatsTheListCyclically) {
  LevelProvider& provider = MakeProvider({A, B, C}, true);
  // Level n takes entry (n - 1) mod 3: level 7 gives 6 mod 3 = 0, which is A again.
  EXPECT_EQ(Names(Levels(provider, 1, 7)), (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A"}));
}

TEST_F(LevelSelectorTest, AfterTheListTheLevelPlayedLongestAgoComesFromTheOlderHalf) {
  LevelProvider& provider = MakeProvider({A, B, C}, false);
  // Half of three levels, rounded down, is one candidate, so the seed has no say: level 4 must be
  // A, the oldest, and level 5 must be B, the oldest after that.
  EXPECT_EQ(Names(Levels(provider, 1, 5)), (std::vector<std::string>{"A", "B", "C", "A", "B"}));
}

TEST_F(LevelSelectorTest, SpecialLevelsComeAtTheirNumbers) {
  const TemplateRef S = testing::Piece("S");
  LevelProvider& provider = MakeProvider({A, B, C}, false, {SpecialPiece{S, 2, 0}});
  // The special level is inserted, not swapped in: B moves from level 2 to level 3 and C to level
  // 4.
  EXPECT_EQ(Names(Levels(provider, 1, 4)), (std::vector<std::string>{"A", "S", "B", "C"}));
}

TEST_F(LevelSelectorTest, TheSequenceIsFixedBySeed501) {
  std::vector<TemplateRef> levels;
  for (const char* name : {"L1", "L2", "L3", "L4", "L5", "L6"}) levels.push_back(testing::Piece(name));
  engine.GetRandom().InitState(777);  // the shared state does not matter
  LevelProvider& provider = MakeProvider(levels, false);
  // The list in order, then draws from the fixed seed.
  const std::vector<std::string> expected{"L1", "L2", "L3", "L4", "L5", "L6", "L2", "L3", "L5", "L1",
                                          "L6", "L3", "L5", "L1", "L6", "L3", "L4", "L1", "L2", "L3"};
  const std::vector<std::string> drawn = Names(Levels(provider, 1, 20));
  // Level 7 is the first draw. The three played longest ago are then L1, L2 and L3, and L2 is
  // picked; level 8 chooses among L1, L3 and L4 and gets L3.
  EXPECT_EQ(drawn, expected);
  // Every repeat comes from the three played longest ago.
  for (size_t k = 6; k < drawn.size(); ++k) {
    // A level played one or two turns ago is among the three most recent and so cannot be a
    // candidate. With k starting at 6, the index never drops below 4.
    for (size_t back = 1; back <= 2; ++back) EXPECT_NE(drawn[k], drawn[k - back]) << "level " << k + 1;
  }
  // A second provider, elsewhere, with another shared state, gives the same levels.
  engine.GetRandom().InitState(4242);
  EXPECT_EQ(Names(Levels(MakeProvider(levels, false), 1, 20)), drawn);
}

TEST_F(LevelSelectorTest, AskingForALaterLevelFirstFillsTheEarlierOnesInOrder) {
  std::vector<TemplateRef> levels{A, B, C, testing::Piece("D")};
  LevelProvider& inTurn = MakeProvider(levels, false);
  const std::vector<TemplateRef> expected = Levels(inTurn, 1, 10);
  LevelProvider& jump = MakeProvider(levels, false);
  // A draw depends on the levels before it, so asking for level 10 first has to work out levels 1
  // to 9 as well.
  EXPECT_EQ(jump.Provide(10), expected.back());
  // Going back to the earlier numbers returns the same choices and does not draw them anew.
  EXPECT_EQ(Names(Levels(jump, 1, 10)), Names(expected));
}

TEST_F(LevelSelectorTest, ProvideFollowsTheCurrentLevelAndLeavesTheSharedRandomAlone) {
  LevelManager& manager = AddLevelManager(2);
  LevelProvider& provider = MakeProvider({A, B, C}, false);
  const Random::State before = engine.GetRandom().GetState();
  // Without an argument the provider uses the level manager's current level, here 2.
  EXPECT_EQ(provider.Provide(), B);
  manager.SetLevel(9);
  EXPECT_EQ(provider.Provide(), provider.Provide(9));
  // The provider draws from a generator of its own, so choosing levels does not shift other random
  // results in the game.
  EXPECT_EQ(engine.GetRandom().GetState(), before);
}

TEST_F(LevelSelectorTest, FailuresAreReported) {
  LevelProvider& provider = MakeProvider({A, B}, false);
  // Numbers below 1 give null, while an empty list throws in either mode.
  EXPECT_EQ(provider.Provide(0), nullptr);
  EXPECT_EQ(provider.Provide(-3), nullptr);
  EXPECT_THROW(provider.ResetState(), NotImplementedError);
  EXPECT_THROW(provider.selector->Selector->Reset(), NotImplementedError);
  EXPECT_THROW(MakeProvider({}, true).Provide(1), std::out_of_range);
  EXPECT_THROW(MakeProvider({}, false).Provide(1), std::out_of_range);
}

TEST_F(LevelSelectorTest, ASharedAdapterServesTheProviderInitialisedLast) {
  LevelProvider& first = MakeProvider({A}, false);
  auto& second = engine.CreateObject("Other levels").AddComponent<LevelProvider>();
  second.levels = {B};
  second.selector = first.selector;
  second.Initialize();
  // Initialising the second provider points the shared adapter at it, so the first one now answers
  // from the second's list. B cannot come from its own list, which holds only A.
  EXPECT_EQ(first.Provide(1), B);
}

}  // namespace
}  // namespace lv
