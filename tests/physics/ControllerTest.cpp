#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

using namespace platform;
using namespace physfix;

namespace {

// Moves its controller by a fixed delta every frame, from inside the frame step.
class Walker : public Component {
 public:
  explicit Walker(Vec3 d) : delta(d) {}
  Vec3 delta;
  void OnFrame() override { entity().Get<CharacterController>()->Move(delta); }
};

struct ControllerScene : ::testing::Test {
  TestWorld tw;
  World& w = tw.world;
  Entity* player = nullptr;
  CharacterController* cc = nullptr;
  Recorder* log = nullptr;

  void SetUp() override {
    Floor(w);  // top at y = 0
    player = &w.CreateEntity("Player");
    player->SetPosition(Vec3(0, 1.01f, 0));  // capsule 2 high, centre at the origin
    cc = &player->Add<CharacterController>();
    log = &player->Add<Recorder>();
  }
  void Walk(Vec3 delta, int frames) {
    auto& walker = player->Add<Walker>(delta);
    tw.RunFrames(frames);
    walker.SetEnabled(false);
    w.Destroy(walker);
    tw.RunFrame();
  }
  bool HitBy(const std::string& name, Vec3 direction) const {
    for (const auto& h : log->hits)
      if (h.entity == name && glm::length(h.direction - direction) < 1e-5f) return true;
    return false;
  }
};

TEST_F(ControllerScene, WalksAlongTheFloorGroundedAndFallsInTheAir) {
  Walk(Vec3(0.1f, -0.1f, 0), 30);
  EXPECT_NEAR(player->Position().x, 3.f, 0.02f);
  EXPECT_NEAR(player->Position().y, 1.f, 0.02f);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(cc->Velocity().x, 0.1f / tw.frameTime, 1e-2f);
  EXPECT_NEAR(cc->Velocity().y, 0.f, 1e-2f);

  player->SetPosition(Vec3(0, 6, 0));
  cc->Move(Vec3(0, -0.05f, 0));
  EXPECT_FALSE(cc->IsGrounded());
  EXPECT_NEAR(player->Position().y, 5.95f, 1e-4f);
  // Landing again.
  for (int i = 0; i < 30 && !cc->IsGrounded(); ++i) cc->Move(Vec3(0, -0.5f, 0));
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(player->Position().y, 1.f, 0.02f);
}

TEST_F(ControllerScene, StopsAtAWallAndSlidesAlongIt) {
  Box(w, "Wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 20));  // face at x = 2.5
  Walk(Vec3(0.1f, -0.1f, 0), 50);
  EXPECT_NEAR(player->Position().x, 2.f, 0.02f);
  EXPECT_TRUE(cc->IsGrounded());
  const float z0 = player->Position().z;
  Walk(Vec3(0.1f, -0.1f, 0.1f), 20);
  EXPECT_LE(player->Position().x, 2.f + 1e-3f);
  EXPECT_NEAR(player->Position().z - z0, 2.f, 0.1f);  // the along-wall part is kept
}

TEST_F(ControllerScene, ClimbsStepsUpToStepOffsetOnly) {
  // A thinner capsule meets a riser's nose lower on its rounded bottom, where the contact
  // normal leans too far to count as walkable: the step must still be climbed.
  struct Case {
    float radius;
    float stepHeight;
    bool climbs;
  };
  for (const Case c : {Case{0.5f, 0.2f, true}, Case{0.5f, 0.28f, true}, Case{0.4f, 0.25f, true},
                       Case{0.3f, 0.28f, true}, Case{0.4f, 0.35f, false}, Case{0.5f, 0.45f, false},
                       Case{0.4f, 0.8f, false}}) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", riser " << c.stepHeight);
    cc->radius = c.radius;
    tw.RunFrame();  // the capsule is rebuilt at the next step
    player->SetPosition(Vec3(0, 1.01f, 0));
    cc->Move(Vec3(0, -0.1f, 0));
    Entity& step = Box(w, "Step", Vec3(4, c.stepHeight * 0.5f, 0), Vec3(4, c.stepHeight, 4));  // face at x = 2
    Walk(Vec3(0.1f, -0.1f, 0), 40);
    if (c.climbs) {
      EXPECT_GT(player->Position().x, 3.5f);
      EXPECT_NEAR(player->Position().y, 1.f + c.stepHeight, 0.03f);
      EXPECT_TRUE(cc->IsGrounded());
    } else {
      // Held at the riser, on the floor.
      EXPECT_LT(player->Position().x, 2.f - 0.3f);
      EXPECT_GT(player->Position().x, 2.f - c.radius - 0.05f);
      EXPECT_NEAR(player->Position().y, 1.f, 0.03f);
      EXPECT_TRUE(cc->IsGrounded());
    }
    w.Destroy(step);
    tw.RunFrame();
  }
}

