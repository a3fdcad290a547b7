// Following the road: the speed tweens, sideways steering by drags with the side probe,
// and switching to the road piece under the target without a jump.
#include "tests/content/characters/RunnerFixture.h"

namespace lv {
namespace {

class SteeringTest : public RunnerFixture {
 protected:
  void Build(bool withSecondPiece) {
    road = AddRoad("RoadA", {0, 0, 0}, {0, 0, 40});
    if (withSecondPiece) second = AddRoad("RoadB", {5, 0, 0}, {5, 0, 40});
    AddBride(road);
    Frames(2);
  }
  void Drag(float pixels) {
    PointerEventData event;
    event.delta = Vec2(pixels, 0);
    bride.steering->OnDrag(event);
  }
  float Speed() const { return bride.follower->Speed(); }

  RoadData road, second;
};

TEST_F(SteeringTest, SpeedRisesOverTheAccelerationAndFallsOverTheDeceleration) {
  Build(false);
  bride.steering->ChangeSpeed(3);
  Seconds(0.5f);
  const float halfway = Speed();
  EXPECT_GT(halfway, 1.5f);  // eased out: past the straight line
  EXPECT_LT(halfway, 3.0f);
  bride.steering->ChangeSpeed(0);
  EXPECT_EQ(Speed(), halfway);  // the new tween starts where the old one stood
  Seconds(0.25f);
  EXPECT_GT(Speed(), 0.0f);
  Seconds(0.26f);
  EXPECT_EQ(Speed(), 0.0f);
}

TEST_F(SteeringTest, FullSpeedIsReachedAfterOneSecond) {
  Build(false);
  bride.steering->ChangeSpeed(3);
  Seconds(0.98f);
  EXPECT_LT(Speed(), 3.0f);
  Seconds(0.04f);
  EXPECT_EQ(Speed(), 3.0f);
  EXPECT_EQ(bride.steering->CurrentSpeed(), 3.0f);
}

TEST_F(SteeringTest, TheSameSpeedAgainTakesTheDecelerationTime) {
  Build(false);
  bride.steering->ChangeSpeed(3);
  Seconds(1.1f);
  bride.follower->SetSpeed(0);  // the follower stopped by something else
  bride.steering->ChangeSpeed(3);
  Seconds(0.52f);
  EXPECT_EQ(Speed(), 3.0f);
}

TEST_F(SteeringTest, DragsMoveTheTargetByTheReferenceShareOfTheScreen) {
  Build(false);
  struct Case { Vec2 corelation; float pixels; float expected; };
  // 1080 pixels wide: 10 pixels give 15 local units; 540 wide: 5 pixels give the same.
  for (Case c : {Case{{1, 1}, 10, 15}, Case{{2, 2}, 5, 15}, Case{{1, 1}, -20, -30}}) {
    bride.steering->TargetPoint()->SetLocalPosition(Vec3(0));
    UIEventsBroadcast::SetReferenceScreenCorelation(c.corelation);
    Drag(c.pixels);
    EXPECT_NEAR(TargetOffset(), c.expected, 1e-4f) << c.pixels;
  }
}

TEST_F(SteeringTest, TheSideProbeKeepsTheTargetOnTheRoad) {
  Build(false);
  Drag(160);  // 240 local units: 2.4 of the 2.5 world units to the edge
  EXPECT_NEAR(TargetOffset(), 240, 1e-3f);
  Drag(10);  // 255: no ground beyond the edge, the target stays
  EXPECT_NEAR(TargetOffset(), 240, 1e-3f);
  Drag(-320);
  EXPECT_NEAR(TargetOffset(), -240, 1e-3f);
  Drag(-10);
  EXPECT_NEAR(TargetOffset(), -240, 1e-3f);
}

TEST_F(SteeringTest, ACentredCandidateIsProbedOnTheRightSide) {
  Build(false);
  // Ground only to the right, three units out.
  BuildRoadPiece(engine, nullptr, "RightVerge", {{3.5f, 0, 0}, {3.5f, 0, 40}}, {});
  settings->PathSideOffset = 300;  // local units: three world units outwards
  bride.steering->TargetPoint()->SetLocalPosition(Vec3(1, 0, 0));
  Drag(-1.0f / 1.5f);  // to x = 0: probed at +3, on the verge
  EXPECT_NEAR(TargetOffset(), 0, 1e-4f);
  Drag(-1.0f / 1.5f);  // to x = -1: probed at -3.01, nothing there
  EXPECT_NEAR(TargetOffset(), 0, 1e-4f);
}

TEST_F(SteeringTest, SwitchingPiecesKeepsTheTargetWhereItIs) {
  Build(true);
  bride.steering->ChangeSpeed(3);
  Seconds(2);
  Drag(100);  // over piece A still: the first piece found becomes the current one
  EXPECT_EQ(bride.steering->CurrentRoadMesh(), road.RoadMesh.Get());
  EXPECT_EQ(bride.follower->GetSpline(), road.Path.Get());

  const Vec3 before = bride.steering->TargetPoint()->Position();
  Drag(100);  // 3 units right: over piece B
  Drag(0);
  ASSERT_EQ(bride.steering->CurrentRoadMesh(), second.RoadMesh.Get());
  EXPECT_EQ(bride.follower->GetSpline(), second.Path.Get());
  SceneObject& target = *bride.steering->TargetPoint();
  const Vec3 after = target.Position();
  EXPECT_NEAR(after.x, before.x + 1.5f, 1e-3f);  // the second drag's own move only
  EXPECT_NEAR(after.z, before.z, 1e-3f);
  EXPECT_NEAR(target.LocalPosition().x, -200, 1e-2f);  // 3 - 5 world units
  EXPECT_EQ(target.LocalPosition().y, 0.0f);
  EXPECT_EQ(target.LocalPosition().z, 0.0f);
}

TEST_F(SteeringTest, DraggingOverTheSamePieceLeavesTheFollowerAlone) {
  Build(false);
  Drag(10);
  ASSERT_EQ(bride.steering->CurrentRoadMesh(), road.RoadMesh.Get());
  SceneObject& target = *bride.steering->TargetPoint();
  target.SetLocalPosition(Vec3(15, 0, 0.5f));  // a switch would clear the z
  Drag(10);
  EXPECT_EQ(target.LocalPosition(), Vec3(30, 0, 0.5f));
}

}  // namespace
}  // namespace lv
