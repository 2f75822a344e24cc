// Aim assist on the real physics: the barrel that follows the view ray, and the body and
// head pulled toward the nearest visible enemy inside a cone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/GameLayers.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "player/AutoAim.h"
#include "player/AutoAimFPS.h"

using namespace platform;
using game::Layer;

namespace {

constexpr LayerMask kEnemyMask = LayerMaskOf(Layer::Enemy);

// Degrees, accurate at small angles too.
float AngleBetween(Vec3 a, Vec3 b) { return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b))); }

// Distance of `point` from the line through `origin` along `direction`.
float OffLine(Vec3 origin, Vec3 direction, Vec3 point) {
  const Vec3 d = glm::normalize(direction);
  const Vec3 v = point - origin;
  return glm::length(v - d * glm::dot(v, d));
}

Entity& Box(World& w, const std::string& name, Vec3 at, float size = 1.f, Layer layer = Layer::Enemy) {
  Entity& e = w.CreateEntity(name);
  e.SetPosition(at);
  e.SetLayer(static_cast<int>(layer));
  e.Add<BoxCollider>(Vec3(size));
  return e;
}

// A camera at the origin looking along `look`, and a barrel beside it looking elsewhere.
struct BarrelRig {
  Entity* eye = nullptr;
  Entity* barrel = nullptr;
  game::AutoAim* aim = nullptr;
};

BarrelRig MakeBarrelRig(World& w, Quat look, float aimSpeed = 5.f) {
  BarrelRig r;
  r.eye = &w.CreateEntity("Eye");
  r.eye->SetRotation(look);
  auto& cam = r.eye->Add<Camera>();
  r.barrel = &w.CreateEntity("Barrel");
  r.barrel->SetPosition({0.3f, -0.25f, 0.4f});
  r.barrel->SetRotation(Euler(0.f, 90.f, 0.f));  // along +X
  r.aim = &w.CreateEntity("Aim").Add<game::AutoAim>();
  r.aim->gunBarrel = Ref<Entity>(*r.barrel);
  r.aim->fpsCamera = Ref<Camera>(cam);
  r.aim->enemyLayer = kEnemyMask;
  r.aim->aimSpeed = aimSpeed;
  return r;
}

}  // namespace

TEST(AutoAim, NothingUnderTheViewCentreSnapsTheBarrelToTheCameraInOneFrame) {
  struct Case {
    const char* name;
    bool enemyOffTheLine;   // an enemy in sight, but not under the centre
    bool wallOnTheLine;     // a collider under the centre, not on the enemy layers
    float aimSpeed;         // the snap does not blend, whatever the rate
  };
  for (const Case c : {Case{"empty scene", false, false, 5.f}, Case{"enemy beside the view line", true, false, 5.f},
                       Case{"wall under the centre", false, true, 5.f}, Case{"zero aim speed", false, false, 0.f}}) {
    SCOPED_TRACE(c.name);
    TestWorld tw;
    World& w = tw.world;
    const Quat look = Euler(10.f, 30.f, 0.f);
    BarrelRig r = MakeBarrelRig(w, look, c.aimSpeed);
    const Vec3 ahead = Forward(look);
    if (c.enemyOffTheLine) Box(w, "Zombie", ahead * 10.f + Right(look) * 3.f);
    if (c.wallOnTheLine) Box(w, "Wall", ahead * 8.f, 2.f, Layer::Default);
    tw.RunFrame();
    EXPECT_LT(AngleBetween(r.barrel->Forward(), ahead), 0.01f);
    EXPECT_LT(glm::length(r.barrel->Up() - Up(look)), 1e-4f) << "world up stays the up reference";
  }
}

TEST(AutoAim, HitBlendsTheDirectionVectorsByAimSpeedTimesFrameTime) {
  struct Case {
    float fps, aimSpeed;
  };
  // t = 1/12, 1/2, 0 (clamped from below), and 1 reached exactly or passed.
  for (const Case c : {Case{60.f, 5.f}, Case{10.f, 5.f}, Case{60.f, 0.f}, Case{5.f, 5.f}, Case{2.f, 5.f},
                       Case{60.f, 100.f}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, aim speed " << c.aimSpeed);
    TestWorld tw(1, c.fps);
    World& w = tw.world;
    BarrelRig r = MakeBarrelRig(w, kIdentity, c.aimSpeed);
    Box(w, "Zombie", {0.f, 0.f, 10.f});  // its near face at z = 9.5 under the centre
    const Vec3 hitPoint(0.f, 0.f, 9.5f);
    const float t = std::clamp(c.aimSpeed / c.fps, 0.f, 1.f);
    Vec3 f = r.barrel->Forward();
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      const Vec3 d = glm::normalize(hitPoint - r.barrel->Position());
      const Vec3 expected = glm::normalize(f + (d - f) * t);
      tw.RunFrame();
      EXPECT_LT(AngleBetween(r.barrel->Forward(), expected), 0.02f);
      f = r.barrel->Forward();
    }
    if (t >= 1.f) {
      EXPECT_LT(OffLine(r.barrel->Position(), r.barrel->Forward(), hitPoint), 1e-3f) << "points at the hit point";
    }
  }
}

