// Pooled loose pieces of the veil: the pool is ready when the veil starts, a cut takes a
// waiting piece instead of making one, a dry pool grows, and a piece handed out again
// after it fell rides, drops and falls exactly as a newly made one beside it.
#include "tests/content/characters/RunnerFixture.h"

#include <ostream>
#include <vector>

#include "engine/physics/ContactShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SimplePool.h"
#include "game/gameplay/CutPart.h"
#include "game/gameplay/CuttedPieceBehaviour.h"
#include "game/gameplay/CuttingController.h"

namespace lv {
namespace {

// What can be told of a piece at one moment: where it and each part are, what shows,
// how its body moves and what its outline does.
struct PieceState {
  Vec3 position, localPosition, localScale;
  Quat rotation;
  std::vector<bool> partsShown;
  std::vector<Mat4> clothPlaces;
  std::vector<Color> clothColors;
  bool kinematic = false;
  Vec3 velocity, angularVelocity;
  bool outlineEnabled = false, outlineInWorld = false;
  bool operator==(const PieceState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PieceState& s) {
  out << "at (" << s.position.x << ", " << s.position.y << ", " << s.position.z << ") local scale (" << s.localScale.x
      << ", " << s.localScale.y << ", " << s.localScale.z << ") parts shown";
  for (bool shown : s.partsShown) out << ' ' << shown;
  return out << (s.kinematic ? " kinematic" : " dynamic") << " falling at " << s.velocity.y
             << (s.outlineEnabled ? " outline on" : " outline off") << (s.outlineInWorld ? " in world" : "");
}

PieceState StateOf(const CuttedPieceBehaviour& piece) {
  const SceneObject& root = piece.Owner();
  PieceState s{root.Position(), root.LocalPosition(), root.LocalScale(), root.Rotation(), {}, {}, {}, false, {}, {}};
  for (const auto& part : piece._parts) s.partsShown.push_back(part->ActiveSelf());
  for (MeshRenderer* cloth : root.GetComponentsInChildren<MeshRenderer>(true)) {
    s.clothPlaces.push_back(cloth->Owner().LocalToWorld());
    s.clothColors.push_back(cloth->SharedMaterial()->GetColor(Material::ColorId()));
  }
  s.kinematic = piece._pieceBody->IsKinematic();
  s.velocity = piece._pieceBody->Velocity();
  s.angularVelocity = piece._pieceBody->AngularVelocity();
  const ContactShape* outline = root.GetComponent<ContactShape>();
  s.outlineEnabled = outline->Enabled();
  s.outlineInWorld = outline->InWorld();
  return s;
}

class VeilPiecePoolTest : public RunnerFixture {
 protected:
  VeilPiecePoolTest() {
    road = AddRoad("Road", {0, 0, 0}, {0, 0, 60});
    AddBride(road);
    veil = bride.veil;
    Frames(2);
  }

  /// Grows the veil until segment `last` shows and cuts it at segment `at` with a new
  /// obstacle (an obstacle cuts once); returns the piece that dropped.
  CuttedPieceBehaviour* GrowAndCut(int last, int at) {
    while (veil->GetCurrentBridalVeilLenght() < last) veil->Increase();
    SceneObject& obstacle = BuildObstacle(engine, nullptr, {5, 0, 5}, Quat(1, 0, 0, 0));
    Frames(1);
    CuttedPieceBehaviour* dropping = veil->NextPiece();
    Contact contact;
    contact.other = &obstacle;
    contact.otherShape = obstacle.GetComponent<ContactShape>();
    veil->parts[at]->OnTriggerContact(contact);
    return dropping;
  }

  int Waiting() const { return SimplePool::InactiveCount(*veil->_pieceTemplate); }

