// The gib spawner and its parts on real Bullet: what one burst makes, the order of its
// draws, the push a hit gives, and the bad data scenes may hand them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/GibParts.h"
#include "content/LayerMatrix.h"
#include "enemies/ZombiePart.h"
#include "enemies/ZombieParts.h"
#include "level/GameLayers.h"
#include "tests/enemies/EnemyScene.h"

using namespace enemytest;
using game::ZombiePart;
using game::ZombieParts;

namespace {

constexpr uint32_t kSeed = 7;
constexpr float kFps = 50.f;  // one physics step a frame

// A fixture part: a small weightless-by-gravity ball, so a step's velocity is the burst's
// push alone. `record` gets, at each build, the draw the world would make next.
struct FixturePart {
  std::string name;
  Vec3 bodyOffset;        // where the first body sits, from the root
  bool bodyOnRoot = false;
  bool extraChildBody = false;  // a second body below the first
  float mass = 1.f;
};

Template PartTemplate(const FixturePart& part, std::vector<float>* nextDraws) {
  return Template(part.name, [part, nextDraws](Entity& root) {
    World& w = root.world();
    Random peek = w.Rand();
    nextDraws->push_back(peek.Float(0.f, 2.f));
    Entity* body = &root;
    if (!part.bodyOnRoot) {
      Entity& holder = w.CreateEntity(part.name + " Holder", &root);  // no body here
      body = &w.CreateEntity(part.name + " Part", &holder);
      body->SetLocalPosition(part.bodyOffset);
    }
    body->Add<SphereCollider>(0.1f);
    auto& rb = body->Add<RigidBody>();
    rb.SetMass(part.mass);
    rb.SetUseGravity(false);
    if (part.extraChildBody) {
      Entity& below = w.CreateEntity(part.name + " Below", body);
      below.SetLocalPosition({0.f, 0.f, 2.f});
      below.Add<SphereCollider>(0.1f);
      below.Add<RigidBody>().SetUseGravity(false);
    }
  });
}

// A template with no rigid body anywhere.
Template BodilessTemplate(std::vector<float>* nextDraws) {
  return Template("Bodiless", [nextDraws](Entity& root) {
    Random peek = root.world().Rand();
    nextDraws->push_back(peek.Float(0.f, 2.f));
    root.world().CreateEntity("Bodiless Child", &root).Add<BoxCollider>(Vec3(0.2f));
  });
}

// The velocity one physics step of the burst gives a body at `at`, in force mode.
Vec3 BurstVelocity(Vec3 spawner, Vec3 at, float draw, float mass, float step) {
  const Vec3 centre = spawner + Vec3(0.f, 1.f, 0.f);
  const float distance = Distance(at, centre);
  if (distance >= 5.f) return Vec3(0.f);
  const Vec3 dir = (at - centre) / distance;
  return dir * (draw * 100.f * (1.f - distance / 5.f) * step / mass);
}

void ExpectNear(Vec3 got, Vec3 want, float tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

struct GibScene {
  TestWorld tw{kSeed, kFps};
  World& w = tw.world;
  Entity* holder = nullptr;
  ZombieParts* spawner = nullptr;
  std::vector<float> nextDraws;  // as seen by each template build

  // The spawner sits under a turned parent, to show copies take its world pose and no parent.
  GibScene() {
    holder = &w.CreateEntity("Spawner Holder");
    holder->SetPosition({2.f, 0.f, -1.f});
    holder->SetRotation(AngleAxis(90.f, kUp));
    Entity& e = w.CreateEntity("Gib Spawner", holder);
    e.SetLocalPosition({1.f, 0.f, 0.f});
    spawner = &e.Add<ZombieParts>();
  }
  Vec3 SpawnerPosition() const { return spawner->entity().Position(); }
  size_t EntityCount() const { return w.Entities().size(); }
  // Runs frames until exactly one more physics step has been taken.
  void OneStep() {
    const double before = w.Time().fixedTime;
    while (w.Time().fixedTime <= before) tw.RunFrame();
    ASSERT_NEAR(w.Time().fixedTime - before, w.Time().fixedDeltaTime, 1e-6);
  }
};

Entity* FindRootCopy(World& w, const std::string& name) {
  for (const auto& e : w.Entities())
    if (e->Name() == name && !e->Parent()) return e.get();
  return nullptr;
}

}  // namespace

TEST(GibParts, OneBurstCopiesEveryTemplateOnceAtTheSpawnerAndPushesEachAfterItsCopyExists) {
  GibScene s;
  const std::vector<FixturePart> fixtureParts = {
      {"Up", {0.f, 2.f, 0.f}},
      {"Rooted", {}, true, true, 2.f},  // body on the root, and one more below it
      {"Side", {1.5f, 1.f, 0.f}, false, false, 0.5f},
  };
  for (const FixturePart& p : fixtureParts) s.spawner->Parts.push_back(PartTemplate(p, &s.nextDraws));
  s.tw.RunFrame();
  Random replay = s.w.Rand();
  const size_t before = s.EntityCount();

  // The way scene data reaches it: by name.
  ASSERT_TRUE(s.spawner->CallExposed("SpawnParts"));
  EXPECT_TRUE(s.spawner->IsGibbed());

  // Each build saw the draw still to come: part i's draw is made after its copy exists and
  // before the next copy.
  std::vector<float> draws;
  for (size_t i = 0; i < fixtureParts.size(); ++i) draws.push_back(replay.Float(0.f, 2.f));
  EXPECT_EQ(s.nextDraws, draws);

  const Vec3 at = s.SpawnerPosition();
  const Quat rotation = s.spawner->entity().Rotation();
  std::vector<RigidBody*> bodies;
  for (const FixturePart& p : fixtureParts) {
    SCOPED_TRACE(p.name);
    Entity* copy = FindRootCopy(s.w, p.name);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), nullptr);
    ExpectNear(copy->Position(), at, 1e-5f);
    EXPECT_LT(Angle(copy->Rotation(), rotation), 1e-2f);
    Entity& bodyEntity = p.bodyOnRoot ? *copy : *copy->FindDescendant(p.name + " Part");
    auto parts = copy->GetAllInChildren<ZombiePart>();
    ASSERT_EQ(parts.size(), 1u) << "one part, on the first body";
    EXPECT_EQ(&parts[0]->entity(), &bodyEntity);
    auto* rb = bodyEntity.Get<RigidBody>();
    EXPECT_EQ(rb->GetCollisionDetection(), CollisionDetection::ContinuousDynamic);
    bodies.push_back(rb);
  }
  EXPECT_EQ(s.EntityCount(), before + 3 + 2 + 3);  // roots, holders, parts, the extra body

  // One step of force (not an impulse, which would be 50 times as much).
  std::vector<Vec3> startAt;
  for (RigidBody* rb : bodies) startAt.push_back(rb->entity().Position());
  s.OneStep();
  const float h = s.w.Time().fixedDeltaTime;
  for (size_t i = 0; i < fixtureParts.size(); ++i) {
    SCOPED_TRACE(fixtureParts[i].name);
    const Vec3 want = BurstVelocity(at, startAt[i], draws[i], fixtureParts[i].mass, h);
    EXPECT_GT(glm::length(want), 0.1f);
    ExpectNear(bodies[i]->Velocity(), want, 1e-3f);
  }
  // The second body of the rooted part got nothing.
  Entity* below = FindRootCopy(s.w, "Rooted")->FindChild("Rooted Below");
  ASSERT_NE(below, nullptr);
  ExpectNear(below->Get<RigidBody>()->Velocity(), Vec3(0.f), 1e-6f);
  EXPECT_EQ(below->Get<ZombiePart>(), nullptr);

  // The copies outlive the spawner.
  s.w.Destroy(*s.holder);
  s.tw.RunFrames(2);
  for (const FixturePart& p : fixtureParts) EXPECT_NE(FindRootCopy(s.w, p.name), nullptr) << p.name;
}

