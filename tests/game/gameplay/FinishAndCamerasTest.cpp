// The game camera's arm and depth by veil length, the veil fill bar, and the groom's
// reaction and finish camera of the level description.
#include <gtest/gtest.h>

#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameSettingsProvider.h"
#include "game/gameplay/CamerasBehaviour.h"
#include "game/gameplay/CuttingController.h"
#include "game/gameplay/FlightCamera.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/gameplay/ReadyToWeddingBehaviour.h"
#include "game/level/LevelManager.h"

namespace lv {
namespace {

// Runs the cameras, the veil fill bar and the groom's level description in a small engine holding
// a shared settings object, a level manager and a veil assembled by hand. A test builds the
// component it needs, changes the veil through Grow or the level through its manager, then steps
// frames with Run and reads the values once they have eased. The level manager initialises on its
// first frame, so a test that starts a level must tick before doing so. On a bare veil the length
// is one less than the number of growths: twelve give 11, five give 4.
class FinishAndCamerasTest : public ::testing::Test {
 protected:
  FinishAndCamerasTest() {
    settings = std::make_shared<GameSettings>();
    SceneObject& managers = engine.CreateObject("Managers");
    managers.AddComponent<GameSettingsProvider>(settings);
    level = &managers.AddComponent<LevelManager>();
    // A veil of twelve bare segments: enough for the length arithmetic.
    SceneObject& veilObject = engine.CreateObject("Veil");
    // The scope stays open to the end of the constructor, so the head and the twelve parts are
    // filled in while it is still in force.
    Engine::ConstructionScope scope(engine);
    veil = &veilObject.AddComponent<CuttingController>();
    veil->_head = &veilObject.CreateChild("Head").AddComponent<CutPart>();
    for (int k = 0; k < 12; ++k) veil->parts.emplace_back(&veilObject.CreateChild("S").AddComponent<CutPart>());
  }

  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole tick, so a product a hair under a
    // whole number does not lose a frame. Run(0.6f) makes 30 ticks of 0.02 s.
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) engine.Tick(0.02f);
  }
  void Grow(int times) {
    for (int i = 0; i < times; ++i) veil->Increase();
  }

  Engine engine;
  std::shared_ptr<GameSettings> settings;
  LevelManager* level = nullptr;
  CuttingController* veil = nullptr;
};

TEST_F(FinishAndCamerasTest, CameraArmAndDepthFollowTheVeilAlongSCurves) {
  SceneObject& cameraObject = engine.CreateObject("GameCamera");
  ThirdPersonFollow& body = cameraObject.AddComponent<ThirdPersonFollow>();
  VirtualCamera& camera = cameraObject.AddComponent<VirtualCamera>();
  CamerasBehaviour& cameras = engine.CreateObject("Cameras").AddComponent<CamerasBehaviour>();
  cameras._gameCamera = &camera;
  cameras.Init(*veil);

  // Length 6 as a fraction of the full length 11. The S-curve 3u² - 2u³ gives about 0.568 there,
  // so the arm is 1 + 0.568 = 1.568 and the depth 3 + 3 * 0.568 = 4.704.
  const float u = 6.0f / 11.0f;
  struct Case { float length, arm, depth; };
  // The last two cases lie outside 0 to 11 and must hold the end values instead of running past
  // them.
  for (Case c : {Case{0, 1, 3}, Case{11, 2, 6}, Case{6, 1 + 3 * u * u - 2 * u * u * u, 3 + 3 * (3 * u * u - 2 * u * u * u)},
                 Case{-1, 1, 3}, Case{20, 2, 6}}) {
    EXPECT_NEAR(cameras.VerticalArmLengthCurve().Evaluate(c.length), c.arm, 1e-4f) << c.length;
    EXPECT_NEAR(cameras.CameraZOffsetCurve().Evaluate(c.length), c.depth, 1e-4f) << c.length;
  }
  // Repeats the middle case with a number worked out by hand, so a slip in the formula above
  // cannot hide a wrong curve.
  EXPECT_NEAR(cameras.VerticalArmLengthCurve().Evaluate(6), 1.568f, 1e-3f);

  // Each growth retargets both values over CameraValuesChangeDuration (1 s).
  Grow(12);  // length 11
  // Half of the one second change: the arm has left 1 but must not have reached 2. The exact value
  // is left open, so the easing may change without breaking this.
  Run(0.5f);
  EXPECT_GT(body.VerticalArmLength, 1.0f);
  EXPECT_LT(body.VerticalArmLength, 2.0f);
  // Brings the total to 1.1 s, past the end of the change, so the final values can be compared
  // closely.
  Run(0.6f);
  EXPECT_FLOAT_EQ(body.VerticalArmLength, 2.0f);
  EXPECT_FLOAT_EQ(body.ShoulderOffset.z, 6.0f);

  // A level start always retargets to length 0.
  engine.Tick(0.02f);  // the level manager initialises on its first frame
  level->StartLevel();
  Run(1.1f);
  EXPECT_FLOAT_EQ(body.VerticalArmLength, 1.0f);
  EXPECT_FLOAT_EQ(body.ShoulderOffset.z, 3.0f);
}

