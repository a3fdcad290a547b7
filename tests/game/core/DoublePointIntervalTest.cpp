// A piece's pivot, beginning and ending: the name rules and the vectors between them.
#include "game/core/DoublePointInterval.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace lv {
namespace {

class DoublePointIntervalTest : public ::testing::Test {
 protected:
  SceneObject& Child(SceneObject& parent, const char* name, const Vec3& local) {
    SceneObject& c = parent.CreateChild(name);
    // The position is relative to the parent, so tests can move the pivot without touching its
    // children.
    c.SetLocalPosition(local);
    return c;
  }
  // Declared before pivot, which is created from it.
  Engine engine;
  SceneObject& pivot = engine.CreateObject("Piece");
};

TEST_F(DoublePointIntervalTest, HelloWorldNamesWithSpacesAndCase) {
  // Away from the origin, so that a world position returned in place of a difference would show.
  // The start lies at z 95 and the end at 115, giving 100 - 95 = 5, 115 - 100 = 15 and 20 in all.
  pivot.SetPosition({0, 0, 100});
  SceneObject& start = Child(pivot, " Start ", {0, 0, -5});
  SceneObject& end = Child(pivot, "END", {0, 0, 15});
  const DoublePointInterval interval(&pivot);
  EXPECT_EQ(interval.Beginning, &start);
  EXPECT_EQ(interval.Ending, &end);
  EXPECT_EQ(interval.VectorFromBeginningToPivot(), Vec3(0, 0, 5));
  EXPECT_EQ(interval.VectorFromPivotToEnding(), Vec3(0, 0, 15));
  EXPECT_FLOAT_EQ(interval.Distance(), 20);
}

TEST_F(DoublePointIntervalTest, AMissingEndIsThePivot) {
  Child(pivot, "Beginning point", {1, 0, 0});  // not an exact name
  Child(pivot, "Ending", {2, 0, 0});
  DoublePointInterval interval(&pivot);
  EXPECT_EQ(interval.Beginning, &pivot);
  EXPECT_EQ(interval.VectorFromBeginningToPivot(), Vec3(0));
  // With the pivot standing in for the beginning, the distance is the ending's own offset of 2.
  EXPECT_FLOAT_EQ(interval.Distance(), 2);
  SceneObject& bare = engine.CreateObject("Bare");
  const DoublePointInterval none(&bare);
  EXPECT_EQ(none.Ending, &bare);
  EXPECT_FLOAT_EQ(none.Distance(), 0);
}

TEST_F(DoublePointIntervalTest, LaterMatchWinsAndReplacesASetEnd) {
  Child(pivot, "end", {0, 0, 1});
  SceneObject& later = Child(pivot, "end", {0, 0, 2});
  SceneObject& beginning = Child(pivot, "beginning", {0, 0, -1});
  SceneObject& elsewhere = engine.CreateObject("Elsewhere");
  // The arguments are pivot, beginning and ending, so here the beginning is set and the ending is
  // empty.
  DoublePointInterval interval(&pivot, &elsewhere, nullptr);
  EXPECT_EQ(interval.Beginning, &elsewhere) << "the three-reference constructor does not initialise";
  // One empty end is enough to start the search, and the search then assigns both ends, including
  // the one already set.
  interval.Initialize();
  EXPECT_EQ(interval.Ending, &later);
  EXPECT_EQ(interval.Beginning, &beginning) << "a match replaces the end that was set";
  DoublePointInterval complete(&pivot, &elsewhere, &elsewhere);
  // The pivot still has children with matching names, so keeping the set end shows that the search
  // is skipped.
  complete.Initialize();
  EXPECT_EQ(complete.Beginning, &elsewhere) << "both ends set: nothing to do";
}

TEST_F(DoublePointIntervalTest, EmptyReferencesStillGiveNumbers) {
  // Without a pivot there is no position to measure from, and the results are zero.
  const DoublePointInterval empty;
  EXPECT_EQ(empty.VectorFromPivotToEnding(), Vec3(0));
  EXPECT_FLOAT_EQ(empty.Distance(), 0);
  // Off the origin on purpose: an empty end read as the world origin would give (3, 0, 0) here.
  pivot.SetPosition({3, 0, 0});
  const DoublePointInterval uninitialised(&pivot, nullptr, nullptr);
  EXPECT_EQ(uninitialised.VectorFromBeginningToPivot(), Vec3(0)) << "an empty end reads as the pivot";
  const DoublePointIntervalComponent component;
  // A component that was just constructed has no pivot until one is assigned.
  EXPECT_FALSE(component.Interval().Pivot);
}

}  // namespace
}  // namespace lv