TEST_F(ControllerScene, SlopeLimitDecidesWhatCanBeWalkedUp) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20.f, true}, Case{60.f, false}}) {
    player->SetPosition(Vec3(0, 1.01f, 0));
    cc->Move(Vec3(0, -0.1f, 0));
    // A long slab tilted about Z, its low edge buried in the floor from x = 2 on.
    Entity& ramp = Box(w, "Ramp", Vec3(0.f), Vec3(12, 0.2f, 6));
    Quat tilt = AngleAxis(c.degrees, kForward);
    if ((tilt * kRight).y < 0.f) tilt = AngleAxis(-c.degrees, kForward);  // rising toward +X
    ramp.SetRotation(tilt);
    const Vec3 up = ramp.Up();
    ramp.SetPosition(Vec3(2, 0, 0) + ramp.Right() * 6.f - up * 0.1f);
    Walk(Vec3(0.1f, -0.1f, 0), 40);
    if (c.climbs) {
      EXPECT_GT(player->Position().x, 3.5f) << c.degrees;
      EXPECT_GT(player->Position().y, 1.3f) << c.degrees;
      EXPECT_TRUE(cc->IsGrounded()) << c.degrees;
    } else {
      EXPECT_LT(player->Position().x, 2.f) << c.degrees;
      EXPECT_LT(player->Position().y, 1.f + cc->stepOffset) << c.degrees;
    }
    w.Destroy(ramp);
    tw.RunFrame();
  }
}

TEST_F(ControllerScene, ReportsWhatItRunsIntoWithTheMoveDirection) {
  Box(w, "Crate", Vec3(2, 0.5f, 0), Vec3(1.f));  // face at x = 1.5
  cc->Move(Vec3(0, -0.05f, 0));                  // straight down onto the floor
  EXPECT_TRUE(HitBy("Floor", Vec3(0, -1, 0)));
  log->hits.clear();
  for (int i = 0; i < 3; ++i) cc->Move(Vec3(0.4f, 0, 0));
  ASSERT_TRUE(HitBy("Crate", Vec3(1, 0, 0)));
  for (const auto& h : log->hits) {
    if (h.entity != "Crate") continue;
    EXPECT_NEAR(h.normal.x, -1.f, 1e-2f);
  }
  // A diagonal move reports the unit direction of the whole delta.
  log->hits.clear();
  cc->Move(Vec3(0.3f, -0.4f, 0));
  const Vec3 dir = glm::normalize(Vec3(0.3f, -0.4f, 0));
  EXPECT_TRUE(HitBy("Crate", dir) || HitBy("Floor", dir));
  for (const auto& h : log->hits) EXPECT_NEAR(glm::length(h.direction - dir), 0.f, 1e-5f);
  // Moving away from everything reports nothing.
  log->hits.clear();
  cc->Move(Vec3(-0.5f, 0.2f, 0));
  EXPECT_TRUE(log->hits.empty());
}

TEST_F(ControllerScene, DisabledItNeitherMovesNorCollides) {
  cc->SetEnabled(false);
  const Vec3 before = player->Position();
  cc->Move(Vec3(1, 0, 0));
  EXPECT_EQ(player->Position(), before);
  auto hit = w.Service<PhysicsWorld>().Raycast(Vec3(-5, 1, 0), Vec3(1, 0, 0), 20.f);
  EXPECT_FALSE(hit && hit->entity == player);
  cc->SetEnabled(true);
  hit = w.Service<PhysicsWorld>().Raycast(Vec3(-5, 1, 0), Vec3(1, 0, 0), 20.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity, player);
}

