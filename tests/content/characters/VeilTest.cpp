// The veil: growth segment by segment with the grow-in scale, cutting at a touched
// segment with the loose piece, the length event, and pick-ups that count once.
#include "tests/content/characters/RunnerFixture.h"

#include "engine/physics/BoxShape.h"
#include "engine/physics/ContactShape.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/CutPart.h"
#include "game/gameplay/CuttedPieceBehaviour.h"
#include "game/gameplay/CuttingController.h"
#include "game/gameplay/PikupClosePart.h"

namespace lv {
namespace {

class VeilTest : public RunnerFixture {
 protected:
  VeilTest() {
    road = AddRoad("Road", {0, 0, 0}, {0, 0, 40});
    AddBride(road);
    veil = bride.veil;
    subscriptions.push_back(veil->OnBridalVeilLenghtChanged.Subscribe(this, [this](int length) { lengths.push_back(length); }));
    Frames(2);  // segments hide themselves on their first frame
  }

  void Grow(int times) {
    for (int i = 0; i < times; ++i) veil->Increase();
  }
  std::vector<int> VisibleSegments() const {
    std::vector<int> out;
    for (int k = 0; k < static_cast<int>(veil->parts.size()); ++k) {
      if (veil->parts[k]->Active()) out.push_back(k);
    }
    return out;
  }
  /// An obstacle touching segment `k`, as the physics world reports it.
  void Touch(int k, SceneObject& obstacle) {
    Contact contact;
    contact.other = &obstacle;
    contact.otherShape = obstacle.GetComponent<ContactShape>();
    veil->parts[k]->OnTriggerContact(contact);
  }
  CuttedPieceBehaviour& DroppedPiece() const { return *DroppedPieces().back()->GetComponent<CuttedPieceBehaviour>(); }

