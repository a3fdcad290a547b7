// Placement, re-parenting, sibling order and component lookups of scene objects.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace lv {
namespace {

// The id lets a lookup test tell which of several markers was found, not merely that one was.
class Marker : public Component {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};
class Other : public Component {};

// Compares each axis within 1e-4, since rotations leave small rounding errors. The EXPECT form
// lets a failure report all the axes that differ.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SceneObjectTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the root counts and global searches below
  // see only the objects their own test made.
  Engine engine;
};

TEST_F(SceneObjectTest, WorldPlacementComposesParentPositionRotationAndScale) {
  SceneObject& parent = engine.CreateObject("P");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});  // +z turns onto +x
  parent.SetLocalScale(Vec3{2});
  SceneObject& child = parent.CreateChild("C");
  child.SetLocalPosition({0, 0, 1});
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's
  // (10, 0, 0).
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), Vec3{2});
  child.SetPosition({10, 0, 4});
  // The way back: the target lies (0, 0, 4) from the parent, undoing the turn gives (-4, 0, 0),
  // and undoing the scale of 2 gives (-2, 0, 0).
  ExpectNear(child.LocalPosition(), {-2, 0, 0});
  ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(SceneObjectTest, ReparentingKeepsOrDropsTheWorldPlacement) {
  SceneObject& a = engine.CreateObject("A");
  a.SetLocalPosition({5, 0, 0});
  SceneObject& b = engine.CreateObject("B");
  b.SetLocalPosition({1, 2, 3});

  b.SetParent(&a, true);
  ExpectNear(b.Position(), {1, 2, 3});
  // Keeping the world placement means the local one is worked out anew: (1, 2, 3) less the
  // parent's (5, 0, 0).
  ExpectNear(b.LocalPosition(), {-4, 2, 3});
  EXPECT_EQ(b.Parent(), &a);
  // Once b has a parent it leaves the scene's root list, so only a is counted.
  EXPECT_EQ(engine.Scenes().ActiveScene()->RootObjects().size(), 1u);

  b.SetParent(nullptr, false);
  // With false the local (-4, 2, 3) is carried over untouched, and without a parent it is also the
  // world position.
  ExpectNear(b.Position(), {-4, 2, 3});
  EXPECT_EQ(b.Parent(), nullptr);

  b.SetParent(&a, false);
  ExpectNear(b.Position(), {1, 2, 3});
  a.SetParent(&b);  // a cycle is refused
  EXPECT_EQ(a.Parent(), nullptr);
}

// The world placement is kept between reads: every way of changing a placement up the
// chain must show in the next read.
TEST_F(SceneObjectTest, KeptWorldPlacementFollowsEveryChangeUpTheChain) {
  SceneObject& a = engine.CreateObject("A");
  SceneObject& b = a.CreateChild("B");
  SceneObject& c = b.CreateChild("C");
  c.SetLocalPosition({0, 0, 1});
  // Each read in this test also fills the kept placement again, so the change that follows has an
  // old value to replace. Without these reads a missed update would go unnoticed.
  ExpectNear(c.Position(), {0, 0, 1});
  a.SetLocalPosition({1, 0, 0});
  ExpectNear(c.Position(), {1, 0, 1});
  b.SetLocalEulerAngles({0, 90, 0});
  // The turn of b sends c's offset from (0, 0, 1) to (1, 0, 0), and a adds another (1, 0, 0).
  ExpectNear(c.Position(), {2, 0, 0});
  a.SetLocalScale(Vec3{3});
  // The scale of a stretches c's offset to (3, 0, 0) but not a's own position, so x is 1 + 3.
  ExpectNear(c.Position(), {4, 0, 0});
  ExpectNear(c.LossyScale(), Vec3{3});
  // The quaternion takes w first, so this is no rotation: c's offset points along +z again, three
  // long.
  b.SetLocalRotation(Quat(1, 0, 0, 0));
  ExpectNear(c.Position(), {1, 0, 3});
  SceneObject& d = engine.CreateObject("D");
  d.SetLocalPosition({0, 10, 0});
  (void)d.Position();
  // d was read just before, so it has a kept placement of its own. b keeps its zero local position
  // and leaves a's scale and offset behind, which puts c at d's (0, 10, 0) plus (0, 0, 1).
  b.SetParent(&d, false);
  ExpectNear(c.Position(), {0, 10, 1});
  d.SetPosition({0, 20, 0});
  ExpectNear(c.Position(), {0, 20, 1});
  // Column 3 of the matrix is the translation, so the matrix has to agree with Position() after
  // the same change.
  ExpectNear(Vec3(c.LocalToWorld()[3]), {0, 20, 1});
}

