// UIEventSystem: hit testing by draw order, groups and flags; the press / drag / release
// sequence and its displacements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace lv {
namespace {

// Feeds scripted touches to Input and checks which element takes them and which handlers run, in
// what order. Hit tests ask UIEventSystem directly, while touches are queued on Input and
// delivered by the next Engine::Tick, several in one frame if need be. The recording component
// logs each pointer and drag call as a word, so a whole gesture is compared as one list. The
// fixture sets up a canvas on which units equal pixels, and its helpers build image elements there
// and tap them.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> calls;
  // Gets one entry for each "drag" in calls and none for the begin or end of a drag.
  std::vector<Vec2> deltas;
  void OnPointerDown(const PointerEventData&) override { calls.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { calls.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { calls.push_back("click"); }
  void OnBeginDrag(const PointerEventData&) override { calls.push_back("begin"); }
  void OnDrag(const PointerEventData& e) override {
    calls.push_back("drag");
    deltas.push_back(e.delta);
  }
  void OnEndDrag(const PointerEventData&) override { calls.push_back("end"); }
};

class UIEventSystemTest : public ::testing::Test {
 protected:
  UIEventSystemTest() {
    // At this screen size the canvas scale is 1, so the coordinates in the tests serve both as
    // canvas units and as touch positions.
    Input::Of(engine).SetScreen(1080, 1920, 400);
    canvas = &engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // An image element at (x, y) lower-left, w x h, in canvas units = pixels here.
  SceneObject& Element(SceneObject& parent, const char* name, Vec2 at, Vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    UIRect& r = o.AddComponent<UIRect>();
    // With anchors and pivot all at the parent's lower-left corner, anchoredPosition is the
    // element's own lower-left corner and sizeDelta its full size.
    r.anchorMin = r.anchorMax = r.pivot = Vec2{0, 0};
    r.anchoredPosition = at;
    r.sizeDelta = size;
    // The image is what the hit test finds: a rectangle without one, like the holder in the group
    // test, lets the pointer through.
    o.AddComponent<UIImage>();
    return o;
  }

  // Press and release are both queued before the one tick, so a tap shorter than a frame must
  // still give down, up and click.
  void Tap(Vec2 p) {
    Input::Of(engine).PressTouch(0, p);
    Input::Of(engine).ReleaseTouch(0, p);
    engine.Tick(1.0f / 60);
  }

  Engine engine;
  // Not owned here; the object belongs to the engine.
  SceneObject* canvas = nullptr;
};

TEST_F(UIEventSystemTest, TopMostElementInDrawOrderIsHit) {
  SceneObject& back = Element(*canvas, "Back", {0, 0}, {500, 500});
  SceneObject& front = Element(*canvas, "Front", {100, 100}, {100, 100});
  // Created last but drawn before Front, because draw order follows the tree: Back, its child
  // Nested, then Back's sibling Front.
  SceneObject& nested = Element(back, "Nested", {300, 300}, {100, 100});
  UIEventSystem& events = UIEventSystem::Of(engine);
  EXPECT_EQ(events.HitTest({150, 150}), &front) << "later sibling draws on top";
  EXPECT_EQ(events.HitTest({350, 350}), &nested) << "children draw after their parent";
  EXPECT_EQ(events.HitTest({50, 50}), &back);
  EXPECT_EQ(events.HitTest({900, 900}), nullptr);
}

TEST_F(UIEventSystemTest, GroupsAndFlagsDecideWhoTakesInput) {
  SceneObject& back = Element(*canvas, "Back", {0, 0}, {500, 500});
  SceneObject& frontHolder = canvas->CreateChild("Holder");
  // Filling the canvas puts Front exactly over Back, so the two compete for the same point.
  frontHolder.AddComponent<UIRect>().Stretch();
  UIGroup& group = frontHolder.AddComponent<UIGroup>();
  SceneObject& front = Element(frontHolder, "Front", {0, 0}, {500, 500});
  UIEventSystem& events = UIEventSystem::Of(engine);
  const Vec2 p{250, 250};

  EXPECT_EQ(events.HitTest(p), &front);
  group.blocksInput = false;
  EXPECT_EQ(events.HitTest(p), &back) << "a group that does not block input lets the pointer through";
  // Each flag is put back before the next is tried, so each fall-through to Back has a single
  // cause.
  group.blocksInput = true;
  group.interactable = false;
  EXPECT_EQ(events.HitTest(p), &back);
  group.interactable = true;
  front.GetComponent<UIImage>()->raycastTarget = false;
  EXPECT_EQ(events.HitTest(p), &back);
  front.GetComponent<UIImage>()->raycastTarget = true;
  front.SetActive(false);
  EXPECT_EQ(events.HitTest(p), &back);
  front.SetActive(true);
  group.SetEnabled(false);
  // This flag let the pointer through above. Front is hit now only because the group itself is
  // disabled.
  group.interactable = false;
  EXPECT_EQ(events.HitTest(p), &front) << "a disabled group has no say";
}

TEST_F(UIEventSystemTest, PressDragReleaseSequenceWithDisplacements) {
  SceneObject& area = Element(*canvas, "Area", {0, 0}, {1080, 1920});
  Recorder& rec = area.AddComponent<Recorder>();
  Input& input = Input::Of(engine);
  input.PressTouch(0, {100, 100});
  engine.Tick(1.0f / 60);
  input.MoveTouch(0, {103, 100});  // within the threshold: no drag yet
  engine.Tick(1.0f / 60);
  // Now 10 from the press, past the threshold. The first drag reports 110 - 100 = 10, not the 7
  // since the last move, so the motion held back earlier is not lost.
  input.MoveTouch(0, {110, 100});
  engine.Tick(1.0f / 60);
  input.MoveTouch(0, {130, 90});
  engine.Tick(1.0f / 60);
  // Released where the last move ended, so no third drag follows. The click still comes after a
  // drag because the finger lifts over the pressed element.
  input.ReleaseTouch(0, {130, 90});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"down", "begin", "drag", "drag", "end", "up", "click"}));
  ASSERT_EQ(rec.deltas.size(), 2u);
  EXPECT_EQ(rec.deltas[0], Vec2(10, 0)) << "the first drag reports the motion since the press";
  EXPECT_EQ(rec.deltas[1], Vec2(20, -10));
}

