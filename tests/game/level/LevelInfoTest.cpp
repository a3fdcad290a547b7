// Level pieces carry their level number; code under a piece finds the nearest one.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/level/GameController.h"
#include "game/level/LevelInfo.h"

namespace lv {
namespace {

// Checks that code below a level piece learns its level number from the nearest LevelInfo above
// it, and that the GameController singleton hands back the joystick reference it was given. Both
// tests build a small object tree in an engine of their own and query it directly, without running
// a frame.
TEST(LevelInfoTest, TheNearestAncestorTellsTheLevel) {
  Engine engine;
  SceneObject& level = engine.CreateObject("Generated level");
  level.AddComponent<LevelInfo>().SetLevel(3);
  SceneObject& piece = level.CreateChild("Piece");
  piece.AddComponent<LevelInfo>().SetLevel(4);
  SceneObject& prop = piece.CreateChild("Prop");
  SceneObject& loose = level.CreateChild("Loose");
  // Both 4 on the piece and 3 on the level lie above the prop; the nearer one wins.
  EXPECT_EQ(prop.GetComponentInParent<LevelInfo>()->Level(), 4);
  // This child has no LevelInfo of its own and is not under the piece, so the search ends at the
  // level's 3.
  EXPECT_EQ(loose.GetComponentInParent<LevelInfo>()->Level(), 3);
  EXPECT_EQ(engine.CreateObject("Other").GetComponentInParent<LevelInfo>(), nullptr);
}

TEST(GameControllerTest, HoldsTheAuthoredJoystickAsASingleton) {
  Engine engine;
  SceneObject& ui = engine.CreateObject("UI");
  Component& stick = ui.CreateChild("Joystick").AddComponent<LevelInfo>();  // any component stands for it
  GameController& controller = engine.CreateObject("GameController").AddComponent<GameController>();
  // The field refers to a component elsewhere in the scene, here on a child of the UI object.
  controller.Joystick = &stick;
  ASSERT_EQ(GameController::Instance(), &controller);
  EXPECT_EQ(GameController::Instance()->Joystick.Get(), &stick);
}

}  // namespace
}  // namespace lv
