/*
 * Checks that a Ref reads as null once its entity or component is gone, and when that moment
 * comes. Destroy and LoadSingle only queue their work, so the tests run a frame before they expect
 * a removal. Hooks that destroy or create entities while a removal is under way are covered as
 * well.
 */
#include <gtest/gtest.h>

#include "platform/core/TestWorld.h"

using namespace platform;

namespace {
// The value is non-zero so that a sum of reads also counts the frames in which the target was
// reached.
struct Target : Component {
  int value = 7;
};
// Keeps a reference to another component and reads it every frame.
struct Watcher : Component {
  // The Ref has to be tested before each use, since the target may vanish between two frames.
  Ref<Target> target;
  int reads = 0;
  int nulls = 0;
  void OnFrame() override {
    if (target) reads += target->value;
    else ++nulls;
  }
};
}  // namespace

TEST(Lifetime, RefReadsNullOnceTargetIsRemoved) {
  TestWorld tw;
  auto& e = tw.world.CreateEntity("target");
  auto& t = e.Add<Target>();
  Ref<Target> rc(t);
  Ref<Entity> re(e);
  EXPECT_TRUE(rc);
  EXPECT_TRUE(re);
  tw.world.Destroy(e);
  EXPECT_TRUE(rc) << "removal waits for the end of the frame";
  tw.RunFrame();
  EXPECT_FALSE(rc);
  EXPECT_FALSE(re);
  EXPECT_EQ(rc.get(), nullptr);
  // WasSet tells a Ref whose target has died from one that was never given a target; both read as
  // null.
  EXPECT_TRUE(rc.WasSet());
  Ref<Target> never;
  EXPECT_FALSE(never);
  EXPECT_FALSE(never.WasSet());
}

// Under AddressSanitizer this is the use-after-free check: the watcher keeps reading
// through its Ref after the target's memory is gone.
TEST(Lifetime, WatcherOutlivesItsTargetSafely) {
  TestWorld tw;
  auto& target = tw.world.CreateEntity("target").Add<Target>();
  auto& w = tw.world.CreateEntity("watcher").Add<Watcher>();
  w.target = Ref<Target>(target);
  tw.RunFrames(2);
  // Two frames at 7 each.
  EXPECT_EQ(w.reads, 14);
  tw.world.Destroy(target.entity());
  tw.RunFrames(3);
  // The first of the three frames still sees the target, giving 14 + 7 = 21, and the other two
  // count as nulls.
  EXPECT_EQ(w.reads, 21);  // it still read in the frame of the destroy
  EXPECT_EQ(w.nulls, 2);
}

TEST(Lifetime, RefConvertsToBaseAndComparesByTarget) {
  TestWorld tw;
  auto& t = tw.world.CreateEntity().Add<Target>();
  Ref<Target> a(t);
  Ref<Component> b = a;
  EXPECT_EQ(b.get(), static_cast<Component*>(&t));
  EXPECT_TRUE(a == Ref<Target>(&t));
}

TEST(Lifetime, RefReadsNullAfterSceneUnload) {
  TestWorld tw;
  Ref<Target> kept;
  // The builder runs when the scene is loaded, not when it is added, so kept stays unset until the
  // frame after LoadSingle.
  tw.world.Builds().Add(2, "level", [&](World& w) { kept = Ref<Target>(w.CreateEntity("t").Add<Target>()); });
  tw.world.Builds().Add(0, "menu", [](World& w) { w.CreateEntity("menu"); });
  tw.world.LoadSingle(2);
  tw.RunFrame();
  EXPECT_TRUE(kept);
  tw.world.LoadSingle(0);
  tw.RunFrame();
  EXPECT_FALSE(kept);
}

TEST(Lifetime, DestroyAfterDelayWaitsForTheDelay) {
  TestWorld tw;
  auto& e = tw.world.CreateEntity("later");
  Ref<Entity> r(e);
  tw.world.Destroy(e, 0.5f);
  tw.RunSeconds(0.45);
  EXPECT_TRUE(r);
  // 0.45 s is short of the 0.5 s delay, and the further 0.1 s brings the total to 0.55 s.
  tw.RunSeconds(0.1);
  EXPECT_FALSE(r);
}

TEST(Lifetime, DestroyInsideDestroyStepIsHandled) {
  TestWorld tw;
  struct Chain : Component {
    Ref<Entity> next;
    void OnDestroy() override {
      // Queues another removal from inside the destroy step. It has to be carried out in the same
      // frame, because the test runs just one.
      if (next) world().Destroy(*next);
    }
  };
  auto& a = tw.world.CreateEntity("a");
  auto& b = tw.world.CreateEntity("b");
  a.Add<Chain>().next = Ref<Entity>(b);
  Ref<Entity> rb(b);
  tw.world.Destroy(a);
  tw.RunFrame();
  EXPECT_FALSE(rb);
  EXPECT_TRUE(tw.world.Entities().empty());
}

TEST(Lifetime, ChildCreatedUnderDyingParentGoesWithIt) {
  TestWorld tw;
  struct Leaver : Component {
    // The new child is attached to an entity already being destroyed. If it were left out of that
    // removal, it would stay behind in the world with a dead parent.
    void OnDestroy() override { world().CreateEntity("orphan?", &entity()); }
  };
  auto& a = tw.world.CreateEntity("a");
  a.Add<Leaver>();
  tw.world.Destroy(a);
  tw.RunFrame();
  EXPECT_TRUE(tw.world.Entities().empty());
}