// Records one entry per call, repeats included: the size counts the calls and the entries tell
// which object each was about. It doesn't own the objects.
class CountingObserver : public PlacementObserver {
 public:
  void OnPlacementChanged(SceneObject& object) override { told.push_back(&object); }
  std::vector<SceneObject*> told;
};

TEST_F(SceneObjectTest, AnObserverHearsOfAnAncestorsMoveOnceUntilThePlacementIsRead) {
  SceneObject& root = engine.CreateObject("Root");
  SceneObject& mid = root.CreateChild("Mid");
  SceneObject& leaf = mid.CreateChild("Leaf");
  CountingObserver observer;
  leaf.SetPlacementObserver(&observer);
  (void)leaf.Position();

  // The read above arms the notice. The first move uses it up, and the second stays silent because
  // nobody has read the placement since.
  root.SetLocalPosition({1, 0, 0});
  root.SetLocalPosition({2, 0, 0});  // not read in between: nothing new to hear
  ASSERT_EQ(observer.told.size(), 1u);
  EXPECT_EQ(observer.told[0], &leaf);

  root.SetLocalPosition({2, 0, 0});  // the same value is no change
  // This read arms the notice again, so the count staying at 1 below shows that writing back an
  // equal value is not taken for a change.
  ExpectNear(leaf.Position(), {2, 0, 0});
  mid.SetLocalPosition(mid.LocalPosition());
  EXPECT_EQ(observer.told.size(), 1u);
  mid.SetLocalEulerAngles({0, 45, 0});
  EXPECT_EQ(observer.told.size(), 2u);
  (void)leaf.Rotation();
  // A change of the leaf's own placement is told just as an ancestor's is, and reading Rotation()
  // was enough to arm it.
  leaf.SetLocalScale(Vec3{2});
  EXPECT_EQ(observer.told.size(), 3u);
  leaf.SetPlacementObserver(nullptr);
  (void)leaf.LossyScale();
  // The LossyScale() read would have armed a notice, so the unchanged count comes from the
  // removal. Removing the observer also matters because it is a local and goes away before the
  // fixture's engine.
  root.SetLocalPosition({0, 0, 0});
  EXPECT_EQ(observer.told.size(), 3u);
}

TEST_F(SceneObjectTest, TwoWatchersOfOnePlacementBothHearOfEachMove) {
  SceneObject& root = engine.CreateObject("Root");
  SceneObject& leaf = root.CreateChild("Leaf");
  CountingObserver physics, drawing;
  leaf.SetPlacementObserver(&physics);
  // Each PlacementWatcher value has its own place on the object, so this does not replace the
  // observer set with the default one above.
  leaf.SetPlacementObserver(&drawing, PlacementWatcher::Drawing);
  EXPECT_EQ(leaf.GetPlacementObserver(), &physics);
  EXPECT_EQ(leaf.GetPlacementObserver(PlacementWatcher::Drawing), &drawing);
  (void)leaf.Position();

  root.SetLocalPosition({1, 0, 0});
  EXPECT_EQ(physics.told.size(), 1u);
  EXPECT_EQ(drawing.told.size(), 1u);
  // One watcher reading the placement makes the next move heard by both again.
  (void)leaf.Position();
  root.SetLocalPosition({2, 0, 0});
  EXPECT_EQ(physics.told.size(), 2u);
  EXPECT_EQ(drawing.told.size(), 2u);
  leaf.SetPlacementObserver(nullptr);  // one leaving does not take the other with it
  (void)leaf.Position();
  root.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(physics.told.size(), 2u);
  EXPECT_EQ(drawing.told.size(), 3u);
  leaf.SetPlacementObserver(nullptr, PlacementWatcher::Drawing);
}

