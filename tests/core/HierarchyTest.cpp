/*
 * Checks how linked entities share poses, lookups and active state. Each test builds its own
 * TestWorld, links a few entities, changes one of them and reads the effect through another. No
 * frame is run here, so a change has to be visible as soon as the call returns. Poses are
 * generally compared within a tolerance, since they pass through rotations and matrices, while
 * pointers, counts and flags must match exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/TestWorld.h"

using namespace platform;

namespace {
void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
// The number tells the tests which entity's component a lookup returned.
struct Tagged : Component {
  explicit Tagged(int v) : value(v) {}
  int value;
};
}  // namespace

TEST(Hierarchy, ChildFollowsParentPose) {
  TestWorld tw;
  auto& parent = tw.world.CreateEntity("p");
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Euler(0, 90, 0));
  parent.SetLocalScale(Vec3(2.f));
  auto& child = tw.world.CreateEntity("c", &parent);
  child.SetLocalPosition({0, 0, 1});  // one unit forward of the parent, scaled by 2
  // The local offset is scaled, turned, then shifted: (0,0,1) becomes (0,0,2), the 90 degree yaw
  // takes it to (2,0,0), and the parent's position gives (12,0,0).
  ExpectVec(child.Position(), {12, 0, 0});
  ExpectVec(child.Forward(), {1, 0, 0});
  ExpectVec(child.LossyScale(), Vec3(2.f));
  // Setting a world position runs the same steps backwards. The offset from the parent is (0,4,0),
  // which lies on the yaw axis and so is not turned, and dividing by the scale of 2 leaves
  // (0,2,0).
  child.SetPosition({10, 4, 0});
  ExpectVec(child.LocalPosition(), {0, 2, 0});
  ExpectVec(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
}

TEST(Hierarchy, SetParentKeepsWorldPoseOrLocalPose) {
  TestWorld tw;
  auto& parent = tw.world.CreateEntity("p");
  parent.SetPosition({5, 0, 0});
  parent.SetRotation(Euler(0, 180, 0));
  auto& a = tw.world.CreateEntity("a");
  a.SetPosition({1, 2, 3});
  // With true the local pose is recomputed so that the entity stays put in the world; with false,
  // used for b below, the local numbers stay and the world pose changes.
  a.SetParent(&parent, true);
  ExpectVec(a.Position(), {1, 2, 3});
  auto& b = tw.world.CreateEntity("b");
  b.SetPosition({1, 2, 3});
  b.SetParent(&parent, false);
  ExpectVec(b.LocalPosition(), {1, 2, 3});
  // The half turn flips x and z, so (1,2,3) becomes (-1,2,-3), and adding the parent's (5,0,0)
  // gives (4,2,-3).
  ExpectVec(b.Position(), {4, 2, -3});
  // Back to the root keeping the world pose.
  b.SetParent(nullptr);
  ExpectVec(b.Position(), {4, 2, -3});
  // Moving b to the root must also take it out of the old parent's child list, leaving a at index
  // 0.
  EXPECT_EQ(parent.ChildCount(), 1u);
  EXPECT_EQ(parent.Child(0), &a);
}

// The cached world pose: every kind of change reaches the whole subtree (and only it), and
// the result is exactly the chain's product.
TEST(Hierarchy, WorldPoseCacheFollowsEveryChangeUpTheChain) {
  TestWorld tw;
  World& w = tw.world;
  Entity& root = w.CreateEntity("root");
  Entity& mid = w.CreateEntity("mid", &root);
  Entity& leaf = w.CreateEntity("leaf", &mid);
  Entity& other = w.CreateEntity("other");
  Entity& sibling = w.CreateEntity("sibling", &root);
  mid.SetLocalPosition({1.f, 0.f, 0.f});
  leaf.SetLocalPosition({0.f, 0.f, 2.f});
  other.SetPosition({0.f, 5.f, 0.f});
  // The changes run in this order on the same entities and build on each other. The sibling and
  // the old root are outside leaf's chain only because an earlier case has moved mid under other,
  // so reordering the rows would make their flags wrong.
  const struct {
    const char* what;
    std::function<void()> change;
    bool leafMoves;
  } cases[] = {
      {"root turns", [&] { root.SetLocalRotation(Euler(0.f, 90.f, 0.f)); }, true},
      {"root scales", [&] { root.SetLocalScale(Vec3(2.f)); }, true},
      {"mid moves", [&] { mid.SetLocalPosition({3.f, 1.f, 0.f}); }, true},
      {"leaf turns", [&] { leaf.TurnAboutUp(30.f); }, true},
      {"mid goes under other, keeping its local pose", [&] { mid.SetParent(&other, false); }, true},
      {"other moves", [&] { other.Translate({0.f, 1.f, 0.f}); }, true},
      {"the sibling moves", [&] { sibling.SetLocalPosition({9.f, 9.f, 9.f}); }, false},
      {"the old root moves", [&] { root.SetLocalPosition({-4.f, 0.f, 0.f}); }, false},
      {"a pose read", [&] { (void)mid.Position(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both values are taken before the change. Reading the position here also gives a cache the
    // chance to fill, so a missed invalidation would show up as a stale pose below.
    const uint64_t before = leaf.TransformVersion();
    const Vec3 at = leaf.Position();
    c.change();
    // The version has to change for a turn of leaf itself too, although its position stays the
    // same, and must not change for a mere read.
    EXPECT_EQ(leaf.TransformVersion() != before, c.leafMoves);
    // The chain's product, built by hand.
    Mat4 m(1.f);
    // Walks from leaf to the top, multiplying each parent on the left so that the topmost
    // transform is applied last. After the first case leaf sits at (1,0,2) in root's space, and
    // root's 90 degree yaw turns that into (2,0,-1).
    for (const Entity* e = &leaf; e; e = e->Parent())
      m = glm::translate(Mat4(1.f), e->LocalPosition()) * glm::mat4_cast(e->LocalRotation()) *
          glm::scale(Mat4(1.f), e->LocalScale()) * m;
    // Column 3 of a glm matrix holds the translation, which is the world position of leaf.
    ExpectVec(leaf.Position(), Vec3(m[3]), 1e-5f);
    ExpectVec(leaf.InverseTransformPoint(leaf.TransformPoint({1.f, 2.f, 3.f})), {1.f, 2.f, 3.f});
    if (!c.leafMoves) {
      // No tolerance here: an unrelated change must leave the very same numbers.
      EXPECT_EQ(leaf.Position(), at);
    }
  }
}

TEST(Hierarchy, CycleIsRefused) {
  TestWorld tw;
  auto& a = tw.world.CreateEntity("a");
  auto& b = tw.world.CreateEntity("b", &a);
  // Accepting this would make a and b each other's parent, and a walk up the parents, such as the
  // one in the cache test, would never end.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(tw.LinesWith("cannot go under its own descendant").size(), 1u);
}

TEST(Hierarchy, ChildrenKeepTheirOrderAndFindByName) {
  TestWorld tw;
  auto& root = tw.world.CreateEntity("root");
  auto& head = tw.world.CreateEntity("Head", &root);
  tw.world.CreateEntity("Spine1", &root);
  auto& deep = tw.world.CreateEntity("LeftArm", &head);
  EXPECT_EQ(root.Child(0), &head);
  // FindChild looks at direct children only, so LeftArm, which sits under Head, needs
  // FindDescendant.
  EXPECT_EQ(root.FindChild("Spine1"), root.Child(1));
  EXPECT_EQ(root.FindChild("LeftArm"), nullptr);
  EXPECT_EQ(root.FindDescendant("LeftArm"), &deep);
  EXPECT_EQ(&deep.Root(), &root);
}

TEST(Hierarchy, ComponentLookupsInChildrenAndParents) {
  TestWorld tw;
  auto& root = tw.world.CreateEntity("root");
  auto& a = tw.world.CreateEntity("a", &root);
  auto& a1 = tw.world.CreateEntity("a1", &a);
  auto& b = tw.world.CreateEntity("b", &root);
  a1.Add<Tagged>(1);
  b.Add<Tagged>(2);
  // Depth first: a's subtree before b.
  EXPECT_EQ(root.GetInChildren<Tagged>()->value, 1);
  auto all = root.GetAllInChildren<Tagged>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->value, 2);
  // a1 is not switched off itself, but its parent is, and that is enough for the lookup to pass
  // over it unless true asks for inactive entities as well.
  a.SetActive(false);
  EXPECT_EQ(root.GetInChildren<Tagged>()->value, 2);
  EXPECT_EQ(root.GetInChildren<Tagged>(true)->value, 1);
  root.Add<Tagged>(0);
  EXPECT_EQ(a1.GetInParent<Tagged>()->value, 1);  // its own first
  // a has no Tagged of its own, so the search climbs to root, even though a is inactive.
  EXPECT_EQ(a.GetInParent<Tagged>()->value, 0);
  EXPECT_EQ(b.GetInParent<Tagged>()->value, 2);
  EXPECT_EQ(root.Get<Tagged>()->value, 0);
}

TEST(Hierarchy, ActiveInHierarchyFollowsParents) {
  TestWorld tw;
  auto& root = tw.world.CreateEntity("root");
  auto& child = tw.world.CreateEntity("child", &root);
  child.SetActive(false);
  root.SetActive(false);
  // Switching the parent off and on must not override the child's own switch.
  root.SetActive(true);
  EXPECT_FALSE(child.ActiveInHierarchy());
  child.SetActive(true);
  EXPECT_TRUE(child.ActiveInHierarchy());
  root.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  // Re-parenting under an active entity activates it.
  child.SetParent(nullptr);
  EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(Hierarchy, LayersAreClamped) {
  TestWorld tw;
  auto& e = tw.world.CreateEntity();
  e.SetLayer(13);
  EXPECT_EQ(e.Layer(), 13);
  // Valid layers run from 0 to 31; values outside are pulled to the nearer end instead of being
  // rejected or wrapped.
  e.SetLayer(40);
  EXPECT_EQ(e.Layer(), 31);
  e.SetLayer(-1);
  EXPECT_EQ(e.Layer(), 0);
}