TEST_F(FinishAndCamerasTest, DisabledCamerasStopFollowingTheVeil) {
  SceneObject& cameraObject = engine.CreateObject("GameCamera");
  ThirdPersonFollow& body = cameraObject.AddComponent<ThirdPersonFollow>();
  CamerasBehaviour& cameras = engine.CreateObject("Cameras").AddComponent<CamerasBehaviour>();
  cameras._gameCamera = &cameraObject.AddComponent<VirtualCamera>();
  cameras.Init(*veil);
  // Switched off after Init has already tied the cameras to the veil, so this covers an existing
  // link and not just one that was never made.
  cameras.SetEnabled(false);
  const float before = body.VerticalArmLength;
  Grow(12);
  // Longer than a whole change takes, so an arm that was still following would have reached 2 by
  // now.
  Run(1.1f);
  EXPECT_EQ(body.VerticalArmLength, before);
}

// The point the flight camera looks at is made with the camera, not when she takes off,
// and every flight aims with it.
TEST_F(FinishAndCamerasTest, FlightCameraAimsAtAPointMadeWithIt) {
  SceneObject& cameraObject = engine.CreateObject("FlightCamera");
  FlightCamera& flight = cameraObject.AddComponent<FlightCamera>();
  flight._camera = &cameraObject.AddComponent<VirtualCamera>();
  ASSERT_EQ(cameraObject.ChildCount(), 1) << "made before any flight";
  // Taken before the first flight, so the pointer comparison in the loop shows that both flights
  // use this very object.
  SceneObject* aim = cameraObject.Child(0);
  SceneObject& bride = engine.CreateObject("Bride");
  SceneObject& heading = engine.CreateObject("Heading");
  for (const Vec3 at : {Vec3(1, 0, 4), Vec3(-2, 1, 30)}) {
    bride.SetPosition(at);
    flight.Follow(bride, heading);
    EXPECT_EQ(flight._camera->LookAt(), aim);
    // The aim point belongs to the camera object, not the bride, so Follow has to bring it to
    // aimHeight above her position. Two distant positions show that nothing is left over from the
    // first flight.
    EXPECT_LT(glm::length(aim->Position() - (at + Vec3(0, flight.aimHeight, 0))), 1e-5f);
    EXPECT_EQ(flight._camera->Priority(), FlightCamera::kFollowingPriority);
    flight.Release();
    EXPECT_EQ(flight._camera->Priority(), FlightCamera::kRestingPriority);
  }
  // Still one child after two flights: a flight adds no aim point of its own.
  EXPECT_EQ(cameraObject.ChildCount(), 1);
}

