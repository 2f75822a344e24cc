#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/TestWorld.h"

using namespace platform;
using probe::Only;
using probe::Probe;
using probe::Trace;

TEST(FrameOrder, StartsRunInOrderThenCreationBeforeAnyFrameStep) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& e = tw.world.CreateEntity("e");
  e.Add<Probe<221>>(t, "player");
  e.Add<Probe<0>>(t, "a");
  e.Add<Probe<201>>(t, "manager");
  e.Add<Probe<0>>(t, "b");
  e.Add<Probe<-5>>(t, "early");
  t.clear();
  tw.RunFrame();
  const Trace starts = Only(t, ":start");
  EXPECT_EQ(starts, (Trace{"early:start", "a:start", "b:start", "manager:start", "player:start"}));
  // Every start before the first frame step.
  auto lastStart = std::find(t.begin(), t.end(), "player:start");
  auto firstFrame = std::find_if(t.begin(), t.end(), [](auto& s) { return s.ends_with(":frame"); });
  EXPECT_LT(lastStart - t.begin(), firstFrame - t.begin());
  EXPECT_EQ(Only(t, ":frame"), (Trace{"early:frame", "a:frame", "b:frame", "manager:frame", "player:frame"}));
}

TEST(FrameOrder, PhysicsStepsComeBeforeFrameSteps) {
  Trace t;
  TestWorld tw(1, 50.f);  // one 0.02 s physics step per frame
  tw.world.CreateEntity().Add<Probe<10>>(t, "p").tracePhysics = true;
  tw.RunFrame();
  t.clear();
  tw.RunFrame();
  EXPECT_EQ(t, (Trace{"p:physics", "p:frame"}));
  // A 0.1 s frame runs five physics steps before its frame step.
  t.clear();
  tw.world.Frame(0.1f);
  EXPECT_EQ(t, (Trace{"p:physics", "p:physics", "p:physics", "p:physics", "p:physics", "p:frame"}));
}

namespace {
// Adds a probe to its entity during its frame step.
class Spawner : public Component {
 public:
  explicit Spawner(Trace& t) : trace(t) {}
  void OnFrame() override {
    if (done) return;
    done = true;
    entity().Add<Probe<-100>>(trace, "late");
    trace.push_back("spawned");
  }
  Trace& trace;
  bool done = false;
};
}  // namespace

TEST(FrameOrder, ComponentCreatedDuringFrameStartsNextFrameBeforeItsFirstStep) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& e = tw.world.CreateEntity();
  e.Add<Spawner>(t);
  e.Add<Probe<50>>(t, "other");
  tw.RunFrame();
  // Created at once, but no start and no frame step in the frame of its creation, even
  // though its order (-100) comes before the frame steps still to run.
  EXPECT_EQ(t, (Trace{"other:create", "other:enable", "other:start", "late:create", "late:enable", "spawned",
                      "other:frame"}));
  t.clear();
  tw.RunFrame();
  EXPECT_EQ(t, (Trace{"late:start", "late:frame", "other:frame"}));
}

TEST(FrameOrder, DestroyedEntityGoesAtEndOfFrameWithChildren) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& parent = tw.world.CreateEntity("parent");
  auto& child = tw.world.CreateEntity("child", &parent);
  auto& grandchild = tw.world.CreateEntity("grandchild", &child);
  parent.Add<Probe<0>>(t, "parent");
  grandchild.Add<Probe<0>>(t, "grandchild");
  Ref<Entity> refChild(child), refGrand(grandchild);
  tw.RunFrame();
  tw.world.Destroy(parent);
  // Still there until the end of the frame.
  EXPECT_TRUE(refChild);
  t.clear();
  tw.RunFrame();
  EXPECT_EQ(Only(t, ":frame").size(), 2u);  // they ran in the frame of their destruction
  EXPECT_EQ(Only(t, ":destroy").size(), 2u);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refGrand);
  EXPECT_EQ(tw.world.FindByName("grandchild"), nullptr);
  EXPECT_TRUE(tw.world.Entities().empty());
}

TEST(FrameOrder, DestroyedComponentAloneLeavesItsEntity) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& e = tw.world.CreateEntity("e");
  auto& a = e.Add<Probe<0>>(t, "a");
  e.Add<Probe<0>>(t, "b");
  tw.RunFrame();
  Ref<Component> ra(a);
  tw.world.Destroy(a);
  tw.RunFrame();
  EXPECT_FALSE(ra);
  ASSERT_EQ(e.Components().size(), 1u);
  t.clear();
  tw.RunFrame();
  EXPECT_EQ(t, (Trace{"b:frame"}));
}

TEST(FrameOrder, CreationStepsOfASpawnRunAfterTheTreeIsBuiltInOrder) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  int seenField = -1;
  struct Reads : Component {
    int field = 0;
    int* out = nullptr;
    void OnCreate() override { *out = field; }
  };
  Template tmpl("thing", [&](Entity& root) {
    root.Add<Probe<210>>(t, "enemy");
    tw.world.CreateEntity("child", &root).Add<Probe<0>>(t, "child");
    auto& r = root.Add<Reads>();
    r.out = &seenField;
    r.field = 42;  // set after Add, as a template would
  });
  Entity& spawned = tw.world.Spawn(tmpl, Vec3(1, 2, 3), Euler(0, 90, 0));
  EXPECT_EQ(Only(t, ":create"), (Trace{"child:create", "enemy:create"}));
  EXPECT_EQ(seenField, 42);
  EXPECT_NEAR(spawned.Position().y, 2.f, 1e-5f);
  EXPECT_NEAR(spawned.Forward().x, 1.f, 1e-5f);
}