TEST(GibParts, ASecondCallAndAnEmptyListSpawnNothingAndDrawNothing) {
  struct Case {
    const char* name;
    bool fillFirst;
  };
  for (const Case c : {Case{"second call", true}, Case{"empty list", false}}) {
    SCOPED_TRACE(c.name);
    GibScene s;
    if (c.fillFirst) s.spawner->Parts.push_back(PartTemplate({"Up", {0.f, 2.f, 0.f}}, &s.nextDraws));
    s.spawner->SpawnParts();
    EXPECT_TRUE(s.spawner->IsGibbed());
    EXPECT_EQ(s.nextDraws.size(), c.fillFirst ? 1u : 0u);

    // Gibbed for ever: a list filled in later is not spawned either.
    s.spawner->Parts.push_back(PartTemplate({"Late", {0.f, 2.f, 0.f}}, &s.nextDraws));
    const size_t before = s.EntityCount();
    Random untouched = s.w.Rand();
    s.spawner->SpawnParts();
    s.spawner->CallExposed("SpawnParts");
    EXPECT_EQ(s.EntityCount(), before);
    EXPECT_EQ(s.nextDraws.size(), c.fillFirst ? 1u : 0u);
    EXPECT_EQ(s.w.Rand().Float(0.f, 1.f), untouched.Float(0.f, 1.f));
    EXPECT_EQ(FindRootCopy(s.w, "Late"), nullptr);
  }
}