TEST_F(SceneObjectTest, ChildrenKeepTheirOrderAndCanBeReordered) {
  SceneObject& root = engine.CreateObject("R");
  SceneObject& x = root.CreateChild("x");
  SceneObject& y = root.CreateChild("y");
  SceneObject& z = root.CreateChild("z");
  EXPECT_EQ(root.Child(1), &y);
  z.SetSiblingIndex(0);
  // The order is now z, x, y: moving z to the front pushed x from index 0 to 1.
  EXPECT_EQ(root.Child(0), &z);
  EXPECT_EQ(x.SiblingIndex(), 1);
  y.CreateChild("deep");
  // A slash in the path steps down one level; a name that isn't found gives null.
  EXPECT_EQ(root.FindChild("y/deep")->Parent(), &y);
  EXPECT_EQ(root.FindChild("nope"), nullptr);
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
  SceneObject& a = engine.CreateObject("A");
  SceneObject& b = a.CreateChild("B");
  SceneObject& c = b.CreateChild("C");
  b.SetActive(false);
  EXPECT_FALSE(c.ActiveInHierarchy());
  EXPECT_TRUE(c.ActiveSelf());
  // Only b was switched off. c's own flag stayed true, so under the active a nothing holds it
  // back.
  c.SetParent(&a);
  EXPECT_TRUE(c.ActiveInHierarchy()) << "moving out from under the inactive parent reactivates";
}

TEST_F(SceneObjectTest, LookupsOnSelfAncestorsDescendantsAndGlobally) {
  SceneObject& root = engine.CreateObject("Root");
  root.AddComponent<Marker>(1);
  SceneObject& mid = root.CreateChild("Mid");
  SceneObject& leaf = mid.CreateChild("Leaf");
  leaf.AddComponent<Other>();
  SceneObject& hidden = mid.CreateChild("Hidden");
  hidden.AddComponent<Marker>(2);
  hidden.SetActive(false);

  EXPECT_EQ(leaf.GetComponentInParent<Marker>()->id, 1);
  EXPECT_EQ(leaf.GetComponent<Marker>(), nullptr);
  // Leaf has no Marker and Hidden is inactive, so the default search finds nothing; passing true
  // lets it look at inactive objects too.
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(true)->id, 2);
  // The search includes the object it starts from: the one hit is Root's own marker, and with true
  // Hidden's joins it.
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);

  EXPECT_EQ(engine.FindObjectOfType<Other>(), leaf.GetComponent<Other>());
  EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);
  leaf.SetActive(false);
  EXPECT_EQ(engine.FindObjectOfType<Other>(), nullptr) << "the global search skips inactive objects";
}

TEST_F(SceneObjectTest, RefReadsAsNullOnceTheObjectIsGone) {
  Ref<SceneObject> none;
  EXPECT_FALSE(IsAlive(none));
  SceneObject& o = engine.CreateObject("O");
  Ref<Marker> marker(o.AddComponent<Marker>(3));
  // A reference to the base type follows the same component, so it must turn null together with
  // marker.
  Ref<Component> base = marker;
  EXPECT_EQ(base, marker);
  // Destroy() only marks the object; the Tick below carries the removal out, and only then do the
  // references read as null.
  o.Destroy();
  EXPECT_TRUE(o.IsDestroying());
  EXPECT_TRUE(IsAlive(marker)) << "alive until the end of the frame";
  engine.Tick(0.1f);
  EXPECT_FALSE(IsAlive(marker));
  EXPECT_TRUE(base == nullptr);
}

TEST_F(SceneObjectTest, LayerIsClampedAndTagsCompare) {
  SceneObject& o = engine.CreateObject("O");
  // 31 is the highest layer, so 40 is brought down to it rather than refused or wrapped round.
  o.SetLayer(40);
  EXPECT_EQ(o.Layer(), 31);
  EXPECT_EQ(o.Tag(), "Untagged");
  o.SetTag("Finish");
  EXPECT_TRUE(o.CompareTag("Finish"));
}

}  // namespace
}  // namespace lv
