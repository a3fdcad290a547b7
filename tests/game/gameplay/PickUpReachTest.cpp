// Pick-ups out of the camera's reach: held unturned without a routine of their own, handed
// back turned to where they would be when the camera (or their own object) comes near,
// filed again when it leaves, and let go of for good once disabled, taken or destroyed.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/PickUpReach.h"
#include "game/gameplay/PikupClosePart.h"

namespace lv {
namespace {

class PickUpReachTest : public ::testing::Test {
 protected:
  PickUpReachTest() {
    camera = &engine.CreateObject("Camera");
    camera->AddComponent<Camera>();
  }

  PikupClosePart& AddPickUp(const Vec3& at, SceneObject* parent = nullptr) {
    SceneObject& pickUp = parent ? parent->CreateChild("PickUp") : engine.CreateObject("PickUp");
    pickUp.SetLocalPosition(at);
    SceneObject& model = pickUp.CreateChild("Model");
    model.SetLocalPosition(Vec3(0, 0.5f, 0));
    Engine::ConstructionScope scope(engine);
    PikupClosePart& part = pickUp.AddComponent<PikupClosePart>();
    part._model = &model;
    return part;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
  }
  static Quat Turn(const PikupClosePart& p) { return p._model->LocalRotation(); }
  PickUpReach& Reach() { return engine.Service<PickUpReach>(); }
  int Routines() { return engine.Routines().Count(); }

  Engine engine;
  SceneObject* camera = nullptr;
};

TEST_F(PickUpReachTest, AFarPickUpWaitsWithoutARoutineAndTurnsInStepOnceTheCameraComesNear) {
  PikupClosePart& near = AddPickUp({0, 0, 10});
  PikupClosePart& far = AddPickUp({0, 0, 500});
  PikupClosePart& riding = AddPickUp({0, 0, 5}, camera);  // always near, always turning
  const Quat resting = Turn(far);
  Frames(30);
  EXPECT_NE(Turn(near), resting);
  EXPECT_EQ(Turn(far), resting) << "a far pick-up is not turned";
  EXPECT_TRUE(Reach().Holds(far));
  EXPECT_FALSE(Reach().Holds(near));
  EXPECT_EQ(Routines(), 2) << "only the near ones run";

  // The camera goes to where the far one is within reach and the near one is not.
  camera->SetPosition({0, 0, 445});
  Frames(1);
  EXPECT_FALSE(Reach().Holds(far)) << "handed back in the frame the camera came near";
  EXPECT_EQ(Turn(far), Turn(riding)) << "turned as if it had never stopped";
  Frames(1);
  EXPECT_TRUE(Reach().Holds(near)) << "filed again once the camera has left";
  EXPECT_EQ(Routines(), 2);
  const Quat left = Turn(near);
  Frames(5);
  EXPECT_EQ(Turn(near), left) << "out of reach it stands still";
  EXPECT_EQ(Turn(far), Turn(riding));
  EXPECT_EQ(Reach().Count(), 1);
}

TEST_F(PickUpReachTest, APickUpCarriedElsewhereIsFiledWhereItWent) {
  SceneObject& piece = engine.CreateObject("RoadPiece");
  piece.SetPosition({0, 0, 500});
  PikupClosePart& carried = AddPickUp({2, 0, 0}, &piece);
  const Quat resting = Turn(carried);
  Frames(2);
  ASSERT_TRUE(Reach().Holds(carried));
  piece.SetPosition({0, 0, 900});  // still far: filed again, not handed back
  Frames(2);
  EXPECT_TRUE(Reach().Holds(carried));
  camera->SetPosition({0, 0, 880});
  Frames(1);
  EXPECT_FALSE(Reach().Holds(carried)) << "found where it went, not where it was filed";
  EXPECT_NE(Turn(carried), resting);

  camera->SetPosition({0, 0, 0});
  Frames(1);
  ASSERT_TRUE(Reach().Holds(carried));
  piece.SetPosition({0, 0, 30});  // laid within reach of the camera standing still
  Frames(1);
  EXPECT_FALSE(Reach().Holds(carried));
}

TEST_F(PickUpReachTest, APickUpDisabledTakenOrDestroyedWhileFarIsLetGo) {
  PikupClosePart& disabled = AddPickUp({0, 0, 500});
  PikupClosePart& taken = AddPickUp({1, 0, 500});
  PikupClosePart& destroyed = AddPickUp({-1, 0, 500});
  Frames(2);
  ASSERT_EQ(Reach().Count(), 3);
  const Quat resting = Turn(disabled);
  disabled.SetEnabled(false);
  taken.Disable();
  destroyed.Owner().Destroy();
  Frames(1);
  EXPECT_EQ(Reach().Count(), 0);
  camera->SetPosition({0, 0, 490});
  Frames(3);
  EXPECT_EQ(Turn(disabled), resting);
  EXPECT_EQ(Turn(taken), resting) << "a taken pick-up never turns again";
  EXPECT_EQ(Routines(), 0);
  disabled.SetEnabled(true);  // enabled again within reach: it turns
  Frames(1);
  EXPECT_NE(Turn(disabled), resting);
  EXPECT_EQ(Routines(), 1);
}

TEST_F(PickUpReachTest, WithoutACameraEveryPickUpIsWithinReach) {
  PikupClosePart& far = AddPickUp({0, 0, 500});
  PikupClosePart& farther = AddPickUp({0, 0, -5000});
  Frames(2);
  ASSERT_EQ(Reach().Count(), 2);
  camera->SetActive(false);
  Frames(1);
  EXPECT_EQ(Reach().Count(), 0);
  const Quat turned = Turn(far);
  Frames(1);
  EXPECT_NE(Turn(far), turned);
  EXPECT_EQ(Turn(farther), Turn(far));
}

}  // namespace
}  // namespace lv