TEST_F(UIEventSystemTest, HandlersBubbleUpToTheNearestAncestorWithThem) {
  SceneObject& panel = Element(*canvas, "Panel", {0, 0}, {500, 500});
  Recorder& rec = panel.AddComponent<Recorder>();
  // Takes the hit, having an image, but has no handlers, so the calls must climb to the panel.
  Element(panel, "Icon", {10, 10}, {50, 50});
  Tap({20, 20});
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UIEventSystemTest, ClickNeedsTheReleaseOnTheSameElement) {
  SceneObject& a = Element(*canvas, "A", {0, 0}, {100, 100});
  Recorder& rec = a.AddComponent<Recorder>();
  Element(*canvas, "B", {200, 0}, {100, 100});
  Input& input = Input::Of(engine);
  input.PressTouch(0, {50, 50});
  // The jump of 200 pixels counts as a drag even without a separate move. Up still goes to the
  // pressed element, but there is no click, as the finger lifts over B.
  input.ReleaseTouch(0, {250, 50});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"down", "begin", "drag", "end", "up"}));
}

TEST_F(UIEventSystemTest, ButtonsClickOnlyWhenInteractable) {
  SceneObject& o = Element(*canvas, "Button", {0, 0}, {100, 100});
  UIButton& button = o.AddComponent<UIButton>();
  int clicks = 0;
  const Subscription clicksListener = button.OnClick.Subscribe(&clicks, [&] { ++clicks; });
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  button.interactable = false;
  Tap({50, 50});
  // Calling Click from code obeys the same flag as a tap.
  button.Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventSystemTest, PressOutsideAnyElementDeliversNothing) {
  SceneObject& a = Element(*canvas, "A", {0, 0}, {100, 100});
  Recorder& rec = a.AddComponent<Recorder>();
  Input& input = Input::Of(engine);
  input.PressTouch(0, {500, 500});
  // The press decides who receives the gesture, so sliding onto an element afterwards does not
  // bring it in.
  input.MoveTouch(0, {50, 50});
  input.ReleaseTouch(0, {50, 50});
  engine.Tick(1.0f / 60);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(UIEventSystemTest, HigherSortOrderCanvasIsOnTop) {
  SceneObject& low = Element(*canvas, "Low", {0, 0}, {100, 100});
  SceneObject& overlayRoot = engine.CreateObject("Overlay");
  Canvas& overlay = overlayRoot.AddComponent<Canvas>();
  SceneObject& high = Element(overlayRoot, "High", {0, 0}, {100, 100});
  // The overlay was created later, yet an explicit higher order puts the first canvas on top until
  // the overlay is given 10.
  canvas->GetComponent<Canvas>()->sortOrder = 5;
  EXPECT_EQ(UIEventSystem::Of(engine).HitTest({50, 50}), &low);
  overlay.sortOrder = 10;
  EXPECT_EQ(UIEventSystem::Of(engine).HitTest({50, 50}), &high);
}

}  // namespace
}  // namespace lv
