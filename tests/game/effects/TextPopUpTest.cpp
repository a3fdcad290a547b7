// Text pop-ups: text and colour, rise, fade along the manager's curve, and destruction on
// game time; clearing on a level state.
#include "tests/game/effects/EffectsFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"

namespace lv {
namespace {

using TextPopUpTest = EffectsFixture;

// Follows one pop-up through its life at 0, 1.0, 2.2 and 2.6 s. The references taken at the start
// are used only while the pop-up is still showing.
TEST_F(TextPopUpTest, ScreenPopUpShowsTextInColourRisesFadesAndGoes) {
  popUpSettings->_localOffset = Vec3(10, 20, 0);
  effects->ShowTextScreenSpace("+5", Color::Green(), -1);
  ASSERT_EQ(LivePopUps().size(), 1u);
  TextPopUp& popUp = *LivePopUps()[0];
  UIRect& rect = *popUp.GetComponent<UIRect>();
  EXPECT_EQ(popUp.textField->text, "+5");
  EXPECT_EQ(popUp.textField->color, Color::Green());  // the first fade sample is at 1
  EXPECT_EQ(rect.anchoredPosition, Vec2(10, 20));     // the container's anchor plus the offset

  // Mid-animation, so the checks give bounds rather than exact values, which would tie the test to
  // the easing.
  Run(1.0f);
  EXPECT_GT(rect.anchoredPosition.y, 20.0f);
  EXPECT_LT(popUp.textField->Alpha(), 1.0f);
  EXPECT_GT(popUp.textField->Alpha(), 0.0f);

  Run(1.2f);  // 2.2 s: risen fully, nearly faded, still there
  // The full rise is 500 units on top of the starting offset: 20 + 500 = 520.
  EXPECT_NEAR(rect.anchoredPosition.y, 520.0f, 1e-3f);
  ASSERT_EQ(LivePopUps().size(), 1u);

  Run(0.4f);  // 2.6 s: gone
  EXPECT_TRUE(LivePopUps().empty());
}

TEST_F(TextPopUpTest, ZeroFadeClearsTheLabelAtOnceWhileTheRestRuns) {
  // With no time to fade over, alpha is already 0 when the show call returns, before any tick. The
  // invisible pop-up still rises and lasts its normal lifetime, gone by 1.0 + 1.6 = 2.6 s.
  popUpSettings->FadeDuration = 0;
  effects->ShowTextScreenSpace("hi", -1);
  TextPopUp& popUp = *LivePopUps()[0];
  EXPECT_EQ(popUp.textField->Alpha(), 0.0f);
  Run(1.0f);
  EXPECT_GT(popUp.GetComponent<UIRect>()->anchoredPosition.y, 0.0f);
  Run(1.6f);
  EXPECT_TRUE(LivePopUps().empty());
}

TEST_F(TextPopUpTest, StillPopUpWithoutAnimationsVanishesOnTime) {
  // With scale, rise and fade all switched off, the lifetime is the one thing left to end the
  // pop-up, so its removal cannot depend on an animation finishing.
  popUpSettings->scaleType = TextPopUpSettings::ScaleType::None;
  popUpSettings->applyMoveUp = false;
  popUpSettings->applyFade = false;
  effects->ShowTextScreenSpace("still", Vec2(40, -30), -1);
  TextPopUp& popUp = *LivePopUps()[0];
  Run(2.0f);
  EXPECT_EQ(popUp.GetComponent<UIRect>()->anchoredPosition, Vec2(40, -30));
  EXPECT_EQ(popUp.Owner().LocalScale(), Vec3(1));
  EXPECT_EQ(popUp.textField->Alpha(), 1.0f);
  Run(0.6f);
  EXPECT_TRUE(LivePopUps().empty());
}

TEST_F(TextPopUpTest, PunchScaleReturnsToRest) {
  effects->ShowTextScreenSpace("punch", -1);
  TextPopUp& popUp = *LivePopUps()[0];
  Run(0.1f);
  // The punch is under way at 0.1 s. By 1.1 s the scale must equal 1 exactly, with no tolerance,
  // so a small leftover from the animation would fail the test.
  EXPECT_NE(popUp.Owner().LocalScale(), Vec3(1));
  Run(1.0f);
  EXPECT_EQ(popUp.Owner().LocalScale(), Vec3(1));
}

TEST_F(TextPopUpTest, TimeScaleZeroHoldsFadeAndDestruction) {
  effects->ShowTextScreenSpace("frozen", -1);
  TextPopUp& popUp = *LivePopUps()[0];
  Run(0.5f);
  engine.GetTime().SetTimeScale(0);
  engine.Tick(0.02f);  // the fade writes the sample of the last frame that still ran
  // Read after the extra tick above. Taken earlier, it would differ from the later reading because
  // of that last write, not because the fade went on.
  const float alpha = popUp.textField->Alpha();
  Run(5.0f);
  ASSERT_EQ(LivePopUps().size(), 1u);
  EXPECT_EQ(popUp.textField->Alpha(), alpha);
  engine.GetTime().SetTimeScale(1);
  // Game time reaches 0.5 + 2.1 = 2.6 s, past the lifetime. Had the 5 frozen seconds counted, the
  // pop-up would have gone before the check above.
  Run(2.1f);
  EXPECT_TRUE(LivePopUps().empty());
}

TEST_F(TextPopUpTest, FadeFollowsTheManagersCurve) {
  effects->textPopUpOptions.fadeOutCurve = Curve::Linear(0, 0.5f, 1, 0.5f);  // a flat half
  popUpSettings->FadeDuration = 1;
  effects->ShowTextScreenSpace("half", -1);
  TextPopUp& popUp = *LivePopUps()[0];
  EXPECT_FLOAT_EQ(popUp.textField->Alpha(), 0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(popUp.textField->Alpha(), 0.5f);
  // Now 1.1 s, past the 1 s fade. The curve itself ends at 0.5, so the final 0 is written by the
  // fade's end and not sampled from the curve.
  Run(0.6f);
  EXPECT_EQ(popUp.textField->Alpha(), 0.0f);  // always clear at the end of the fade
}

TEST_F(TextPopUpTest, WorldPopUpSitsOnTheProjectedPoint) {
  SceneObject& cameraObject = engine.CreateObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  // The rise would carry the rectangle away from the projected point, so it is switched off.
  popUpSettings->applyMoveUp = false;
  const Vec3 world{1, 2, 10};
  effects->ShowTextWorldSpace("+1", world, -1);
  UIRect& rect = *LivePopUps()[0]->GetComponent<UIRect>();
  // Compared in screen coordinates, the space WorldToScreenPoint returns, so the canvas placement
  // of the pop-up is tested as well.
  const ScreenRect onScreen = rect.GetScreenRect();
  const Vec3 expected = camera.WorldToScreenPoint(world);
  EXPECT_NEAR(onScreen.Center().x, expected.x, 1e-2f);
  EXPECT_NEAR(onScreen.Center().y, expected.y, 1e-2f);
}

TEST_F(TextPopUpTest, WorldPointBehindTheCameraIsStillProjected) {
  Camera& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  popUpSettings->applyMoveUp = false;
  const Vec3 behind{2, 1, -10};
  effects->ShowTextWorldSpace("+1", behind, Color::Red(), -1);
  ASSERT_EQ(LivePopUps().size(), 1u);
  TextPopUp& popUp = *LivePopUps()[0];
  const ScreenRect onScreen = popUp.GetComponent<UIRect>()->GetScreenRect();
  const Vec3 expected = camera.WorldToScreenPoint(behind);
  // Confirms that the chosen point really is behind the camera; otherwise this would repeat the
  // previous test.
  EXPECT_LT(expected.z, 0.0f);
  EXPECT_NEAR(onScreen.Center().x, expected.x, 1e-2f);
  EXPECT_NEAR(onScreen.Center().y, expected.y, 1e-2f);
  EXPECT_EQ(popUp.textField->color, Color::Red());
}

TEST_F(TextPopUpTest, PopUpsAreClearedOnTheChosenLevelState) {
  LevelManager& level = engine.CreateObject("Level").AddComponent<LevelManager>();
  // The clean-up fields are changed while the object is inactive, so they are in place when it is
  // enabled again.
  popUps->Owner().SetActive(false);
  popUps->cleanUp = true;
  popUps->levelStateForCleanUp = LevelStateType::Lost;
  popUps->Owner().SetActive(true);

  level.Initialize();
  level.StartLevel();
  effects->ShowTextScreenSpace("a", -1);
  effects->ShowTextScreenSpace("b", -1);
  level.PauseLevel();  // another state: nothing cleared
  // Gives a clearing the chance to take effect before the count, so a wrong reaction to Paused
  // would show.
  engine.Tick(0.02f);
  EXPECT_EQ(LivePopUps().size(), 2u);
  level.ResumeLevel();
  level.LoseLevel();
  engine.Tick(0.02f);
  EXPECT_TRUE(LivePopUps().empty());
}

// Uses the same Lost state that clears pop-ups in the test above, but leaves cleanUp as the
// fixture has it.
TEST_F(TextPopUpTest, WithoutCleanUpPopUpsOutliveLevelChanges) {
  LevelManager& level = engine.CreateObject("Level").AddComponent<LevelManager>();
  level.Initialize();
  level.StartLevel();
  effects->ShowTextScreenSpace("a", -1);
  level.LoseLevel();
  engine.Tick(0.02f);
  EXPECT_EQ(LivePopUps().size(), 1u);
}

TEST_F(TextPopUpTest, TemplateWithoutPopUpComponentIsAnError) {
  // The template has a rectangle but no TextPopUp. The logged error must contain the template's
  // name, so that the faulty one can be found.
  effects->textPopUpOptions.defaultTemplate = MakeTemplate("Bare", [](SceneObject& root) { root.AddComponent<UIRect>(); });
  LogCapture log;
  effects->ShowTextScreenSpace("x", -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Bare"));
  engine.Tick(0.02f);
  EXPECT_TRUE(LivePopUps().empty());
}

}  // namespace
}  // namespace lv