  RoadData road;
  CuttingController* veil = nullptr;
};

TEST_F(VeilPiecePoolTest, PiecesWaitWhenTheVeilStartsAndACutTakesOne) {
  EXPECT_EQ(Waiting(), CuttingController::kDefaultWarmPieces - 1) << "one rides along";
  const int made = pieces->ChildCount();
  EXPECT_EQ(made, CuttingController::kDefaultWarmPieces - 1);
  CuttedPieceBehaviour* dropped = GrowAndCut(5, 2);
  EXPECT_EQ(Waiting(), CuttingController::kDefaultWarmPieces - 2);
  EXPECT_EQ(pieces->ChildCount(), made) << "the dropped piece joins the waiting ones, none is made";
  EXPECT_EQ(dropped->Owner().Parent(), pieces);
  EXPECT_NE(veil->NextPiece(), dropped);
  EXPECT_EQ(veil->NextPiece()->Owner().Parent(), veil->Owner().Parent());
}

TEST_F(VeilPiecePoolTest, ADryPoolMakesMorePieces) {
  std::vector<CuttedPieceBehaviour*> dropped;
  for (int i = 0; i < CuttingController::kDefaultWarmPieces + 2; ++i) {
    dropped.push_back(GrowAndCut(3, 1));
    Frames(3);
  }
  EXPECT_EQ(Waiting(), 0);
  for (size_t i = 0; i < dropped.size(); ++i) {
    for (size_t j = 0; j < i; ++j) ASSERT_NE(dropped[i], dropped[j]) << "every cut drops a piece of its own";
    EXPECT_FALSE(dropped[i]->_pieceBody->IsKinematic()) << i;
  }
  ASSERT_NE(veil->NextPiece(), nullptr);
  EXPECT_EQ(StateOf(*veil->NextPiece()).partsShown, std::vector<bool>(12, false));
  EXPECT_TRUE(veil->NextPiece()->_pieceBody->IsKinematic());
}

// A piece that fell and was handed back is given to the veil again, and lives that life
// beside a piece newly made from the template at the same moment: riding along, dropping
// with the same segments and falling, the two never differ.
TEST_F(VeilPiecePoolTest, AReusedPieceLivesAsANewOne) {
  CuttedPieceBehaviour* fallen = GrowAndCut(6, 1);
  Seconds(0.7f);
  ASSERT_LT(fallen->_pieceBody->Velocity().y, 0.0f) << "it fell";
  Despawn(fallen->Owner());
  // She is bigger now: the piece parked at her old size must not keep it.
  bride.bride->SetLocalScale(Vec3(1.25f));
  // The next cut drops the piece riding now and hands out the last one parked: the fallen one.
  GrowAndCut(4, 2);
  ASSERT_EQ(veil->NextPiece(), fallen);

  SceneObject& veilObject = veil->Owner();
  CuttedPieceBehaviour& fresh =
      *veil->_pieceTemplate->Instantiate(veilObject.Position(), veilObject.Rotation(), veilObject.Parent())
           .GetComponent<CuttedPieceBehaviour>();
  Frames(1);  // the new one's components start
  EXPECT_EQ(StateOf(*fallen), StateOf(fresh)) << "riding along";
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    ASSERT_EQ(StateOf(*fallen), StateOf(fresh)) << "riding along, frame " << frame;
  }

  GrowAndCut(6, 3);  // drops segments 3 .. 6
  fresh.Owner().SetParent(pieces);
  fresh.Activate(3, 7);
  EXPECT_EQ(StateOf(*fallen), StateOf(fresh)) << "as it drops";
  EXPECT_EQ(StateOf(*fallen).partsShown, (std::vector<bool>{0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ASSERT_EQ(StateOf(*fallen), StateOf(fresh)) << "falling, frame " << frame;
  }
  EXPECT_LT(fallen->Owner().Position().y, veilObject.Position().y - 0.2f) << "and it did fall";
}

TEST_F(VeilPiecePoolTest, ThePoolGoesWithItsVeil) {
  const TemplateRef pieceTemplate = veil->_pieceTemplate;
  bride.bride->Destroy();
  Frames(1);
  EXPECT_EQ(pieceTemplate.use_count(), 1) << "no pool keeps the template of a veil that is gone";
}

}  // namespace
}  // namespace lv