TEST(GibParts, ABodilessTemplateIsCopiedUnpushedAndAnEmptySlotIsPassedOver) {
  GibScene s;
  s.spawner->Parts = {BodilessTemplate(&s.nextDraws), Template(),
                      PartTemplate({"Up", {0.f, 2.f, 0.f}}, &s.nextDraws)};
  Random replay = s.w.Rand();
  s.spawner->SpawnParts();
  EXPECT_TRUE(s.spawner->IsGibbed());

  Entity* bodiless = FindRootCopy(s.w, "Bodiless");
  ASSERT_NE(bodiless, nullptr);
  EXPECT_TRUE(bodiless->GetAllInChildren<ZombiePart>().empty());
  // The bodiless copy still takes its draw; the empty slot takes none.
  const float first = replay.Float(0.f, 2.f);
  const float second = replay.Float(0.f, 2.f);
  EXPECT_EQ(s.nextDraws, (std::vector<float>{first, second}));
  Entity* up = FindRootCopy(s.w, "Up");
  ASSERT_NE(up, nullptr);
  RigidBody* rb = up->GetInChildren<RigidBody>();
  const Vec3 startAt = rb->entity().Position();
  s.OneStep();
  ExpectNear(rb->Velocity(), BurstVelocity(s.SpawnerPosition(), startAt, second, 1.f, s.w.Time().fixedDeltaTime),
             1e-3f);
  ExpectNear(bodiless->Position(), s.SpawnerPosition(), 1e-5f);
}

namespace {

// A loose ball with a ZombiePart, gravity off, so its velocity is the sum of its pushes.
RigidBody& AddPart(World& w, Vec3 at, float mass = 1.f) {
  Entity& e = w.CreateEntity("Gib");
  e.SetLayer(LayerIndex(game::Layer::Enemy));
  e.SetPosition(at);
  e.Add<SphereCollider>(0.1f);
  auto& rb = e.Add<RigidBody>();
  rb.SetMass(mass);
  rb.SetUseGravity(false);
  e.Add<ZombiePart>();
  return rb;
}

}  // namespace

