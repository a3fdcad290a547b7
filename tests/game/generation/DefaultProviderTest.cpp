// The default provider's choice: permutations before repeats, the least recently used half
// afterwards, special pieces at their numbers, and repeatable sequences per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/generation/DefaultProvider.h"
#include "game/level/LevelInfo.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

using testing::Names;

class DefaultProviderTest : public testing::GenerationTest {
 protected:
  DefaultProvider& MakeProvider(std::vector<TemplateRef> pieces, std::vector<SpecialPiece> special = {},
                                bool keepSameLevels = false, SceneObject* parent = nullptr) {
    SceneObject& object = parent ? parent->CreateChild("Provider") : engine.CreateObject("Provider");
    auto& provider = object.AddComponent<DefaultProvider>();
    provider.pieces = std::move(pieces);
    provider.specialPieces = std::move(special);
    provider.KeepSameLevels = keepSameLevels;
    provider.Initialize();
    return provider;
  }
  static std::vector<TemplateRef> Draw(DefaultProvider& provider, int count) {
    std::vector<TemplateRef> out;
    for (int i = 0; i < count; ++i) out.push_back(provider.Provide());
    return out;
  }
};

TEST_F(DefaultProviderTest, EveryPieceComesOnceBeforeAnyRepeatsAndRepeatsComeFromTheOlderHalf) {
  LevelManager& manager = AddLevelManager();
  for (int level = 1; level <= 20; ++level) {
    manager.SetLevel(level);  // each level seeds another sequence
    const std::vector<TemplateRef> picks = Draw(MakeProvider({A, B, C}, {}, true), 30);
    const std::vector<std::string> firstThree = Names({picks[0], picks[1], picks[2]});
    EXPECT_EQ(std::set<std::string>(firstThree.begin(), firstThree.end()), (std::set<std::string>{"A", "B", "C"}))
        << "level " << level;
    // Of three pieces the two used longest ago are the candidates: never the latest one.
    for (size_t k = 1; k < picks.size(); ++k) EXPECT_NE(picks[k], picks[k - 1]) << "level " << level << " pick " << k;
  }
}

TEST_F(DefaultProviderTest, SpecialPiecesAreDueAtFromAndEveryRepeatAfterIt) {
  const TemplateRef S = testing::Piece("S");
  struct Case { int from, repeat; std::set<int> due; };
  for (const Case& c : {Case{5, 0, {5}}, Case{5, 3, {5, 8, 11, 14}}, Case{1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}}) {
    DefaultProvider& provider = MakeProvider({A, B, C}, {SpecialPiece{S, c.from, c.repeat}});
    const std::vector<TemplateRef> picks = Draw(provider, 15);
    for (int k = 1; k <= 15; ++k) {
      EXPECT_EQ(picks[k - 1] == S, c.due.count(k) == 1) << "from " << c.from << " repeat " << c.repeat << " at " << k;
    }
  }
}

TEST_F(DefaultProviderTest, TwoSpecialPiecesDueTogetherAreChosenByTheUsualRule) {
  const TemplateRef S1 = testing::Piece("S1"), S2 = testing::Piece("S2");
  DefaultProvider& provider = MakeProvider({A}, {SpecialPiece{S1, 2, 1}, SpecialPiece{S2, 2, 1}});
  const std::vector<TemplateRef> picks = Draw(provider, 6);
  EXPECT_EQ(picks[0], A);
  EXPECT_EQ((std::set<const Template*>{picks[1].get(), picks[2].get()}), (std::set<const Template*>{S1.get(), S2.get()}));
  // Both used: the half used longest ago, one of two, is the one chosen two numbers back.
  EXPECT_EQ(picks[3], picks[1]);
  EXPECT_EQ(picks[4], picks[2]);
}

TEST_F(DefaultProviderTest, KeepSameLevelsRepeatsALevelsPiecesAndFollowsTheEnclosingLevelPiece) {
  LevelManager& manager = AddLevelManager(7);
  const std::vector<TemplateRef> pieces{A, B, C, testing::Piece("D"), testing::Piece("E")};
  const std::vector<TemplateRef> first = Draw(MakeProvider(pieces, {}, true), 12);
  engine.GetRandom().InitState(12345);  // the shared sequence does not matter
  const std::vector<TemplateRef> again = Draw(MakeProvider(pieces, {}, true), 12);
  EXPECT_EQ(Names(first), Names(again));

  // The level changes and comes back: the sequence restarts the same, from the first piece.
  DefaultProvider& provider = MakeProvider(pieces, {}, true);
  Draw(provider, 4);
  manager.SetLevel(8);
  manager.SetLevel(7);
  provider.ResetState();
  EXPECT_EQ(Names(Draw(provider, 12)), Names(first));

  // Inside a generated level piece of level 7 while the game is at level 3.
  manager.SetLevel(3);
  SceneObject& levelPiece = engine.CreateObject("Level 7");
  levelPiece.AddComponent<LevelInfo>().SetLevel(7);
  EXPECT_EQ(Names(Draw(MakeProvider(pieces, {}, true, &levelPiece), 12)), Names(first));
}

TEST_F(DefaultProviderTest, ResetHandsOutTheSameSequenceAgain) {
  DefaultProvider& provider = MakeProvider({A, B, C, testing::Piece("D")});
  const std::vector<TemplateRef> first = Draw(provider, 9);
  provider.ResetState();
  EXPECT_EQ(Names(Draw(provider, 9)), Names(first));
}

TEST_F(DefaultProviderTest, PrivateDrawsLeaveTheSharedRandomSequenceAlone) {
  Random reference;
  reference.InitState(99);
  engine.GetRandom().InitState(99);
  DefaultProvider& provider = MakeProvider({A, B, C});
  Draw(provider, 10);
  EXPECT_EQ(engine.GetRandom().GetState(), reference.GetState());
}

TEST_F(DefaultProviderTest, NothingToChooseFromIsAnOutOfRangeError) {
  DefaultProvider& provider = MakeProvider({}, {SpecialPiece{A, 2, 0}});
  EXPECT_THROW(provider.Provide(), std::out_of_range);
  const Random::State before = engine.GetRandom().GetState();
  EXPECT_THROW(MakeProvider({}).Provide(), std::out_of_range);
  EXPECT_EQ(engine.GetRandom().GetState(), before);
}

}  // namespace
}  // namespace lv