TEST(AutoAim, BlendIsAlongTheStraightLineNotTheArc) {
  // A quarter turn at t = 1/4: the straight-line blend turns atan(1/3) = 18.43 degrees,
  // a blend of angles would turn 22.5.
  TestWorld tw(1, 20.f);
  World& w = tw.world;
  BarrelRig r = MakeBarrelRig(w, kIdentity, 5.f);
  r.barrel->SetPosition({0.f, 0.f, 0.f});
  Box(w, "Zombie", {0.f, 0.f, 20.f});
  const Vec3 before = r.barrel->Forward();
  tw.RunFrame();
  EXPECT_NEAR(AngleBetween(before, r.barrel->Forward()), glm::degrees(std::atan(1.f / 3.f)), 0.05f);
}

TEST(AutoAim, ViewRayHasNoLengthLimit) {
  for (const float distance : {3.f, 400.f, 6000.f}) {
    SCOPED_TRACE(distance);
    TestWorld tw(1, 5.f);  // t = 1: straight at the hit point
    World& w = tw.world;
    BarrelRig r = MakeBarrelRig(w, Euler(-5.f, 200.f, 0.f));
    const Vec3 along = Forward(r.eye->Rotation());
    // Far to the side, so that aiming at the hit point differs from the view's facing.
    r.barrel->SetPosition(Right(r.eye->Rotation()) * 20.f);
    Entity& zombie = w.CreateEntity("Zombie");
    zombie.SetPosition(along * distance);
    zombie.SetLayer(static_cast<int>(Layer::Enemy));
    zombie.Add<SphereCollider>(1.f);
    // Some level geometry nearby, so the world's extent says nothing about the distance.
    Box(w, "Floor", {0.f, -2.f, 0.f}, 4.f, Layer::Default);
    tw.RunFrame();
    const Vec3 nearSide = along * (distance - 1.f);
    const Vec3 toHit = nearSide - r.barrel->Position();
    ASSERT_GT(AngleBetween(toHit, along), 0.15f);
    EXPECT_LT(AngleBetween(r.barrel->Forward(), toHit), 0.01f);
  }
}

namespace {

// A body at the origin with its head 1.7 up; targets placed by yaw and pitch from the head.
struct Puller {
  TestWorld tw;
  World& w = tw.world;
  Entity& body;
  Entity& head;
  game::AutoAimFPS& pull;

  explicit Puller(float fps = 60.f)
      : tw(1, fps),
        body(w.CreateEntity("Body")),
        head(w.CreateEntity("Head", &body)),
        pull(w.CreateEntity("Aim Assist").Add<game::AutoAimFPS>()) {
    head.SetLocalPosition({0.f, 1.7f, 0.f});
    pull.playerBody = Ref<Entity>(body);
    pull.playerHead = Ref<Entity>(head);
    pull.enemyLayer = kEnemyMask;
  }
  // A point `distance` from the head, `yaw` degrees right and `pitch` degrees down of world +Z.
  Vec3 Toward(float yaw, float pitch, float distance) const {
    return head.Position() + Forward(Euler(pitch, yaw, 0.f)) * distance;
  }
  Entity& Enemy(const std::string& name, Vec3 at, float radius = 0.3f) {
    Entity& e = w.CreateEntity(name);
    e.SetPosition(at);
    e.SetLayer(static_cast<int>(Layer::Enemy));
    e.Add<SphereCollider>(radius);
    return e;
  }
  float BodyYaw() const {
    const float y = EulerAngles(body.Rotation()).y;
    return y > 180.f ? y - 360.f : y;
  }
  bool BodyUpright() const { return glm::length(body.Up() - kUp) < 1e-4f; }
  // The head's pitch from its local rotation, negative up.
  float HeadPitch() const {
    const float p = EulerAngles(head.LocalRotation()).x;
    return p > 180.f ? p - 360.f : p;
  }
};

}  // namespace