TEST(GibParts, EachHitPushesThePartAwayFromThePlayerBy10) {
  struct Case {
    const char* name;
    Vec3 part;
    Vec3 player;
    int hits;
    float mass;
    Vec3 velocity;
  };
  const Case cases[] = {
      {"straight above, 3 away", {0.f, 3.f, 0.f}, {0.f, 0.f, 0.f}, 1, 1.f, {0.f, 10.f, 0.f}},
      {"straight above, 30 away", {0.f, 30.f, 0.f}, {0.f, 0.f, 0.f}, 1, 1.f, {0.f, 10.f, 0.f}},
      {"ten pellets in one frame", {0.f, 3.f, 0.f}, {0.f, 0.f, 0.f}, 10, 1.f, {0.f, 100.f, 0.f}},
      {"slanted, all three axes", {3.f, 1.f, 4.f}, {0.f, 1.f, 0.f}, 1, 1.f, {6.f, 0.f, 8.f}},
      {"below the player", {1.f, -1.f, 1.f}, {1.f, 1.f, 1.f}, 1, 1.f, {0.f, -10.f, 0.f}},
      {"an impulse, so a heavier part moves less", {0.f, 3.f, 0.f}, {0.f, 0.f, 0.f}, 1, 4.f, {0.f, 2.5f, 0.f}},
      {"within 0.00001 of the player", {0.000005f, 1.f, 0.f}, {0.f, 1.f, 0.f}, 3, 1.f, {0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld tw(kSeed, kFps);
    World& w = tw.world;
    AddPlayer(w, c.player);
    RigidBody& rb = AddPart(w, c.part, c.mass);
    tw.RunFrame();
    for (int i = 0; i < c.hits; ++i) rb.entity().Get<ZombiePart>()->TakeDamage();
    tw.RunFrame();
    ExpectNear(rb.Velocity(), c.velocity, 1e-3f);
  }
}

TEST(GibParts, ThePushIsFromWhereThePlayerIsAtTheHit) {
  TestWorld tw(kSeed, kFps);
  World& w = tw.world;
  RecordingPlayer& player = AddPlayer(w, {0.f, 0.f, 0.f});
  RigidBody& rb = AddPart(w, {0.f, 1.f, 0.f});
  tw.RunFrame();
  player.entity().SetPosition({0.f, 1.f, 5.f});  // now in front of the part
  rb.entity().Get<ZombiePart>()->TakeDamage();
  tw.RunFrame();
  ExpectNear(rb.Velocity(), {0.f, 0.f, -10.f}, 1e-3f);
}

TEST(GibParts, APartWithoutPlayerOrBodyIsLeftAloneAndFindsALatePlayer) {
  TestWorld tw(kSeed, kFps);
  World& w = tw.world;
  RigidBody& early = AddPart(w, {0.f, 2.f, 0.f});  // before any player exists
  Entity& bare = w.CreateEntity("Bare Gib");       // no body at all
  bare.Add<ZombiePart>();
  tw.RunFrame();
  early.entity().Get<ZombiePart>()->TakeDamage();
  bare.Get<ZombiePart>()->TakeDamage();
  tw.RunFrame();
  ExpectNear(early.Velocity(), Vec3(0.f), 1e-6f);

  // A player that arrives later is looked for again at the hit.
  AddPlayer(w, {0.f, 0.f, 0.f});
  early.entity().Get<ZombiePart>()->TakeDamage();
  bare.Get<ZombiePart>()->TakeDamage();
  tw.RunFrame();
  ExpectNear(early.Velocity(), {0.f, 10.f, 0.f}, 1e-3f);

  // And one that has gone leaves the part where it is.
  w.Destroy(w.FindFirst<game::FPS_Player_Controller>()->entity());
  tw.RunFrame();
  early.SetVelocity(Vec3(0.f));
  early.entity().Get<ZombiePart>()->TakeDamage();
  tw.RunFrame();
  ExpectNear(early.Velocity(), Vec3(0.f), 1e-6f);
}

TEST(GibParts, TheZombiesGibsBurstOnTheEnemyLayerAndComeToRestOnTheFloor) {
  TestWorld tw(kSeed, kFps);
  World& w = tw.world;
  content::SetGameLayerMatrix(w);
  AddFloor(w, 200.f);  // an arm can fly 20 before it lands
  AddPlayer(w, {0.f, 0.f, -3.f});
  Entity& e = w.CreateEntity("Gib Spawner");
  auto& spawner = e.Add<ZombieParts>();
  spawner.Parts = content::ZombieGibTemplates();
  ASSERT_EQ(spawner.Parts.size(), 6u);
  tw.RunFrame();
  spawner.SpawnParts();

  auto parts = w.FindAll<ZombiePart>();
  ASSERT_EQ(parts.size(), 6u);
  std::vector<std::string> names;
  for (ZombiePart* p : parts) {
    Entity& g = p->entity();
    names.push_back(g.Name());
    EXPECT_EQ(g.Layer(), LayerIndex(game::Layer::Enemy)) << g.Name();
    EXPECT_NE(g.Get<Collider>(), nullptr) << g.Name() << ": weapons look on the body's own object";
    EXPECT_NE(g.Get<MeshRenderer>(), nullptr) << g.Name();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Head", "Torso", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}));

  tw.RunSeconds(0.3);
  float highest = 0.f;
  for (ZombiePart* p : parts) highest = std::max(highest, p->entity().Position().y);
  EXPECT_GT(highest, 1.7f) << "something was thrown up";

  tw.RunSeconds(6.0);
  for (ZombiePart* p : parts) {
    const Entity& g = p->entity();
    SCOPED_TRACE(g.Name());
    EXPECT_GT(g.Position().y, 0.f) << "on the floor, not through it";
    EXPECT_LT(g.Position().y, 0.75f) << "lying down, or on another part";
    EXPECT_LT(glm::length(g.Get<RigidBody>()->Velocity()), 0.3f);
  }
}
