/*
 * Checks ray casts and sphere overlaps against small scenes whose distances can be worked out by
 * hand. A test adds colliders to the fresh world of its RayScene and asks PhysicsWorld, mostly
 * without running a frame in between, so new, moved, resized and disabled colliders have to show
 * up in queries at once. A changed scale is the exception and waits for a physics step. Box sizes
 * are full edge lengths, so a face lies half a size from the centre.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/physics/PhysicsFixture.h"

using namespace platform;
using namespace physfix;

namespace {

struct RayScene : ::testing::Test {
  TestWorld tw;
  // Bound to tw, and physics is fetched through w, so the three members must stay declared in this
  // order.
  World& w = tw.world;
  PhysicsWorld& physics = w.Service<PhysicsWorld>();
};

TEST_F(RayScene, NearestHitWinsAndReportsWhereAndWhat) {
  Box(w, "Far", Vec3(0, 0, 10), Vec3(2.f));
  Box(w, "Near", Vec3(0, 0, 5), Vec3(2.f));
  auto hit = physics.Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 100.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity->Name(), "Near");
  EXPECT_EQ(hit->collider, hit->entity->Get<Collider>());
  // Box is not given a RigidBody here, so there is no body to report.
  EXPECT_EQ(hit->body, nullptr);
  // Near is 2 deep around z = 5, so its front face is at 5 - 1 = 4. The normal points back toward
  // the ray's start.
  EXPECT_NEAR(hit->distance, 4.f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
  // From the other side the far box is nearest; direction need not be unit length.
  auto back = physics.Raycast(Vec3(0, 0, 20), Vec3(0, 0, -7), 100.f);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->entity->Name(), "Far");
  // Far's face on this side is at 10 + 1 = 11, and 20 - 11 = 9. The distance is in world units;
  // counted in steps of the direction, which is 7 long, it would be 9 / 7.
  EXPECT_NEAR(back->distance, 9.f, 1e-3f);
}

TEST_F(RayScene, RangeEndsExactlyAtMaxDistance) {
  Box(w, "Wall", Vec3(0, 0, 5.5f), Vec3(4, 4, 1));  // face at z = 5
  // The two ranges stop 0.1 before and 0.1 behind the face, so rounding cannot decide the result.
  EXPECT_FALSE(physics.Raycast(Vec3(0), Vec3(0, 0, 1), 4.9f));
  auto hit = physics.Raycast(Vec3(0), Vec3(0, 0, 1), 5.1f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.f, 1e-3f);
}

TEST_F(RayScene, EndlessRayReachesWhateverLiesAlongItAtAnyDistance) {
  constexpr float kEndless = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(physics.Raycast(Vec3(0), Vec3(0, 0, 1), kEndless)) << "an empty world";
  // The slanted ray is already at z = 9 when it reaches x = 3, far from this box. The later ray
  // along the x axis is the one that hits it.
  Box(w, "Near", Vec3(3, 0, 0), Vec3(1.f));  // off the line
  const Vec3 along = glm::normalize(Vec3(1, 0.2f, 3));
  Box(w, "Far", along * 20000.f, Vec3(4.f));
  auto hit = physics.Raycast(Vec3(0), along, kEndless);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity->Name(), "Far");
  // The box reaches 2 from its centre along z, and the ray is slanted, so it enters about 2.1
  // before the centre. The tolerance covers that and the coarser floats at this distance.
  EXPECT_NEAR(glm::length(hit->point - along * 20000.f), 2.f, 0.5f) << "on the box's near side";
  EXPECT_NEAR(hit->distance, glm::length(hit->point), 1e-2f);
  // From far outside everything, and away from everything.
  auto fromAfar = physics.Raycast(Vec3(-90000.f, 0, 0), Vec3(1, 0, 0), kEndless);
  ASSERT_TRUE(fromAfar);
  EXPECT_EQ(fromAfar->entity->Name(), "Near");
  // Near is 1 wide around x = 3, so its face toward the ray is at 2.5.
  EXPECT_NEAR(fromAfar->point.x, 2.5f, 1e-2f);
  EXPECT_FALSE(physics.Raycast(Vec3(0), -along, kEndless));
  // A NaN range finds nothing, although the same ray hits Far when the range is endless.
  EXPECT_FALSE(physics.Raycast(Vec3(0), along, std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(RayScene, LayerMasksChooseWhatIsHit) {
  constexpr int kWallLayer = 5, kEmptyLayer = 7;
  // The three shapes stand in line along the ray: Detector from z = 2, Wall from 5, Back from 8.
  // What lies in front is the same in every case, so the mask alone decides the answer.
  Entity& detector = Sphere(w, "Detector", Vec3(0, 0, 3), 1.f);
  detector.SetLayer(kIgnoreRaysLayer);
  detector.Get<Collider>()->SetTrigger(true);
  Entity& wall = Box(w, "Wall", Vec3(0, 0, 6), Vec3(2.f));
  wall.SetLayer(kWallLayer);
  Box(w, "Back", Vec3(0, 0, 9), Vec3(2.f));

  struct Case {
    LayerMask mask;
    const char* expect;  // nullptr: no hit
  };
  const Case cases[] = {
      {kDefaultRaycastLayers, "Wall"},  // the detector on the ignore-rays layer is looked through
      {kAllLayers, "Detector"},         // triggers are hit when their layer is asked for
      {LayerMaskOf(kIgnoreRaysLayer), "Detector"},
      {LayerMaskOf(kDefaultLayer), "Back"},
      {LayerMaskOf(kWallLayer, kDefaultLayer), "Wall"},
      {LayerMaskOf(kEmptyLayer), nullptr},
  };
  for (const Case& c : cases) {
    auto hit = physics.Raycast(Vec3(0), Vec3(0, 0, 1), 50.f, c.mask);
    if (!c.expect) {
      EXPECT_FALSE(hit) << "mask " << c.mask;
    } else {
      ASSERT_TRUE(hit) << "mask " << c.mask;
      EXPECT_EQ(hit->entity->Name(), c.expect) << "mask " << c.mask;
    }
  }
}

TEST_F(RayScene, DisabledCollidersAndInactiveEntitiesAreNotHit) {
  Entity& a = Box(w, "A", Vec3(0, 0, 3), Vec3(1.f));
  Entity& b = Box(w, "B", Vec3(0, 0, 6), Vec3(1.f));
  Box(w, "C", Vec3(0, 0, 9), Vec3(1.f));
  // A has its collider switched off on an active entity, B keeps its collider on an inactive one,
  // so both switches are tested. C stands behind them to prove that the ray went through.
  a.Get<Collider>()->SetEnabled(false);
  b.SetActive(false);
  auto hit = physics.Raycast(Vec3(0), Vec3(0, 0, 1), 50.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity->Name(), "C");
  // Back on, they block again.
  a.Get<Collider>()->SetEnabled(true);
  b.SetActive(true);
  EXPECT_EQ(physics.Raycast(Vec3(0), Vec3(0, 0, 1), 50.f)->entity->Name(), "A");
}

TEST_F(RayScene, ChildColliderReportsTheParentsBody) {
  Entity& root = w.CreateEntity("Enemy");
  root.SetPosition(Vec3(0, 0, 5));
  RigidBody& body = root.Add<RigidBody>();
  body.SetKinematic(true);
  Entity& head = Box(w, "Head", Vec3(0, 1, 5), Vec3(0.5f), &root);
  // The ray runs at the head's height. The head is 0.5 deep, so its face is at 5 - 0.25 = 4.75.
  auto hit = physics.Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 20.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity, &head);
  EXPECT_EQ(hit->collider, head.Get<Collider>());
  EXPECT_EQ(hit->body, &body);
  EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
}

TEST_F(RayScene, MovedStaticColliderIsHitWhereItNowIs) {
  Entity& e = Box(w, "Door", Vec3(0, 0, 5), Vec3(2.f));
  tw.RunFrames(2);
  e.SetPosition(Vec3(0, 0, 8));
  // No frame runs between the move and this query. The new place gives 8 - 1 = 7; a stale one
  // would give 5 - 1 = 4.
  auto hit = physics.Raycast(Vec3(0), Vec3(0, 0, 1), 50.f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.f, 1e-3f);
}

TEST_F(RayScene, RayStartingInsideACollider) {
  // A shooter inside its own capsule must see past it.
  Entity& player = w.CreateEntity("Player");
  player.SetPosition(Vec3(0, 1, 0));
  player.Add<CharacterController>();
  Box(w, "Target", Vec3(0, 1, 6), Vec3(1.f));
  auto hit = physics.Raycast(Vec3(0, 1.2f, 0), Vec3(0, 0, 1), 50.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity->Name(), "Target");
  // From outside, the controller is hit like any collider.
  auto seen = physics.Raycast(Vec3(0, 1, -5), Vec3(0, 0, 1), 50.f);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->entity, &player);
  // The ray starts 5 in front of the player's centre, so 4.5 means a capsule radius of 0.5. The
  // test leans on the controller's default size.
  EXPECT_NEAR(seen->distance, 4.5f, 1e-2f);
}

TEST_F(RayScene, MeshColliderUsesWorldScale) {
  Entity& ground = w.CreateEntity("Ground");
  ground.SetLocalScale(Vec3(2.f));
  ground.Add<MeshCollider>(Mesh::Plane(1.f, 1.f));  // 2 x 2 after scaling
  ground.SetPosition(Vec3(0, -1, 0));
  // The scaled plane reaches from x = -1 to 1, so 0.9 is still above it and 1.1 is past its edge.
  // Unscaled, it would end at 0.5 and this ray would miss.
  EXPECT_TRUE(physics.Raycast(Vec3(0.9f, 0, 0), Vec3(0, -1, 0), 5.f));
  EXPECT_FALSE(physics.Raycast(Vec3(1.1f, 0, 0), Vec3(0, -1, 0), 5.f));
}

// ---------------------------------------------------------------- overlap spheres

struct OverlapScene : RayScene {};

TEST_F(OverlapScene, FindsVolumesNotCentres) {
  // Centre 2.4 away, but the face is 1.4 away: inside a radius of 1.5.
  Box(w, "BigBox", Vec3(2.4f, 0, 0), Vec3(2.f));
  // Centre 1.9 away, radius 0.3: surface 1.6 away, outside.
  Sphere(w, "SmallBall", Vec3(0, 1.9f, 0), 0.3f);
  Entity& trig = Sphere(w, "Zone", Vec3(0, 0, -2.f), 0.6f);  // surface 1.4 away
  trig.Get<Collider>()->SetTrigger(true);
  auto found = physics.OverlapSphere(Vec3(0), 1.5f);
  // The size is asserted first because the next lines index into the result. The trigger is found
  // without asking for its layer, and the results come in creation order.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->entity().Name(), "BigBox");
  EXPECT_EQ(found[1]->entity().Name(), "Zone");
}

TEST_F(OverlapScene, MaskMaxResultsAndOrder) {
  constexpr int kEvenLayer = 3, kOddLayer = 4;
  std::vector<Entity*> made;
  for (int i = 0; i < 6; ++i) {
    Entity& e = Sphere(w, "S" + std::to_string(i), Vec3(0.3f * i, 0, 0), 0.2f);
    e.SetLayer(i % 2 == 0 ? kEvenLayer : kOddLayer);
    made.push_back(&e);
  }
  // The centres run from x = 0 to 1.5, at most 0.75 from the query's centre, so the radius of 2
  // takes in all six.
  auto all = physics.OverlapSphere(Vec3(0.75f, 0, 0), 2.f);
  ASSERT_EQ(all.size(), 6u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(&all[i]->entity(), made[i]);  // creation order

  auto odd = physics.OverlapSphere(Vec3(0.75f, 0, 0), 2.f, LayerMaskOf(kOddLayer));
  ASSERT_EQ(odd.size(), 3u);
  for (Collider* c : odd) EXPECT_EQ(c->entity().Layer(), kOddLayer);

  // A cap of 0 gives an empty result and does not mean unlimited. A smaller cap keeps the front of
  // the full list, so the order must not depend on it.
  for (size_t cap : {size_t{0}, size_t{1}, size_t{4}, size_t{100}}) {
    auto some = physics.OverlapSphere(Vec3(0.75f, 0, 0), 2.f, kAllLayers, cap);
    EXPECT_EQ(some.size(), std::min(cap, size_t{6}));
    for (size_t i = 0; i < some.size(); ++i) EXPECT_EQ(some[i], all[i]);
  }
  made[1]->Get<Collider>()->SetEnabled(false);
  EXPECT_EQ(physics.OverlapSphere(Vec3(0.75f, 0, 0), 2.f).size(), 5u);
}

TEST_F(OverlapScene, ResizedAndRescaledShapesAreRebuilt) {
  Entity& ball = Sphere(w, "Ball", Vec3(3, 0, 0), 0.5f);
  EXPECT_TRUE(physics.OverlapSphere(Vec3(0), 1.f).empty());
  // The ball's surface was 3 - 0.5 = 2.5 away, outside the query radius of 1. Now it is 3 - 2.5 =
  // 0.5 away, and no frame is needed for the query to see it.
  ball.Get<SphereCollider>()->SetRadius(2.5f);
  EXPECT_EQ(ball.Get<SphereCollider>()->Radius(), 2.5f);
  EXPECT_EQ(physics.OverlapSphere(Vec3(0), 1.f).size(), 1u);

  Entity& crate = Box(w, "Crate", Vec3(0, 0, 10), Vec3(1.f));
  EXPECT_NEAR(physics.Raycast(Vec3(-5, 0, 10), Vec3(1, 0, 0), 20.f)->distance, 4.5f, 1e-3f);
  crate.SetLocalScale(Vec3(3.f));
  tw.RunSeconds(0.05);  // scale is taken up at the next physics step
  // The scaled crate is 3 wide, so its face moves from x = -0.5 to -1.5 and the distance drops
  // from 4.5 to 3.5.
  EXPECT_NEAR(physics.Raycast(Vec3(-5, 0, 10), Vec3(1, 0, 0), 20.f)->distance, 3.5f, 1e-3f);
  crate.Get<BoxCollider>()->SetSize(Vec3(1, 1, 0.1f));
  EXPECT_EQ(crate.Get<BoxCollider>()->Size(), Vec3(1, 1, 0.1f));
  // The new depth is scaled as well: 0.1 x 3 = 0.3, so the crate ends at z = 10.15 and the ray at
  // 10.5 misses. With the former depth it ended at 11.5.
  EXPECT_FALSE(physics.Raycast(Vec3(-5, 0, 10.5f), Vec3(1, 0, 0), 20.f));
}

TEST_F(OverlapScene, FindsChildCollidersOfBodies) {
  Entity& root = w.CreateEntity("Body");
  root.Add<RigidBody>().SetKinematic(true);
  Box(w, "Arm", Vec3(3, 0, 0), Vec3(0.5f), &root);
  Box(w, "Leg", Vec3(-3, 0, 0), Vec3(0.5f), &root);
  // Arm spans x = 2.75 to 3.25 and the sphere reaches down to 3.1, so they overlap although Arm's
  // centre is outside. Leg is on the far side of the body and must not come along with it.
  auto found = physics.OverlapSphere(Vec3(3.5f, 0, 0), 0.4f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->entity().Name(), "Arm");
}

}  // namespace