TEST_F(ControllerScene, BlocksBodiesWithoutBeingPushed) {
  Entity& ball = Sphere(w, "Ball", Vec3(-3, 0.5f, 0), 0.5f);
  RigidBody& rb = ball.Add<RigidBody>();
  rb.SetMass(80.f);
  rb.SetVelocity(Vec3(6, 0, 0));
  tw.RunSeconds(1.5);
  EXPECT_NEAR(player->Position().x, 0.f, 1e-4f);
  EXPECT_LT(ball.Position().x, -0.9f);
}

}  // namespace

// Put down half inside the floor (a teleport to floor level), the next move steps out of
// it and stands on the floor instead of sinking through, whichever way it moves.
TEST_F(ControllerScene, StartingInsideTheFloorStepsOutOntoIt) {
  struct Case {
    Vec3 move;
  };
  for (Case c : {Case{Vec3(0, -0.7f, 0)}, Case{Vec3(0.1f, -0.7f, 0)}, Case{Vec3(0, 0, 0)}}) {
    player->SetPosition(Vec3(0, 0.f, 0));
    for (int i = 0; i < 10; ++i) cc->Move(c.move);
    EXPECT_NEAR(player->Position().y, 1.f, 0.03f) << c.move.x;
    EXPECT_TRUE(cc->IsGrounded());
  }
}

// A character whose origin is at its feet (capsule centred a unit up), moving as the
// player does: across, then down under gravity, every frame.
TEST(ControllerStairs, AFlightOfQuarterRisersIsWalkedUpAndATallerRiserIsRefused) {
  struct Case {
    float riser;
    int steps;
    float fps;  // small moves meet the seam between the top step and the landing often
    bool reachesTop;
  };
  for (const Case c : {Case{0.25f, 6, 60.f, true}, Case{0.25f, 6, 144.f, true}, Case{0.25f, 6, 30.f, true},
                       Case{0.35f, 4, 60.f, false}, Case{0.35f, 4, 144.f, false}}) {
    SCOPED_TRACE(testing::Message() << "riser " << c.riser << " at " << c.fps << " fps");
    TestWorld tw(12345, c.fps);
    World& w = tw.world;
    Floor(w);
    constexpr float kTread = 0.6f;
    for (int i = 0; i < c.steps; ++i) {
      const float top = c.riser * static_cast<float>(i + 1);
      Box(w, "Step", Vec3(2.f + kTread * (static_cast<float>(i) + 0.5f), top * 0.5f, 0.f), Vec3(kTread, top, 2.f));
    }
    const float landing = c.riser * static_cast<float>(c.steps);
    const float landingStart = 2.f + kTread * static_cast<float>(c.steps);
    Box(w, "Landing", Vec3(landingStart + 2.f, landing * 0.5f, 0.f), Vec3(4.f, landing, 2.f));

    Entity& walker = w.CreateEntity("Walker");
    walker.SetPosition(Vec3(0.f));
    auto& cc = walker.Add<CharacterController>();
    cc.height = 2.f;
    cc.radius = 0.4f;
    cc.stepOffset = 0.3f;
    cc.center = Vec3(0.f, 1.f, 0.f);
    tw.RunFrame();
    float fall = 0.f;
    const int frames = static_cast<int>(c.fps * 5.f / 3.f);  // 5 units a second: on to the landing, not off it
    for (int i = 0; i < frames; ++i) {
      cc.Move(Vec3(5.f * tw.frameTime, 0.f, 0.f));
      fall = cc.IsGrounded() ? 1.f : fall + 20.f * tw.frameTime;
      cc.Move(Vec3(0.f, -fall * tw.frameTime, 0.f));
      tw.RunFrame();
    }
    if (c.reachesTop) {
      EXPECT_GT(walker.Position().x, landingStart + 0.5f);
      EXPECT_NEAR(walker.Position().y, landing, 0.02f);
      EXPECT_TRUE(cc.IsGrounded());
    } else {
      EXPECT_LT(walker.Position().x, 2.f);
      EXPECT_NEAR(walker.Position().y, 0.f, 0.02f);
    }
  }
}

TEST_F(ControllerScene, StartingInsideAWallIsPushedOutSideways) {
  Box(w, "Wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 4));  // faces at x = 2.5 and 3.5
  player->SetPosition(Vec3(2.3f, 1.01f, 0));        // radius 0.5: 0.3 inside
  cc->Move(Vec3(0, -0.01f, 0));
  EXPECT_NEAR(player->Position().x, 2.f, 0.03f);
  EXPECT_NEAR(player->Position().y, 1.f, 0.03f);
}