TEST(AutoAimFPS, TurnsTheBodyAndPitchesTheHeadByTheFraction) {
  struct Case {
    float fps;
    float yaw, pitch;  // of the target from the head; within the cone
    float t;
  };
  for (const Case c : {Case{10.f, 12.f, 0.f, 0.5f}, Case{10.f, -8.f, 9.f, 0.5f}, Case{60.f, 6.f, -10.f, 1.f / 12.f},
                       Case{5.f, 10.f, 10.f, 1.f}, Case{2.f, -11.f, -7.f, 1.f}}) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch << " at " << c.fps << " fps");
    Puller s(c.fps);
    s.Enemy("Zombie", s.Toward(c.yaw, c.pitch, 3.f));
    s.tw.RunFrame();
    EXPECT_NEAR(s.BodyYaw(), c.yaw * c.t, 0.05f);
    EXPECT_TRUE(s.BodyUpright()) << "yaw only: no pitch or roll on the body";
    EXPECT_NEAR(s.pull.xRotation, c.pitch * c.t, 0.05f);
    EXPECT_NEAR(s.HeadPitch(), s.pull.xRotation, 0.01f);
    EXPECT_NEAR(EulerAngles(s.head.LocalRotation()).y, 0.f, 0.01f);
    if (c.t >= 1.f) {
      const Vec3 target = s.Toward(c.yaw, c.pitch, 3.f);
      EXPECT_LT(AngleBetween(s.head.Forward(), target - s.head.Position()), 0.05f) << "the head looks at it";
    }
  }
}

TEST(AutoAimFPS, PitchTakesTheShortWayRound) {
  // 10 degrees up reads as a pitch of 350: the head moves up to -10, never down through 180.
  for (const float fps : {10.f, 5.f}) {
    SCOPED_TRACE(fps);
    Puller s(fps);
    s.Enemy("Zombie", s.Toward(0.f, -10.f, 3.f));
    s.tw.RunFrame();
    const float t = std::min(5.f / fps, 1.f);
    EXPECT_NEAR(s.pull.xRotation, -10.f * t, 0.05f);
    EXPECT_NEAR(s.HeadPitch(), -10.f * t, 0.05f);
  }
}

TEST(AutoAimFPS, PitchNeverPassesTheVerticalLimit) {
  struct Case {
    float pitch;  // of the target, 15 degrees from level: inside the cone
    float limit;
  };
  for (const Case c : {Case{-15.f, 5.f}, Case{15.f, 5.f}, Case{-15.f, 12.f}, Case{15.f, 0.f}}) {
    SCOPED_TRACE(testing::Message() << "target pitch " << c.pitch << ", limit " << c.limit);
    Puller s(5.f);
    s.pull.maxVerticalAngle = c.limit;
    s.Enemy("Zombie", s.Toward(0.f, c.pitch, 3.f));
    for (int frame = 0; frame < 6; ++frame) {
      s.tw.RunFrame();
      EXPECT_LE(std::fabs(s.pull.xRotation), c.limit + 1e-4f);
    }
    EXPECT_NEAR(s.pull.xRotation, std::copysign(c.limit, c.pitch), 1e-4f);
    EXPECT_NEAR(s.HeadPitch(), s.pull.xRotation, 0.01f);
  }
}

TEST(AutoAimFPS, OnlyTheNearestVisibleCandidateCountsAndOnlyInsideTheCone) {
  struct Case {
    const char* name;
    float nearYaw;   // the nearer enemy, 2.5 away
    float farYaw;    // the farther one, 4 away
    bool expectAim;  // and then at the aimed yaw
    float aimedYaw;
  };
  // cos 15 = 0.966 and cos 21 = 0.934 sit either side of the 0.95 threshold.
  for (const Case c : {Case{"nearest inside the cone", 8.f, -5.f, true, 8.f},
                       Case{"nearest outside, farther inside", 21.f, 5.f, false, 0.f},
                       Case{"nearest outside, nothing else", -40.f, 179.f, false, 0.f},
                       Case{"nearest behind, farther ahead", 180.f, 3.f, false, 0.f},
                       Case{"just inside the edge", 15.f, 40.f, true, 15.f}}) {
    SCOPED_TRACE(c.name);
    Puller s(5.f);
    const Quat bodyBefore = s.body.Rotation();
    s.head.SetLocalRotation(Euler(0.f, 0.f, 0.f));
    s.Enemy("Far", s.Toward(c.farYaw, 0.f, 4.f));
    s.Enemy("Near", s.Toward(c.nearYaw, 0.f, 2.5f));
    s.tw.RunFrame();
    if (c.expectAim) {
      EXPECT_NEAR(s.BodyYaw(), c.aimedYaw, 0.05f);
    } else {
      EXPECT_LT(Angle(s.body.Rotation(), bodyBefore), 1e-3f);
      EXPECT_FLOAT_EQ(s.pull.xRotation, 0.f);
    }
  }
}