  RoadData road;
  CuttingController* veil = nullptr;
  std::vector<int> lengths;
  std::vector<Subscription> subscriptions;  // not an engine object: its handlers end with it
};

TEST_F(VeilTest, FreshVeilIsEmpty) {
  EXPECT_EQ(veil->GetCurrentBridalVeilLenght(), 0);
  EXPECT_EQ(veil->GetMaxBridalVeilLenght(), 11);
  EXPECT_TRUE(veil->_head->IsEnd());
  EXPECT_TRUE(VisibleSegments().empty());
  EXPECT_FALSE(veil->parts[0]->Body()->Owner().ActiveSelf());
  ASSERT_NE(veil->NextPiece(), nullptr);
  EXPECT_TRUE(veil->NextPiece()->_pieceBody->IsKinematic());
}

TEST_F(VeilTest, OnePickUpGrowsTheFirstSegmentIn) {
  Grow(1);
  EXPECT_EQ(lengths, std::vector<int>{0});
  EXPECT_EQ(VisibleSegments(), std::vector<int>{0});
  EXPECT_TRUE(veil->parts[0]->IsEnd());
  EXPECT_FALSE(veil->_head->IsEnd());
  SceneObject& bone = veil->parts[0]->Bone();
  EXPECT_EQ(bone.LocalScale(), Vec3(1, 0, 1));
  Seconds(0.25f);
  EXPECT_GT(bone.LocalScale().y, 0.0f);
  EXPECT_LT(bone.LocalScale().y, 1.0f);
  Seconds(0.3f);
  EXPECT_EQ(bone.LocalScale(), Vec3(1));
}

TEST_F(VeilTest, CutInTheMiddleDropsTheCutSegments) {
  Grow(3);
  SceneObject& obstacle = BuildObstacle(engine, nullptr, {5, 0, 5}, Quat(1, 0, 0, 0));
  Frames(1);
  CuttedPieceBehaviour* piece = veil->NextPiece();
  Touch(1, obstacle);
  EXPECT_EQ(VisibleSegments(), std::vector<int>{0});
  EXPECT_TRUE(veil->parts[0]->IsEnd());
  EXPECT_EQ(veil->GetCurrentBridalVeilLenght(), 0);
  EXPECT_EQ(lengths.back(), 0);
  // The loose piece shows exactly the two segments that left the veil, and falls.
  EXPECT_EQ(&DroppedPiece(), piece);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(piece->_parts[k]->ActiveSelf(), k == 1 || k == 2) << k;
  EXPECT_FALSE(piece->_pieceBody->IsKinematic());
  EXPECT_NE(veil->NextPiece(), piece);
  EXPECT_FALSE(obstacle.GetComponent<ContactShape>()->Enabled());
  EXPECT_EQ(haptics->Feedback().back(), HapticTypes::Warning);
}

TEST_F(VeilTest, CutAtTheFirstSegmentEmptiesTheVeilAndItGrowsAgain) {
  Grow(3);
  SceneObject& obstacle = BuildObstacle(engine, nullptr, {5, 0, 5}, Quat(1, 0, 0, 0));
  Frames(1);
  Touch(0, obstacle);
  EXPECT_TRUE(VisibleSegments().empty());
  EXPECT_TRUE(veil->_head->IsEnd());
  EXPECT_EQ(veil->GetCurrentBridalVeilLenght(), 0);
  Grow(1);
  EXPECT_EQ(VisibleSegments(), std::vector<int>{0});
}

TEST_F(VeilTest, FullVeilStopsGrowingButStillReports) {
  Grow(12);
  EXPECT_EQ(veil->GetCurrentBridalVeilLenght(), 11);
  Grow(1);
  EXPECT_EQ(veil->GetCurrentBridalVeilLenght(), 11);
  EXPECT_EQ(lengths.size(), 13u);
  EXPECT_EQ(lengths.back(), 11);
}

TEST_F(VeilTest, AnObstacleCutsOnlyOnce) {
  Grow(5);
  SceneObject& obstacle = BuildObstacle(engine, nullptr, {5, 0, 5}, Quat(1, 0, 0, 0));
  Frames(1);
  // Both contacts of one step: the deeper segment is reported first.
  Touch(3, obstacle);
  const size_t events = lengths.size();
  Touch(1, obstacle);
  EXPECT_EQ(VisibleSegments(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(DroppedPieces().size(), 1u);
  EXPECT_EQ(lengths.size(), events);
}

TEST_F(VeilTest, HiddenOrUntaggedContactsAreIgnored) {
  Grow(2);
  SceneObject& obstacle = BuildObstacle(engine, nullptr, {5, 0, 5}, Quat(1, 0, 0, 0));
  SceneObject& post = engine.CreateObject("Post");
  Frames(1);
  Touch(5, obstacle);  // a hidden segment
  Touch(1, post);      // not an obstacle
  EXPECT_EQ(VisibleSegments(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(obstacle.GetComponent<ContactShape>()->Enabled());

  // Off screen: the camera looks away from the veil.
  cameraRig.gameCamera->SetPriority(0);
  SceneObject& away = engine.CreateObject("Away");
  away.SetPosition(Vec3(0, 50, -100));
  away.SetRotation(math::LookRotation(Vec3(0, 0, -1)));
  away.AddComponent<VirtualCamera>().SetPriority(50);
  engine.Service<CameraBrain>().BlendTime = 0;
  Frames(2);
  Touch(1, obstacle);
  EXPECT_EQ(VisibleSegments(), (std::vector<int>{0, 1}));
}

TEST_F(VeilTest, CutOfAnEmptyVeilDoesNothingAtAll) {
  SceneObject& obstacle = BuildObstacle(engine, nullptr, {5, 0, 5}, Quat(1, 0, 0, 0));
  veil->Cut(*veil->parts[0]);
  EXPECT_TRUE(haptics->Feedback().empty());
  EXPECT_TRUE(lengths.empty());
  EXPECT_EQ(DroppedPieces().size(), 0u);
  (void)obstacle;
}

TEST_F(VeilTest, CutWithAForeignSegmentOnlyReports) {
  Grow(2);
  CutPart& stranger = engine.CreateObject("Stranger").AddComponent<CutPart>();
  const size_t events = lengths.size();
  veil->Cut(stranger);
  EXPECT_EQ(VisibleSegments(), (std::vector<int>{0, 1}));
  EXPECT_EQ(lengths.size(), events + 1);
  EXPECT_EQ(haptics->Feedback().back(), HapticTypes::Warning);
  EXPECT_EQ(DroppedPieces().size(), 0u);
}

// A cut through the public call at every segment of a veil grown to every length: the
// length stays the index of the last shown segment, the shown ones stay the first ones,
// and the next pick-up shows the segment right after them.
TEST_F(VeilTest, EveryCutKeepsTheLengthTruthfulAndTheNextPickUpShowsTheNextSegment) {
  const int count = static_cast<int>(veil->parts.size());
  for (int grown = 1; grown <= count; ++grown) {
    for (int cut = 0; cut < count; ++cut) {
      SCOPED_TRACE("grown " + std::to_string(grown) + ", cut at " + std::to_string(cut));
      while (veil->GetCurrentBridalVeilLenght() > 0 || !veil->_head->IsEnd()) veil->Cut(*veil->parts[0]);
      Grow(grown);
      const int dropped = static_cast<int>(DroppedPieces().size());
      veil->Cut(*veil->parts[static_cast<size_t>(cut)]);
      const bool shown = cut < grown;
      const int left = shown ? cut : grown;  // segments still shown
      std::vector<int> expected;
      for (int k = 0; k < left; ++k) expected.push_back(k);
      EXPECT_EQ(VisibleSegments(), expected);
      EXPECT_EQ(veil->GetCurrentBridalVeilLenght(), left > 0 ? left - 1 : 0);
      EXPECT_EQ(lengths.back(), veil->GetCurrentBridalVeilLenght());
      EXPECT_EQ(static_cast<int>(DroppedPieces().size()), dropped + (shown ? 1 : 0)) << "a loose piece only for a real cut";
      if (left < count) {
        veil->Increase();
        expected.push_back(left);
        EXPECT_EQ(VisibleSegments(), expected);
        EXPECT_EQ(veil->GetCurrentBridalVeilLenght(), left);
      }
    }
  }
}

// What the physics world tests each step: the bride running on the road and the train lying
// on it stay clear of the road's outline (only what stands on the road matters to them), and
// the loose piece keeps its outline, which spans the whole veil, out of the world until it
// drops.
TEST_F(VeilTest, TheBrideTheTrainAndTheWaitingPieceStayClearOfTheRoad) {
  Grow(12);
  Seconds(1);
  const ContactShape* roadShape = road.RoadMesh->GetComponent<ContactShape>();
  ASSERT_TRUE(roadShape && roadShape->InWorld());
  const float top = roadShape->WorldBounds().Max().y;
  const ContactShape* her = bride.bride->GetComponent<ContactShape>();
  ASSERT_TRUE(her && her->InWorld());
  EXPECT_GT(her->WorldBounds().Min().y, top);
  // The segments are parts of one body of the veil's own, so they are never tested against
  // each other, and what touches them is not told to the bride.
  const RigidBody* train = veil->Owner().GetComponent<RigidBody>();
  ASSERT_NE(train, nullptr);
  for (size_t k = 0; k < veil->parts.size(); ++k) {
    const ContactShape* shape = veil->parts[k]->Owner().GetComponent<ContactShape>();
    ASSERT_TRUE(shape && shape->InWorld()) << k;
    EXPECT_GT(shape->WorldBounds().Min().y, top) << "segment " << k;
    EXPECT_EQ(shape->AttachedRigidBody(), train) << "segment " << k;
  }
  CuttedPieceBehaviour* piece = veil->NextPiece();
  const ContactShape* pieceShape = piece->Owner().GetComponent<ContactShape>();
  ASSERT_NE(pieceShape, nullptr);
  EXPECT_FALSE(pieceShape->InWorld());

  SceneObject& obstacle = BuildObstacle(engine, nullptr, {5, 0, 5}, Quat(1, 0, 0, 0));
  Frames(1);
  Touch(4, obstacle);
  EXPECT_TRUE(pieceShape->InWorld()) << "the dropped piece is handed to physics";
  EXPECT_FALSE(piece->_pieceBody->IsKinematic());
  const float dropped = piece->Owner().Position().y;
  Seconds(0.5f);
  EXPECT_LT(piece->Owner().Position().y, dropped) << "and sinks away";
  EXPECT_FALSE(veil->NextPiece()->Owner().GetComponent<ContactShape>()->InWorld());
}

// Through the physics world: a block standing in the train cuts it at the segments it
// touches, and a launch trigger the train lies in does not launch the bride.
TEST_F(VeilTest, WhatTheTrainTouchesIsToldToItsSegmentsNotToTheBride) {
  Grow(12);
  Seconds(1);
  const auto boxCentre = [&](int k) {
    const SceneObject& segment = veil->parts[static_cast<size_t>(k)]->Owner();
    return segment.TransformPoint(segment.GetComponent<ContactShape>()->Center());
  };
  SceneObject& launch = engine.CreateObject("Launch");
  launch.SetTag("Fly");
  launch.SetPosition(boxCentre(3));
  launch.AddComponent<BoxShape>(Vec3(0.2f)).SetTrigger(true);
  Frames(2);
  EXPECT_FALSE(bride.player->IsFlying());
  EXPECT_EQ(VisibleSegments().size(), veil->parts.size());

  const Vec3 at = boxCentre(8);
  SceneObject& obstacle = BuildObstacle(engine, nullptr, Vec3(at.x, 0, at.z), Quat(1, 0, 0, 0));
  Frames(2);
  const std::vector<int> shown = VisibleSegments();
  EXPECT_GE(shown.size(), 7u);
  EXPECT_LE(shown.size(), 9u);
  EXPECT_FALSE(obstacle.GetComponent<ContactShape>()->Enabled()) << "the block cut once";
  EXPECT_EQ(DroppedPieces().size(), 1u);
}

TEST_F(VeilTest, PickUpCountsOnce) {
  PikupClosePart& pickUp = BuildPickUp(engine, nullptr, {0, 0, 3}, 2);
  const Quat unspun = pickUp._model->Rotation();
  Frames(3);
  const Quat spun = pickUp._model->Rotation();
  EXPECT_NE(spun, unspun);  // the idle spin runs
  // It turns the model about the pick-up's upright axis; the trigger's object stays put.
  EXPECT_NEAR(std::abs(glm::dot(spun, math::AngleAxis(9, Vec3(0, 1, 0)) * unspun)), 1, 1e-5f) << "3 degrees a frame";
  EXPECT_EQ(pickUp.Owner().Rotation(), Quat(1, 0, 0, 0));
  pickUp.Disable();
  EXPECT_EQ(pickUp._particle->PlayCount(), 1u);
  EXPECT_FALSE(pickUp._model->ActiveSelf());
  EXPECT_FALSE(pickUp._contactShape->Enabled());
  const Quat stopped = pickUp._model->Rotation();
  Frames(3);
  EXPECT_EQ(pickUp._model->Rotation(), stopped);
  EXPECT_TRUE(pickUp.Owner().ActiveSelf());
}

// Pick-ups that started on other frames or spin at other rates each keep their own turn,
// though most of a level's pick-ups turn in step.
TEST_F(VeilTest, PickUpsStartedApartOrSpinningAtOtherRatesKeepTheirOwnTurn) {
  // How far a model has turned from its resting placement, about the upright axis.
  const Quat resting = math::FromEuler(Vec3(45, 0, 45));
  const auto turned = [&](const PikupClosePart& p) { return math::ToEuler(p._model->Rotation() * glm::inverse(resting)).y; };
  PikupClosePart& first = BuildPickUp(engine, nullptr, {0, 0, 3}, 1);  // turns once as it starts
  Frames(2);
  PikupClosePart& faster = BuildPickUp(engine, nullptr, {1, 0, 3}, 1);
  faster._rotatePerFrame = Vec3(0, 4, 0);
  PikupClosePart& later = BuildPickUp(engine, nullptr, {-1, 0, 3}, 1);
  Frames(3);
  EXPECT_NEAR(turned(first), 18, 1e-3f) << "six turns of 3 degrees";
  EXPECT_NEAR(turned(faster), 16, 1e-3f) << "four turns of 4 degrees";
  EXPECT_NEAR(turned(later), 12, 1e-3f) << "four turns of 3 degrees";
}

}  // namespace
}  // namespace lv
