// Laying pieces end to end: the first at the generator, each next one's beginning on the
// previous ending, and the end point that outlives the last piece.
#include <gtest/gtest.h>

#include "game/core/DoublePointInterval.h"
#include "game/generation/DefaultPositionerAdapter.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

using testing::BeginningOf;
using testing::EndingOf;

using DefaultGeneratorTest = testing::GenerationTest;

// Compares positions by distance to within 1e-4, for tests that check where generated pieces come
// to lie. The manager makes a piece, the generator moves it so that its beginning meets the
// current end point, and the collector keeps it in order. The end point is the last piece's ending
// while that piece exists, and afterwards a marker kept at the same place. Clearing alone
// therefore does not restart the line; that takes a reset.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f) << actual.x << "," << actual.y << "," << actual.z;
}

TEST_F(DefaultGeneratorTest, EachPieceBeginsWhereThePreviousOneEnds) {
  testing::PieceLine line = MakePieceLine({A, B, C}, Vec3{5, 0, 0});
  line.manager->Generate(4);
  const auto& pieces = line.collector->Collection();
  ASSERT_EQ(pieces.size(), 4u);
  ExpectNear(BeginningOf(*pieces[0]), Vec3{5, 0, 0});
  ExpectNear(pieces[0]->Position(), Vec3{5, 0, 2});  // the pivot sits 2 past the entry
  for (size_t i = 1; i < pieces.size(); ++i) ExpectNear(BeginningOf(*pieces[i]), EndingOf(*pieces[i - 1]));
  // Four pieces of length 10 laid along z from 0 end at 40.
  ExpectNear(line.manager->EndPoint()->Position(), Vec3{5, 0, 40});
  // Every piece hangs under the generator's root.
  for (const auto& piece : pieces) EXPECT_EQ(piece->Parent(), line.generator->Root());
  EXPECT_EQ(line.generator->Root()->Name(), "[Root] Road");
}

TEST_F(DefaultGeneratorTest, BendsChainByMarkersNamedInAnyCaseAndSpacing) {
  // A bend: entered at its pivot, left 6 to the right and 6 ahead.
  const TemplateRef bend = MakeTemplate("Bend", [](SceneObject& root) {
    root.CreateChild("start").SetLocalPosition({0, 0, 0});
    SceneObject& end = root.CreateChild(" END ");
    end.SetLocalPosition({6, 0, 6});
  });
  testing::PieceLine line = MakePieceLine({bend});
  line.manager->Generate(2);
  const auto& pieces = line.collector->Collection();
  ExpectNear(pieces[1]->Position(), pieces[0]->FindChild(" END ")->Position());
  // Each bend moves the end by (6, 0, 6), so two of them reach (12, 0, 12).
  ExpectNear(line.manager->EndPoint()->Position(), Vec3{12, 0, 12});
}

TEST_F(DefaultGeneratorTest, AnAuthoredIntervalComesBeforeTheMarkerNames) {
  const TemplateRef authored = MakeTemplate("Authored", [](SceneObject& root) {
    SceneObject& in = root.CreateChild("In");
    in.SetLocalPosition({0, 0, -1});
    SceneObject& out = root.CreateChild("Out");
    out.SetLocalPosition({0, 0, 3});
    // The interval enters at -1 and leaves at 3, so a piece is 4 long. The first pivot lands at 0
    // + 1 = 1 and its ending at 1 + 3 = 4, which puts the second pivot at 4 + 1 = 5. Were the
    // interval ignored, these child names would not serve as markers and both pivots would stay at
    // 0.
    root.AddComponent<DoublePointIntervalComponent>(DoublePointInterval(&root, &in, &out));
  });
  testing::PieceLine line = MakePieceLine({authored});
  line.manager->Generate(2);
  const auto& pieces = line.collector->Collection();
  ExpectNear(pieces[0]->Position(), Vec3{0, 0, 1});
  ExpectNear(pieces[1]->Position(), Vec3{0, 0, 5});
}

TEST_F(DefaultGeneratorTest, PiecesWithoutMarkersAreEnteredAndLeftAtTheirPivot) {
  testing::PieceLine line = MakePieceLine({testing::Plain("Flat")}, Vec3{1, 2, 3});
  line.manager->Generate(3);
  // Entry and exit coincide, so such a piece has no length and all three lie on the same spot.
  for (const auto& piece : line.collector->Collection()) ExpectNear(piece->Position(), Vec3{1, 2, 3});
}

