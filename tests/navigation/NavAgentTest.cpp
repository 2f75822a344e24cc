/*
 * Runs agents over built navigation meshes in simulated time and checks where they go, how they
 * turn, brake and keep apart, and how they join and leave the shared crowd. Most tests use the
 * fixture's arena; those about a wall, a late mesh and rooms build their own world. The usual
 * order is geometry, Build, AddAgent, SetDestination, then frames. An agent added before the build
 * waits and is placed by it. The agent writes its entity's position, and the tests judge it mostly
 * by that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/navigation/NavScene.h"

using namespace platform;
using namespace navtest;

namespace {

// Googletest makes a new fixture for each test, so agents and crowd counts do not carry over from
// one test to the next.
struct NavAgentFixture : ::testing::Test {
  TestWorld tw;
  World& w = tw.world;
  // The arena is built here because ASSERT_TRUE needs a function that returns void, which a
  // constructor is not. If the build fails, the test body is skipped.
  void SetUp() override {
    ASSERT_TRUE(NavArena(w));
  }
  NavMesh& Nav() { return w.Service<NavMesh>(); }
};

// Comparisons with NaN are false, so a position of NaN would slip through the "not inside the
// wall" check. This test has to come before it.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST(NavAgentRoute, GoesRoundTheWallNeverThroughIt) {
  TestWorld tw;
  AddFloor(tw.world);
  AddBox(tw.world, "wall", Vec3(0.f, 1.f, 0.f), Vec3(8.f, 2.f, 1.f));
  ASSERT_TRUE(Build(tw.world));
  // The straight line from (0.5, -6) to (-0.5, 6) runs through the middle of the wall, so the
  // agent has to leave it by more than 4 units to get past either end.
  NavAgent& agent = AddAgent(tw.world, Vec3(0.5f, 0.f, -6.f));
  agent.speed = 3.f;
  const Vec3 goal(-0.5f, 0.f, 6.f);
  ASSERT_TRUE(agent.SetDestination(goal));
  float widest = 0.f;
  // 900 frames are 15 seconds at 60 a second. At speed 3 that allows up to 45 units, against a way
  // round of roughly 15.
  for (int frame = 0; frame < 60 * 15; ++frame) {
    tw.RunFrame();
    const Vec3 p = agent.entity().Position();
    ASSERT_TRUE(Finite(p));
    // The wall's footprint is x in [-4, 4], z in [-0.5, 0.5].
    ASSERT_FALSE(std::abs(p.x) < 4.f && std::abs(p.z) < 0.5f)
        << "inside the wall at frame " << frame << ": " << p.x << ", " << p.z;
    EXPECT_NEAR(p.y, 0.f, 0.01f);
    widest = std::max(widest, std::abs(p.x));
  }
  EXPECT_GT(widest, 4.f) << "it went round an end of the wall";
  EXPECT_LT(Flat(agent.entity().Position(), goal), 0.1f);
  EXPECT_LT(agent.RemainingDistance(), 0.1f);
  EXPECT_LT(glm::length(agent.Velocity()), 0.1f);
}

// No frame runs before the first checks: adding the agent is enough to bring it down from height
// 1.
TEST_F(NavAgentFixture, AddedAboveTheFloorStandsOnItAtOnce) {
  NavAgent& agent = AddAgent(w, Vec3(3.f, 1.f, 2.f));
  EXPECT_TRUE(agent.IsOnMesh());
  const Vec3 p = agent.entity().Position();
  EXPECT_NEAR(p.y, 0.f, 0.01f) << "origin on the floor's surface";
  EXPECT_NEAR(Flat(p, Vec3(3.f, 0.f, 2.f)), 0.f, 0.01f);
  tw.RunFrames(10);  // and stays there without a destination
  EXPECT_NEAR(Distance(agent.entity().Position(), p), 0.f, 1e-3f);
}

// SetDestination returns false without a mesh but still keeps the goal. Once Build has placed the
// agent, it walks there with no second call.
TEST(NavAgentPlacement, WaitsForAMeshThenGoes) {
  TestWorld tw;
  AddFloor(tw.world);
  const Vec3 start(-4.f, 1.f, 0.f);
  NavAgent& agent = AddAgent(tw.world, start);
  EXPECT_FALSE(agent.IsOnMesh());
  EXPECT_FALSE(agent.SetDestination(Vec3(4.f, 0.f, 0.f))) << "not on a mesh yet";
  tw.RunFrames(30);
  EXPECT_EQ(agent.entity().Position(), start) << "untouched while there is no mesh";
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));

  ASSERT_TRUE(Build(tw.world));
  EXPECT_TRUE(agent.IsOnMesh()) << "placed by the build";
  EXPECT_NEAR(agent.entity().Position().y, 0.f, 0.1f);
  tw.RunSeconds(10.0);
  EXPECT_LT(Flat(agent.entity().Position(), Vec3(4.f, 0.f, 0.f)), 0.1f)
      << "the destination set before the mesh existed is used";
}

// Height 8 is too far from the mesh and height 1 is near enough. After the move a single frame
// places the agent with no call on it, so a failed placement is tried again, yet it is logged just
// once.
TEST_F(NavAgentFixture, OffTheMeshItIsNotPlaced) {
  NavAgent& agent = AddAgent(w, Vec3(0.f, 8.f, 0.f));
  EXPECT_FALSE(agent.IsOnMesh());
  EXPECT_EQ(tw.LinesWith("no navigation mesh near").size(), 1u);
  tw.RunFrames(5);
  EXPECT_EQ(agent.entity().Position(), Vec3(0.f, 8.f, 0.f));
  EXPECT_EQ(tw.LinesWith("no navigation mesh near").size(), 1u) << "reported once";
  agent.entity().SetPosition(Vec3(0.f, 1.f, 0.f));
  tw.RunFrame();
  EXPECT_TRUE(agent.IsOnMesh());
}

TEST_F(NavAgentFixture, ComesToRestAtTheStoppingDistance) {
  for (float stop : {0.f, 1.5f, 4.f}) {
    SCOPED_TRACE(stop);
    NavAgent& agent = AddAgent(w, Vec3(-6.f, 0.f, -3.f));
    agent.speed = 3.5f;
    agent.stoppingDistance = stop;
    const Vec3 goal(6.f, 0.f, -3.f);
    ASSERT_TRUE(agent.SetDestination(goal));
    tw.RunSeconds(8.0);
    const Vec3 p = agent.entity().Position();
    EXPECT_NEAR(Flat(p, goal), stop, 0.15f);
    // The remaining distance is measured to the goal, not to the point where the agent halts, so
    // it reads about 4 when stoppingDistance is 4.
    EXPECT_NEAR(agent.RemainingDistance(), stop, 0.15f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
    tw.RunSeconds(1.0);
    EXPECT_LT(Distance(agent.entity().Position(), p), 0.02f) << "at rest";
    // The next agent starts from the same spot, so this one has to leave the crowd first or the
    // two would push each other aside.
    w.Destroy(agent.entity());
    tw.RunFrame();
  }
}

TEST_F(NavAgentFixture, StoppedItHaltsAndResumesWhenUnstopped) {
  NavAgent& agent = AddAgent(w, Vec3(-8.f, 0.f, 0.f));
  const Vec3 goal(8.f, 0.f, 0.f);
  ASSERT_TRUE(agent.SetDestination(goal));
  tw.RunSeconds(2.0);
  EXPECT_GT(agent.entity().Position().x, -7.f) << "under way";

  // Stopping with the velocity set to zero halts it in the same frame.
  agent.SetStopped(true);
  agent.SetVelocity(Vec3(0.f));
  EXPECT_EQ(agent.Velocity(), Vec3(0.f));
  const Vec3 held = agent.entity().Position();
  // Being stopped outranks having a destination: 120 renewed goals must neither clear the flag nor
  // move the agent.
  for (int i = 0; i < 120; ++i) {
    agent.SetDestination(goal);  // the game keeps setting it
    tw.RunFrame();
    ASSERT_LT(Distance(agent.entity().Position(), held), 1e-3f) << "frame " << i;
  }
  EXPECT_TRUE(agent.IsStopped());

  // The goal was kept while the agent stood, so clearing the flag is enough to send it on.
  agent.SetStopped(false);
  tw.RunSeconds(1.0);
  EXPECT_GT(agent.entity().Position().x, held.x + 0.5f) << "resumed";
  tw.RunSeconds(16.0);
  EXPECT_LT(Flat(agent.entity().Position(), goal), 0.1f);
}

TEST_F(NavAgentFixture, StoppedWithoutZeroVelocityBrakesToAHalt) {
  NavAgent& agent = AddAgent(w, Vec3(-8.f, 0.f, 0.f));
  agent.speed = 3.5f;
  ASSERT_TRUE(agent.SetDestination(Vec3(8.f, 0.f, 0.f)));
  tw.RunSeconds(1.5);
  const Vec3 before = agent.entity().Position();
  agent.SetStopped(true);
  tw.RunSeconds(1.0);
  const Vec3 halted = agent.entity().Position();
  // v² / 2a = 3.5² / 16 ≈ 0.77 of braking.
  EXPECT_GT(Distance(halted, before), 0.3f);
  // The two bounds enclose the 0.77 of braking: a halt on the spot would fall below 0.3, and
  // coasting on at 3.5 for the second would exceed 1.2.
  EXPECT_LT(Distance(halted, before), 1.2f);
  tw.RunSeconds(1.0);
  EXPECT_LT(Distance(agent.entity().Position(), halted), 1e-3f);
}

TEST_F(NavAgentFixture, TurningHalfRoundAt50DegreesASecondTakes3Point6Seconds) {
  NavAgent& agent = AddAgent(w, Vec3(0.f, 0.f, 8.f));
  EXPECT_NEAR(Angle(agent.entity().Forward(), kForward), 0.f, 0.1f);
  ASSERT_TRUE(agent.SetDestination(Vec3(0.f, 0.f, -8.f)));  // straight behind it
  const double t0 = w.Now();
  double turned = -1.0;
  // The angle is measured from the wanted direction, so it begins at 180 and falls to 0. In one
  // frame at 60 a second it may drop by 50 / 60, about 0.83 degrees, and it may not grow, which
  // rules out swinging past or turning back.
  float lastAngle = 180.f;
  while (w.Now() - t0 < 6.0) {
    tw.RunFrame();
    const Vec3 f = agent.entity().Forward();
    EXPECT_NEAR(f.y, 0.f, 1e-4f) << "turns about +Y only";
    const float angle = Angle(f, -kForward);
    EXPECT_LE(angle, lastAngle + 0.01f);
    EXPECT_GE(angle, lastAngle - 50.f * tw.frameTime - 0.01f) << "no faster than 50 deg/s";
    lastAngle = angle;
    // Only the first frame under 1 degree is recorded. At 50 degrees a second that is due after
    // 179 / 50 = 3.58 seconds, inside the 0.15 allowed around 3.6.
    if (turned < 0.0 && angle < 1.f) turned = w.Now() - t0;
  }
  ASSERT_GT(turned, 0.0);
  EXPECT_NEAR(turned, 3.6, 0.15);
}

TEST_F(NavAgentFixture, SameDestinationEveryFrameMovesLikeSettingItOnce) {
  NavAgent& once = AddAgent(w, Vec3(-8.f, 0.f, -4.f), "once");
  NavAgent& every = AddAgent(w, Vec3(-8.f, 0.f, 4.f), "every");
  // The two run in parallel lanes at z -4 and z 4. Taking 8 off the second one's z lays the paths
  // over each other, so any start-up delay or replanning caused by the repeated calls shows as a
  // gap.
  const Vec3 offset(0.f, 0.f, 8.f);  // keeps them apart
  ASSERT_TRUE(once.SetDestination(Vec3(8.f, 0.f, -4.f)));
  for (int i = 0; i < 60 * 6; ++i) {
    // Jitter well under a millimetre, as a target read back from physics would have.
    const float j = (i % 2 ? 1.f : -1.f) * 2e-4f;
    every.SetDestination(Vec3(8.f + j, 0.f, 4.f));
    tw.RunFrame();
    ASSERT_LT(Distance(every.entity().Position() - offset, once.entity().Position()), 1e-3f)
        << "frame " << i;
  }
}

TEST_F(NavAgentFixture, ChasesATargetThatMovesEveryFrame) {
  NavAgent& agent = AddAgent(w, Vec3(-8.f, 0.f, -8.f));
  agent.speed = 3.f;
  Vec3 target(0.f, 0.f, 0.f);
  Vec3 last = agent.entity().Position();
  // Counts frames that covered less than 0.8 x 3 / 60 = 0.04 units, where full speed gives 0.05.
  // Frames 0 to 60 are left out because the agent is still speeding up, and the last 2 units
  // because it may slow down there.
  int slowFrames = 0;
  for (int i = 0; i < 60 * 6; ++i) {
    const float t = i / 60.f;
    // A circle of radius 4 at half a radian a second moves the target at 2 units a second, slower
    // than the agent's 3, so it can be caught.
    target = Vec3(4.f * std::cos(t * 0.5f), 0.f, 4.f * std::sin(t * 0.5f));
    agent.SetDestination(target);
    tw.RunFrame();
    const Vec3 p = agent.entity().Position();
    // Well after setting off and far from the target, it should be at full speed.
    if (i > 60 && Flat(p, target) > 2.f && Distance(p, last) < 0.8f * 3.f * tw.frameTime)
      ++slowFrames;
    last = p;
  }
  EXPECT_EQ(slowFrames, 0) << "the path does not restart as the target moves";
  EXPECT_LT(Flat(agent.entity().Position(), target), 0.5f);
}

TEST_F(NavAgentFixture, AgentsAvoidEachOther) {
  NavAgent& a = AddAgent(w, Vec3(-6.f, 0.f, 0.f), "a");
  // The two meet head-on; the 0.05 in z keeps the meeting from being exactly symmetrical.
  NavAgent& b = AddAgent(w, Vec3(6.f, 0.f, 0.05f), "b");
  for (NavAgent* n : {&a, &b}) n->speed = 2.f;
  ASSERT_TRUE(a.SetDestination(Vec3(6.f, 0.f, 0.f)));
  ASSERT_TRUE(b.SetDestination(Vec3(-6.f, 0.f, 0.f)));
  float closest = 1e9f;
  for (int i = 0; i < 60 * 10; ++i) {
    tw.RunFrame();
    closest = std::min(closest, Flat(a.entity().Position(), b.entity().Position()));
  }
  EXPECT_GT(closest, 0.5f) << "two radii of 0.3 apart, give or take";
  // Keeping apart is not enough: both must also arrive, so an agent that gave way by standing
  // still would fail.
  EXPECT_LT(Flat(a.entity().Position(), Vec3(6.f, 0.f, 0.f)), 0.2f);
  EXPECT_LT(Flat(b.entity().Position(), Vec3(-6.f, 0.f, 0.f)), 0.2f);
}

TEST_F(NavAgentFixture, InactiveOrDisabledItDoesNotMoveAndRejoinsWhereItsEntityIs) {
  enum class Off { Entity, Component };
  for (Off how : {Off::Entity, Off::Component}) {
    SCOPED_TRACE(static_cast<int>(how));
    NavAgent& agent = AddAgent(w, Vec3(-8.f, 0.f, 2.f));
    // The second agent keeps the crowd from being empty, so a count of 1 shows that just the
    // switched-off agent left.
    NavAgent& other = AddAgent(w, Vec3(-8.f, 0.f, -2.f), "other");
    const Vec3 goal(8.f, 0.f, 2.f);
    ASSERT_TRUE(agent.SetDestination(goal));
    tw.RunSeconds(1.0);
    if (how == Off::Entity) agent.entity().SetActive(false);
    else agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_EQ(Nav().CrowdSize(), 1) << "it left the crowd";
    const Vec3 held = agent.entity().Position();
    tw.RunSeconds(1.0);
    EXPECT_EQ(agent.entity().Position(), held);

    // Moved while off, it comes back where its entity now is.
    agent.entity().SetPosition(Vec3(0.f, 0.5f, -6.f));
    if (how == Off::Entity) agent.entity().SetActive(true);
    else agent.SetEnabled(true);
    // Rejoining happens within the call that turns it on: no frame runs before these checks. The
    // destination is kept as well and is not set again.
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_EQ(Nav().CrowdSize(), 2);
    EXPECT_NEAR(Flat(agent.entity().Position(), Vec3(0.f, 0.f, -6.f)), 0.f, 0.01f);
    EXPECT_NEAR(agent.entity().Position().y, 0.f, 0.1f);
    tw.RunSeconds(12.0);
    EXPECT_LT(Flat(agent.entity().Position(), goal), 0.1f) << "and goes on to its destination";
    // Both go before the next case, as its counts of 1 and 2 rely on an empty crowd.
    w.Destroy(agent.entity());
    w.Destroy(other.entity());
    tw.RunFrame();
    EXPECT_EQ(Nav().CrowdSize(), 0) << "destroyed agents leave the crowd";
  }
}

TEST_F(NavAgentFixture, MovedByHandItCarriesOnFromThere) {
  NavAgent& agent = AddAgent(w, Vec3(-8.f, 0.f, 0.f));
  agent.speed = 2.f;
  const Vec3 goal(8.f, 0.f, 0.f);
  ASSERT_TRUE(agent.SetDestination(goal));
  tw.RunSeconds(1.0);
  agent.entity().SetPosition(Vec3(0.f, 0.f, 8.f));
  // The crowd keeps its own idea of where the agent is, and this frame must take over the entity's
  // new place. At speed 2 one frame covers about 0.03 units, so the limit of 0.1 leaves no room
  // for being drawn back.
  tw.RunFrame();
  EXPECT_LT(Flat(agent.entity().Position(), Vec3(0.f, 0.f, 8.f)), 0.1f) << "not pulled back";
  tw.RunSeconds(8.0);
  EXPECT_LT(Flat(agent.entity().Position(), goal), 0.1f);

  // Unlike SetPosition, Warp acts at once and reports its result: it drops the agent from height 1
  // to the floor, and refuses a point with no mesh to stand on.
  ASSERT_TRUE(agent.Warp(Vec3(-3.f, 1.f, -3.f)));
  EXPECT_NEAR(Distance(agent.entity().Position(), Vec3(-3.f, 0.f, -3.f)), 0.f, 0.1f);
  EXPECT_FALSE(agent.Warp(Vec3(40.f, 0.f, 0.f)));
}

TEST_F(NavAgentFixture, ManyAgentsAllJoinTheCrowd) {
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 150; ++i) {
    // A grid of 15 columns and 10 rows, x from -9 to 7.8 and z from -9 to 1.8. The step of 1.2 is
    // twice the 0.6 that two radii need, so nobody starts in contact.
    NavAgent& a = AddAgent(w, Vec3(-9.f + (i % 15) * 1.2f, 0.5f, -9.f + (i / 15) * 1.2f));
    agents.push_back(&a);
  }
  EXPECT_EQ(Nav().CrowdSize(), 150);
  const Vec3 goal(0.f, 0.f, 9.f);
  float before = 0.f;
  for (NavAgent* a : agents) {
    EXPECT_TRUE(a->IsOnMesh());
    EXPECT_NEAR(a->entity().Position().y, 0.f, 0.1f);
    EXPECT_TRUE(a->SetDestination(goal));
    before += Flat(a->entity().Position(), goal);
  }
  tw.RunSeconds(3.0);
  float after = 0.f;
  for (NavAgent* a : agents) {
    ASSERT_TRUE(Finite(a->entity().Position()));
    after += Flat(a->entity().Position(), goal);
  }
  // The sum is checked because 150 agents cannot share one point and some may be pushed outwards.
  // It asks for 1.5 units gained on average, 225 in total.
  EXPECT_LT(after, before - 150 * 1.5f) << "the crowd as a whole closes in";
}

// A doorway lets the agent through only when it is wider than the agent's clearance.
TEST(NavAgentRooms, DoorwaysWiderThanTheAgentLetItThrough) {
  struct Case {
    float door;
    // With a radius of 0.3 the mesh loses 0.3 on each side of an opening: 1.2 leaves a passage of
    // 0.6, while 0.4 leaves none.
    bool through;
  } cases[] = {{1.2f, true}, {0.4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door);
    TestWorld tw;
    AddRooms(tw.world, 2, 6.f, c.door);
    ASSERT_TRUE(Build(tw.world));
    const Vec3 goal = RoomCenter(2, 6.f, 1, 0);
    NavAgent& agent = AddAgent(tw.world, RoomCenter(2, 6.f, 0, 0));
    agent.speed = 3.f;
    // The result is not checked, as the narrow door cuts off the goal; what counts is where the
    // agent ends up.
    agent.SetDestination(goal);
    tw.RunSeconds(8.0);
    EXPECT_EQ(Flat(agent.entity().Position(), goal) < 0.2f, c.through);
  }
}

// Across a 4 x 4 grid of rooms to a target that wanders in the far room; the game sets the
// destination every frame, which must not keep the path from ever being found.
TEST(NavAgentRooms, ChasesAWanderingTargetAcrossRooms) {
  TestWorld tw;
  AddRooms(tw.world, 4, 6.f, 1.4f);
  ASSERT_TRUE(Build(tw.world));
  NavAgent& agent = AddAgent(tw.world, RoomCenter(4, 6.f, 0, 0));
  agent.speed = 3.f;
  const Vec3 far = RoomCenter(4, 6.f, 3, 3);
  Vec3 target = far;
  for (int i = 0; i < 60 * 20; ++i) {
    const float t = i / 60.f;
    // The target moves 1.5 units a second, about 0.025 a frame. That is far more than the tiny
    // jitter tested above, so each call brings a truly new goal while the long path is still being
    // worked out or walked.
    target = far + Vec3(1.5f * std::cos(t), 0.f, 1.5f * std::sin(t));
    agent.SetDestination(target);
    tw.RunFrame();
  }
  EXPECT_LT(Flat(agent.entity().Position(), target), 1.f);
}