// Adds a hand-wired fill bar to the veil and level manager of the base fixture.
class FillBarTest : public FinishAndCamerasTest {
 protected:
  // The references and the marker flag are set before the scope closes, and callers check the
  // group's alpha and the marker's active state as soon as this returns. A setting the bar depends
  // on has to be changed before the call.
  void BuildBar(bool marker) {
    SceneObject& bar = engine.CreateObject("FillBar");
    Engine::ConstructionScope scope(engine);
    fill = &bar.AddComponent<UIImage>();
    group = &bar.AddComponent<UIGroup>();
    slider = &bar.CreateChild("Marker").AddComponent<UISlider>();
    wedding = &bar.AddComponent<ReadyToWeddingBehaviour>();
    wedding->_fillImage = fill;
    wedding->_bridalVeilCanvasGroup = group;
    wedding->_slider = slider;
    wedding->_needMinLenghtSlider = marker;
  }
  UIImage* fill = nullptr;
  UIGroup* group = nullptr;
  UISlider* slider = nullptr;
  ReadyToWeddingBehaviour* wedding = nullptr;
};

TEST_F(FillBarTest, FillsWithTheVeilAndMarksTheHappyThreshold) {
  BuildBar(true);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(slider->Owner().ActiveSelf());
  engine.Tick(0.02f);  // the level manager initialises on its first frame
  EXPECT_EQ(fill->FillAmount(), 0.0f);
  level->StartLevel();
  EXPECT_EQ(wedding->BoundVeil(), veil);
  // The groom turns happy at length 10 and the veil is full at 11, so the marker sits at about
  // 0.909.
  EXPECT_NEAR(slider->Value(), 10.0f / 11.0f, 1e-5f);
  Run(0.6f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  Grow(12);  // length 11: full
  Run(0.6f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  veil->Cut(*veil->parts[0]);  // length 0
  Run(0.6f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
  Grow(5);  // length 4
  Run(0.6f);
  EXPECT_NEAR(fill->FillAmount(), 4.0f / 11.0f, 1e-5f);

  // Winning fades the bar out; the veil is checked as unbound only after CompleteLevel.
  level->WinLevel();
  Run(0.6f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  level->CompleteLevel();
  EXPECT_EQ(wedding->BoundVeil(), nullptr);
  Grow(12);  // length 11, unbound: the bar stays where it is
  // Waits as long as the earlier fills needed to settle, so an empty bar here means no reaction
  // and not a late one.
  Run(0.6f);
  EXPECT_EQ(fill->FillAmount(), 0.0f);  // the next level's init emptied it
}

TEST_F(FillBarTest, SwitchedOffBarNeverFillsOrShows) {
  settings->IsBridalVeilFillBarActive = false;
  BuildBar(false);
  EXPECT_FALSE(slider->Owner().ActiveSelf());
  // A value the bar would not produce itself here: an emptying would leave 0 and the five growths
  // 4/11, about 0.364. Finding 0.3 at the end rules out both.
  fill->SetFillAmount(0.3f);
  engine.Tick(0.02f);  // the level manager initialises on its first frame
  level->StartLevel();
  Grow(5);
  Run(0.6f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.3f);
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(FinishAndCamerasTest, GroomIsSadBelowTheThresholdAndHappyFromIt) {
  SceneObject& groom = engine.CreateObject("Groom");
  Animator& animator = groom.AddComponent<Animator>();
  SceneObject& finishCamera = engine.CreateObject("FinishCamera");
  VirtualCamera& camera = finishCamera.AddComponent<VirtualCamera>();
  // Starts below the expected 20, so the final check can only pass if ActivateFinishCamera raised
  // it.
  camera.SetPriority(5);
  LevelBehaviour& description = engine.CreateObject("Level").AddComponent<LevelBehaviour>();
  description._manAnimator = &animator;
  description._finishCamera = &camera;

  struct Case { int length; const char* reaction; };
  // 9 and 10 sit on either side of the threshold, 0 and 11 are the ends. The reactions alternate,
  // so a result left over from the previous case would show.
  for (Case c : {Case{9, "Sad"}, Case{10, "Happy"}, Case{0, "Sad"}, Case{11, "Happy"}}) {
    // Without this the triggers would pile up and the size check would fail from the second case
    // on.
    animator.ClearFiredTriggers();
    description.SetManEndGameState(c.length);
    ASSERT_EQ(animator.FiredTriggers().size(), 1u);
    EXPECT_EQ(animator.FiredTriggers()[0].hash, Animator::StringToHash(c.reaction)) << c.length;
  }
  description.ActivateFinishCamera();
  EXPECT_EQ(camera.Priority(), 20);
}

}  // namespace
}  // namespace lv