TEST_F(DefaultGeneratorTest, TheEndPointOutlivesTheLastPieceAndTheNextOneAttachesThere) {
  testing::PieceLine line = MakePieceLine({A, B});
  line.manager->Generate(2);
  // Copied as a value, because the piece that provides this point is destroyed below.
  const Vec3 end = line.manager->EndPoint()->Position();
  line.manager->Clear();
  engine.Tick(0.016f);
  ASSERT_TRUE(line.collector->Collection().empty());
  // Asked for again after the pieces are gone, so this is the kept marker and not a child of the
  // last piece.
  SceneObject* kept = line.manager->EndPoint();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Name(), "[End Point] Road");
  ExpectNear(kept->Position(), end);
  line.manager->Generate();
  ExpectNear(BeginningOf(*line.collector->LastCollectedEntity()), end);
}

TEST_F(DefaultGeneratorTest, ClearedPiecesStillCarryTheChainUntilTheEndOfTheFrame) {
  testing::PieceLine line = MakePieceLine({A});
  line.manager->Generate(2);
  SceneObject* last = line.collector->LastCollectedEntity();
  // Measured before Clear; the piece itself stays valid because no tick follows in this test.
  const Vec3 end = EndingOf(*last);
  line.manager->Clear();
  line.manager->Generate();  // same frame: the cleared piece is still there
  ExpectNear(BeginningOf(*line.collector->LastCollectedEntity()), end);
}

TEST_F(DefaultGeneratorTest, ResetPositionStartsAgainAtTheGenerator) {
  testing::PieceLine line = MakePieceLine({A}, Vec3{0, 0, 50});
  line.generator->ResetPosition();  // before any piece: nothing to forget, no failure
  line.manager->Generate(3);
  line.manager->Clear();
  // Without this the next piece would attach where the three old ones ended, at 50 + 3 * 10 = 80,
  // instead of at 50.
  line.manager->ResetGeneration();
  engine.Tick(0.016f);
  line.manager->Generate();
  ExpectNear(BeginningOf(*line.collector->LastCollectedEntity()), Vec3{0, 0, 50});
}

TEST_F(DefaultGeneratorTest, PiecesAreRecordedByTheLevelNumberAtTheirGeneration) {
  LevelManager& levels = AddLevelManager(3);
  testing::PieceLine line = MakePieceLine({A});
  line.manager->Generate(2);
  levels.SetLevel(4);
  line.manager->Generate();
  // A piece is filed under the level number in force when it was made, so the change to 4 leaves
  // the first two under 3.
  EXPECT_EQ(line.generator->GeneratedEntities(3).size(), 2u);
  EXPECT_EQ(line.generator->GeneratedEntities(4).size(), 1u);
  line.manager->Clear();
  engine.Tick(0.016f);
  // Destroyed pieces drop out of the record as well, once the frame has ended.
  EXPECT_TRUE(line.generator->GeneratedEntities(3).empty());
}

TEST_F(DefaultGeneratorTest, ThePositionerKeptInAnAssetPlacesLikeTheDefaultOne) {
  testing::PieceLine line = MakePieceLine({A}, Vec3{0, 0, 3});
  DefaultPositionerAdapter adapter;
  adapter.Initialize(*line.generator);
  ASSERT_NE(adapter.Positioner, nullptr);
  SceneObject& piece = A->Instantiate();
  // The result is the pivot, 3 + 2 = 5, since the pivot sits 2 past the entry. Place also moves
  // the piece, as the check of its beginning at 3 shows, and records it as the last generated one.
  const Vec3 placed = adapter.Place(DefaultPositionerData{line.generator, &piece, std::nullopt});
  ExpectNear(placed, Vec3{0, 0, 5});
  ExpectNear(BeginningOf(piece), Vec3{0, 0, 3});
  EXPECT_TRUE(line.generator->lastGeneratedEntity.has_value());
}

TEST_F(DefaultGeneratorTest, TheKeptEndPointGoesWithItsGenerator) {
  testing::PieceLine line = MakePieceLine({A});
  // Held as a Ref so that it can be asked after the generator is gone whether the marker still
  // exists.
  Ref<SceneObject> kept = line.generator->EndPoint();  // before any piece: the kept marker
  ASSERT_TRUE(kept);
  line.object->Destroy();
  engine.Tick(0.016f);
  EXPECT_FALSE(kept);
}

TEST_F(DefaultGeneratorTest, AMissingTemplateIsReportedAndNothingIsMade) {
  LogCapture log;
  testing::PieceLine line = MakePieceLine({A});
  // An empty template gives null and an error in the log, and nothing reaches the collector.
  EXPECT_EQ(line.manager->Generate(TemplateRef{}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "template is missing"));
  EXPECT_TRUE(line.collector->Collection().empty());
}

}  // namespace
}  // namespace lv
