// UIEventsBroadcast: drags reach the registered receivers last-registered first, with the
// reference-screen factor computed when the broadcast is enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/input/InputPanel.h"
#include "game/input/UIEventsBroadcast.h"

namespace lv {
namespace {

// Steers like the bride's path target: reference pixels = screen pixels x correlation.
class Steer : public Component, public IEventReciever {
 public:
  Steer(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  float moved = 0;
  void OnEnabled() override { UIEventsBroadcast::RegisterReciever(this); }
  void OnDisabled() override { UIEventsBroadcast::UnRegisterReciever(this); }
  void OnBeginDrag(const PointerEventData&) override { log_.push_back(name_ + " begin"); }
  void OnDrag(const PointerEventData& e) override {
    log_.push_back(name_);
    moved += e.delta.x * UIEventsBroadcast::ReferenceScreenCorelation().x;
  }
  void OnEndDrag(const PointerEventData&) override { log_.push_back(name_ + " end"); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class UIEventsBroadcastTest : public ::testing::Test {
 protected:
  UIEventsBroadcastTest() { Log::SetConsoleEnabled(false); }
  ~UIEventsBroadcastTest() override { Log::SetConsoleEnabled(true); }

  // A full-screen element with the broadcast; returns its object.
  SceneObject& BuildBroadcast() {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& o = canvas.CreateChild("Broadcast");
    o.AddComponent<UIRect>().Stretch();
    o.AddComponent<UIImage>();
    o.AddComponent<UIEventsBroadcast>();
    return o;
  }
  // A finger pressed at `from`, moved to `to` and released, one frame each.
  void Drag(Vec2 from, Vec2 to) {
    Input& input = Input::Of(engine);
    input.PressTouch(0, from);
    engine.Tick(1.0f / 60);
    input.MoveTouch(0, to);
    engine.Tick(1.0f / 60);
    input.ReleaseTouch(0);
    engine.Tick(1.0f / 60);
  }

  Engine engine;
  std::vector<std::string> log;
};

TEST_F(UIEventsBroadcastTest, CorrelationIsZeroUntilABroadcastIsEnabled) {
  EXPECT_EQ(UIEventsBroadcast::ReferenceScreenCorelation(), Vec2(0, 0));
  LogCapture capture;
  Input::Of(engine).SetScreen(540, 960, 300);
  BuildBroadcast();
  EXPECT_EQ(UIEventsBroadcast::ReferenceScreenCorelation(), Vec2(2, 2));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "ReferenceScreenCorelation: (2, 2)"));
}

TEST_F(UIEventsBroadcastTest, DragsReachReceiversLastRegisteredFirstInReferencePixels) {
  Input::Of(engine).SetScreen(540, 960, 300);
  BuildBroadcast();
  Steer& a = engine.CreateObject("A").AddComponent<Steer>("A", log);
  Steer& b = engine.CreateObject("B").AddComponent<Steer>("B", log);
  UIEventsBroadcast::RegisterReciever(&a);  // twice: still one entry
  ASSERT_EQ(UIEventsBroadcast::Recievers().size(), 2u);
  Drag({100, 100}, {110, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A"})) << "begin and end are not forwarded";
  EXPECT_FLOAT_EQ(a.moved, 20);
  EXPECT_FLOAT_EQ(b.moved, 20);
}

TEST_F(UIEventsBroadcastTest, UnregisteredReceiversGetNothing) {
  Input::Of(engine).SetScreen(1080, 1920, 300);
  BuildBroadcast();
  Steer& a = engine.CreateObject("A").AddComponent<Steer>("A", log);
  a.Owner().SetActive(false);
  UIEventsBroadcast::UnRegisterReciever(&a);  // not there: nothing happens
  EXPECT_TRUE(UIEventsBroadcast::Recievers().empty());
  Drag({100, 100}, {150, 100});
  EXPECT_TRUE(log.empty());
}

TEST_F(UIEventsBroadcastTest, TouchPanelAndBroadcastOnOneElementBothTakeTheFinger) {
  // Only the top-most element under the finger takes it, so the game's input surface
  // carries the touch panel and the broadcast together.
  Input::Of(engine).SetScreen(1080, 1920, 100);
  InputPanel& panel = BuildBroadcast().AddComponent<InputPanel>();
  int starts = 0;
  const Subscription startsListener = panel.OnInputStart.AddListener(&starts, [&](Vec2) { ++starts; });
  Steer& steer = engine.CreateObject("Steer").AddComponent<Steer>("S", log);
  Drag({500, 500}, {530, 500});
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(steer.moved, 30);
}

}  // namespace
}  // namespace lv