TEST(FrameOrder, InactiveEntitiesAreSkippedAndResume) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& e = tw.world.CreateEntity("hidden");
  auto& p = e.Add<Probe<0>>(t, "p");
  tw.RunFrame();
  e.SetActive(false);
  EXPECT_EQ(tw.world.FindFirst<Probe<0>>(), nullptr);
  EXPECT_TRUE(tw.world.FindAll<Probe<0>>().empty());
  EXPECT_EQ(tw.world.FindByName("hidden"), nullptr);
  const int before = p.frames;
  tw.RunFrames(3);
  EXPECT_EQ(p.frames, before);
  e.SetActive(true);
  tw.RunFrames(2);
  EXPECT_EQ(p.frames, before + 2);
  EXPECT_EQ(tw.world.FindFirst<Probe<0>>(), &p);
  EXPECT_EQ(Only(t, ":disable").size(), 1u);
  EXPECT_EQ(Only(t, ":enable").size(), 2u);
}

TEST(FrameOrder, ComponentOnInactiveEntityStartsWhenActivated) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& parent = tw.world.CreateEntity("panel");
  parent.SetActive(false);
  auto& child = tw.world.CreateEntity("button", &parent);
  child.Add<Probe<0>>(t, "button");
  tw.RunFrames(2);
  EXPECT_EQ(t, (Trace{"button:create"}));
  parent.SetActive(true);
  tw.RunFrame();
  EXPECT_EQ(t, (Trace{"button:create", "button:enable", "button:start", "button:frame"}));
}

TEST(FrameOrder, DisabledComponentRunsNoFrameStep) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& p = tw.world.CreateEntity().Add<Probe<0>>(t, "p");
  tw.RunFrame();
  p.SetEnabled(false);
  tw.RunFrames(2);
  EXPECT_EQ(p.frames, 1);
  // Found by type all the same: its entity is active.
  EXPECT_EQ(tw.world.FindFirst<Probe<0>>(), &p);
}

TEST(FrameOrder, FindAllIsInCreationOrderAcrossEntities) {
  Trace t;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  std::vector<Probe<0>*> made;
  for (int i = 0; i < 5; ++i) made.push_back(&tw.world.CreateEntity("e" + std::to_string(i)).Add<Probe<0>>(t, "p"));
  EXPECT_EQ(tw.world.FindAll<Probe<0>>(), made);
}

// Queries keep one list per type asked for: it must follow later additions (also to older
// entities, which come first), removals and activity, and hold subclasses.
TEST(FrameOrder, FindAllFollowsComponentsAddedAndRemovedAfterTheFirstQuery) {
  struct Base : Component {};
  struct KindA : Base {};
  struct KindB : Base {};
  TestWorld tw;
  World& w = tw.world;
  Entity& e0 = w.CreateEntity("e0");
  auto& a0 = e0.Add<KindA>();
  EXPECT_EQ(w.FindAll<Base>(), (std::vector<Base*>{&a0}));
  Entity& e1 = w.CreateEntity("e1");
  auto& b1 = e1.Add<KindB>();
  auto& b0 = e0.Add<KindB>();  // later, but on the older entity
  Entity& e2 = w.CreateEntity("e2", &e1);
  auto& a2 = e2.Add<KindA>();
  EXPECT_EQ(w.FindAll<Base>(), (std::vector<Base*>{&a0, &b0, &b1, &a2}));
  EXPECT_EQ(w.FindAll<KindB>(), (std::vector<KindB*>{&b0, &b1}));
  EXPECT_EQ(w.FindFirst<KindA>(), &a0);

  w.Destroy(a0);
  e1.SetActive(false);  // and its child e2
  // Removal waits for the end of the frame; inactivity counts at once.
  EXPECT_EQ(w.FindAll<Base>(), (std::vector<Base*>{&a0, &b0}));
  tw.RunFrame();
  EXPECT_EQ(w.FindAll<Base>(), (std::vector<Base*>{&b0}));
  EXPECT_EQ(w.FindFirst<KindA>(), nullptr);
  e1.SetActive(true);
  EXPECT_EQ(w.FindFirst<KindA>(), &a2);
  w.Destroy(e0);
  tw.RunFrame();
  EXPECT_EQ(w.FindAll<Base>(), (std::vector<Base*>{&b1, &a2}));
  // A type first asked for now is gathered from what exists.
  EXPECT_EQ(w.FindAll<Component>().size(), 2u);
}

// The world steps only classes that have a step; one inherited from a base counts.
TEST(FrameOrder, StepsInheritedFromABaseClassRun) {
  struct Stepper : Component {
    int frames = 0, physics = 0;
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++physics; }
  };
  struct Inherits : Stepper {};
  struct Idle : Component {};
  TestWorld tw;
  auto& e = tw.world.CreateEntity();
  e.Add<Idle>();
  auto& s = e.Add<Inherits>();
  tw.RunFrames(6);  // 0.1 s: five physics steps of 0.02
  EXPECT_EQ(s.frames, 6);
  EXPECT_EQ(s.physics, 5);
}

TEST(FrameOrder, FocusChangesReachActiveComponents) {
  TestWorld tw;
  struct Focus : Component {
    std::vector<bool> seen;
    void OnFocusChanged(bool f) override { seen.push_back(f); }
  };
  auto& a = tw.world.CreateEntity().Add<Focus>();
  auto& hidden = tw.world.CreateEntity();
  auto& b = hidden.Add<Focus>();
  hidden.SetActive(false);
  tw.world.NotifyFocus(false);
  tw.world.NotifyFocus(true);
  EXPECT_EQ(a.seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(b.seen.empty());
}