TEST(AutoAimFPS, FramesWithoutATargetLeaveBodyAndHeadAsTheyAre) {
  Puller s(5.f);
  s.body.SetRotation(Euler(0.f, 33.f, 0.f));
  s.head.SetLocalRotation(Euler(12.f, 0.f, 0.f));  // a pitch the assist did not set
  s.pull.aimAssistRange = 5.f;
  s.Enemy("Out of range", s.Toward(33.f, 0.f, 7.f));
  s.tw.RunFrames(3);
  EXPECT_NEAR(s.BodyYaw(), 33.f, 1e-3f);
  EXPECT_NEAR(s.HeadPitch(), 12.f, 1e-3f);
  // Once a target comes into range, the pitch blends from level, not from the head's 12.
  s.Enemy("In range", s.Toward(33.f + 4.f, 0.f, 3.f));
  s.tw.RunFrame();
  EXPECT_NEAR(s.pull.xRotation, 0.f, 0.05f);
  EXPECT_NEAR(s.HeadPitch(), 0.f, 0.05f) << "the head's local rotation is replaced";
}

TEST(AutoAimFPS, VisibilityRaySkipsBlockedCandidatesForTheNextNearest) {
  struct Case {
    const char* name;
    bool blockerIsDetector;  // on the ignore-rays layer, as the enemies' detector spheres are
    bool nearIsPartOfABody;  // the near one's collider belongs to a parent's rigid body
    float expectedYaw;       // the near one sits at 6, the far one at -6
  };
  for (const Case c : {Case{"clear line", true, false, 6.f}, Case{"wall in the way", false, false, -6.f},
                       Case{"body part of another object", true, true, -6.f}}) {
    SCOPED_TRACE(c.name);
    Puller s(5.f);
    const Vec3 nearAt = s.Toward(6.f, 0.f, 3.f);
    s.Enemy("Far", s.Toward(-6.f, 0.f, 4.5f));
    Entity& nearOne = s.Enemy("Near", nearAt);
    if (c.nearIsPartOfABody) {
      Entity& root = s.w.CreateEntity("Enemy Root");
      root.SetPosition(nearAt + Vec3(0.f, -1.f, 0.f));
      root.Add<RigidBody>().SetKinematic(true);
      nearOne.SetParent(&root);
    }
    // Half way to the near one: a detector-like trigger sphere or a wall.
    Entity& blocker = s.w.CreateEntity("Blocker");
    blocker.SetPosition(glm::mix(s.head.Position(), nearAt, 0.5f));
    if (c.blockerIsDetector) {
      blocker.SetLayer(kIgnoreRaysLayer);
      blocker.Add<SphereCollider>(0.4f).SetTrigger(true);
    } else {
      blocker.Add<BoxCollider>(Vec3(0.3f, 2.f, 0.3f));
    }
    s.tw.RunFrame();
    EXPECT_NEAR(s.BodyYaw(), c.expectedYaw, 0.05f);
  }
}

TEST(AutoAimFPS, EqualDistancesKeepTheOverlapOrder) {
  // Two enemies at the same distance: the first made is tried first. When it lies outside
  // the cone there is no target, even though the other lies inside.
  for (const bool insideFirst : {true, false}) {
    SCOPED_TRACE(insideFirst);
    Puller s(5.f);
    const Vec3 inside = s.Toward(10.f, 0.f, 3.f);
    const Vec3 outside = s.Toward(-60.f, 0.f, 3.f);
    s.Enemy("First", insideFirst ? inside : outside);
    s.Enemy("Second", insideFirst ? outside : inside);
    s.tw.RunFrame();
    EXPECT_NEAR(s.BodyYaw(), insideFirst ? 10.f : 0.f, 0.05f);
  }
}

TEST(AimAssistDefaults, FieldsStartAsDocumented) {
  const game::AutoAim aim;
  EXPECT_FLOAT_EQ(aim.aimSpeed, 5.f);
  const game::AutoAimFPS pull;
  EXPECT_FLOAT_EQ(pull.aimAssistRange, 5.f);
  EXPECT_FLOAT_EQ(pull.aimSpeed, 5.f);
  EXPECT_FLOAT_EQ(pull.maxVerticalAngle, 80.f);
  EXPECT_FLOAT_EQ(pull.aimThreshold, 0.95f);
  EXPECT_FLOAT_EQ(pull.xRotation, 0.f);
}
