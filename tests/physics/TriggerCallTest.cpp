/*
 * Checks that a collider with the right tag entering a trigger zone calls a named method on
 * another component. The scene wires a zone to a Bell, Mover makes a kinematic ball, and
 * PassThrough takes it in and out with frames run at both places. The outcome is read from the
 * bell's count or from the lines logged for TriggerCall.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/TriggerCall.h"
#include "tests/physics/PhysicsFixture.h"

using namespace platform;
using namespace physfix;

namespace {

// Counts the calls of its exposed "Ring".
class Bell : public Component {
 public:
  int rings = 0;
  Bell() {
    // TriggerCall is given this method as a string, so the name here must match the one the scene
    // sets.
    Expose("Ring", [this] { ++rings; });
  }
};

// A plain struct and not a test fixture, so the broken-wiring test can build a fresh scene for
// each case.
struct TriggerCallScene {
  TestWorld tw;
  World& w = tw.world;
  // Dangles once a case destroys the bell's entity; after that, check the log and not this
  // pointer.
  Bell* bell = nullptr;
  TriggerCall* call = nullptr;

  TriggerCallScene() {
    bell = &w.CreateEntity("Bell").Add<Bell>();
    Entity& zone = Box(w, "Zone", Vec3(0.f), Vec3(2.f));
    zone.Get<Collider>()->SetTrigger(true);
    call = &zone.Add<TriggerCall>();
    call->tag = "Player";
    call->target = Ref<Component>(bell);
    call->method = "Ring";
  }
  Entity& Mover(const std::string& tag, Vec3 pos) {
    Entity& e = Sphere(w, "Mover", pos, 0.25f);
    e.SetTag(tag);
    e.Add<RigidBody>().SetKinematic(true);
    return e;
  }
  // In, a while inside, out, a while outside.
  void PassThrough(Entity& e) {
    // The ball is placed, not swept, so frames must run at both places for the entry and the exit
    // to be noticed. At x = -4 it is well clear of the zone, which ends at -1.
    e.SetPosition(Vec3(0.f));
    tw.RunFrames(5);
    e.SetPosition(Vec3(-4.f, 0.f, 0.f));
    tw.RunFrames(3);
  }
};

TEST(TriggerCall, EachEntryOfATaggedColliderCallsTheTargetOnce) {
  TriggerCallScene s;
  auto& tw = s.tw;
  auto* bell = s.bell;
  Entity& player = s.Mover("Player", Vec3(-4.f, 0.f, 0.f));
  tw.RunFrames(3);
  EXPECT_EQ(bell->rings, 0);
  s.PassThrough(player);
  EXPECT_EQ(bell->rings, 1);
  s.PassThrough(player);
  EXPECT_EQ(bell->rings, 2);
}

TEST(TriggerCall, OtherTagsDoNotCall) {
  TriggerCallScene s;
  Entity& crate = s.Mover("Untagged", Vec3(-4.f, 0.f, 0.f));
  s.PassThrough(crate);
  EXPECT_EQ(s.bell->rings, 0);
  // A tag that does not match is an ordinary event and leaves nothing in the log.
  EXPECT_TRUE(s.tw.LinesWith("TriggerCall").empty());
}

TEST(TriggerCall, ABrokenWiringIsLoggedOnceAndNeverCrashes) {
  struct Case {
    const char* name;
    std::function<void(TriggerCallScene&)> breakIt;
  };
  const Case cases[] = {
      {"unknown method", [](TriggerCallScene& s) { s.call->method = "Toll"; }},
      {"no target", [](TriggerCallScene& s) { s.call->target = nullptr; }},
      {"target destroyed", [](TriggerCallScene& s) { s.w.Destroy(s.bell->entity()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriggerCallScene s;
    c.breakIt(s);
    s.tw.RunFrame();
    Entity& player = s.Mover("Player", Vec3(-4.f, 0.f, 0.f));
    s.PassThrough(player);
    s.PassThrough(player);
    // Two passes make two entries, yet one line is expected, so the second failure has to stay
    // silent.
    EXPECT_EQ(s.tw.LinesWith("TriggerCall").size(), 1u);
  }
}

}  // namespace
