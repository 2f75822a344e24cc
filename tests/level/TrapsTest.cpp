// The trap parts: the switch fires its animation once, the hurt volume hurts at every
// entry of the player and of nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/TrapProjectile.h"
#include "level/TrapTrigger.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "tests/level/TrapScene.h"

using namespace platform;
using namespace trapfix;

namespace {

// Counts the animation event that the sprung state raises as it is entered.
class FireCounter : public Component {
 public:
  int fired = 0;
  void OnCreate() override {
    // The clip's event finds this handler by name, so the string must match the one given to
    // AddEvent. SwitchScene puts the counter on the same entity as the Animator.
    Expose("Fired", [this] { ++fired; });
  }
};

// "Armed" until "Trigger", then a short "Sprung" that goes back to "Armed": a second
// trigger would spring it again.
std::shared_ptr<const AnimatorController> RearmingController() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddTrigger("Trigger");
  ctl->AddState("Armed", std::make_shared<AnimationClip>("Armed", 1.f, true));
  auto sprung = std::make_shared<AnimationClip>("Sprung", 0.1f, false);
  // Placed at time zero, so one count stands for one entry into Sprung, and a trap sprung twice
  // reads 2.
  sprung->AddEvent(0.f, "Fired");
  ctl->AddState("Sprung", sprung);
  ctl->AddTransition("Armed", "Sprung").OnTrigger("Trigger");
  // Sprung lasts 0.1 s while a walk takes two seconds, so the controller is back in Armed before
  // the next entry. Without this way back a repeated trigger would find no transition to take, and
  // the count would stay at 1 even if the switch fired again.
  ctl->AddTransition("Sprung", "Armed").ExitTime(1.f);
  return ctl;
}

// Where the Animator sits relative to the switch entity. With None the scene has no FireCounter
// either, so counter stays null and a test may read only the trigger's flag.
enum class AnimatorAt { Self, Child, Grandchild, None };

struct SwitchScene {
  TestWorld tw;
  World& w = tw.world;
  Entity* trap = nullptr;
  game::TrapTrigger* trigger = nullptr;
  FireCounter* counter = nullptr;

  explicit SwitchScene(AnimatorAt where) {
    fixtures::EmptyLevel(w);
    trap = &TrapVolume(w, "Switch", Vec3(0.f, 0.5f, 0.f), Vec3(2.f, 1.f, 2.f));
    trigger = &trap->Add<game::TrapTrigger>();
    Entity* holder = nullptr;
    if (where == AnimatorAt::Self) holder = trap;
    // Grandchild passes through here too: Mechanism is made first and the next line hangs Gears
    // under it, so the Animator ends up two levels below the switch.
    if (where == AnimatorAt::Child || where == AnimatorAt::Grandchild) holder = &w.CreateEntity("Mechanism", trap);
    if (where == AnimatorAt::Grandchild) holder = &w.CreateEntity("Gears", holder);
    if (holder) {
      holder->Add<Animator>().controller = RearmingController();
      counter = &holder->Add<FireCounter>();
    }
  }
  // Steps into the switch, stays a second, steps out and waits a second.
  void WalkThrough(Entity& walker) {
    // The volume spans -1 to 1 in x and z and 0 to 1 in y, so a capsule with its feet at the
    // origin overlaps it.
    walker.SetPosition(Vec3(0.f));
    tw.RunSeconds(1.0);
    walker.SetPosition(kOutside);
    tw.RunSeconds(1.0);
  }
};

}  // namespace

TEST(TrapTrigger, FiresOnceForThePlayerHoweverOftenItWalksThrough) {
  struct Case {
    const char* what;
    AnimatorAt where;
    const char* tag;
    int walks;
    bool fired;
  };
  const Case cases[] = {
      {"player twice, animator on the switch", AnimatorAt::Self, "Player", 2, true},
      {"player three times, animator on a child", AnimatorAt::Child, "Player", 3, true},
      {"player twice, animator two levels down", AnimatorAt::Grandchild, "Player", 2, true},
      {"something else", AnimatorAt::Self, "Untagged", 2, false},
      {"an enemy", AnimatorAt::Child, "Enemy", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwitchScene s(c.where);
    Entity& walker = Walker(s.w, kOutside, c.tag);
    s.tw.RunFrames(3);
    for (int i = 0; i < c.walks; ++i) s.WalkThrough(walker);
    EXPECT_EQ(s.trigger->hasBeenTriggered, c.fired);
    // Three walks by the player enter the volume three times, with the controller armed again each
    // time, yet the count must be 1: the switch itself has to hold back the repeats.
    EXPECT_EQ(s.counter->fired, c.fired ? 1 : 0);
  }
}

TEST(TrapTrigger, WithoutAnAnimatorStillCountsAsFired) {
  SwitchScene s(AnimatorAt::None);
  Entity& walker = Walker(s.w, kOutside);
  s.tw.RunFrames(3);
  s.WalkThrough(walker);
  EXPECT_TRUE(s.trigger->hasBeenTriggered);
}

TEST(TrapTrigger, SomethingElseFirstLeavesItArmedForThePlayer) {
  SwitchScene s(AnimatorAt::Self);
  Entity& crate = Walker(s.w, kOutside, "Untagged");
  Entity& player = Walker(s.w, kOutside + Vec3(0.f, 0.f, 3.f));
  s.tw.RunFrames(3);
  s.WalkThrough(crate);
  EXPECT_FALSE(s.trigger->hasBeenTriggered);
  EXPECT_EQ(s.counter->fired, 0);
  s.WalkThrough(player);
  EXPECT_EQ(s.counter->fired, 1);
}

namespace {

struct HurtScene {
  TestWorld tw;
  World& w = tw.world;
  game::TrapProjectile* hurt = nullptr;

  HurtScene() {
    fixtures::EmptyLevel(w);
    hurt = &TrapVolume(w, "Spikes", Vec3(0.f, 0.5f, 0.f), Vec3(2.f, 1.f, 2.f)).Add<game::TrapProjectile>();
  }
};

}  // namespace

TEST(TrapProjectile, HurtsAtEachEntryNotWhileStandingInside) {
  struct Case {
    const char* what;
    int damage;
    int entries;
    double stay;  // seconds inside at each entry
  };
  const Case cases[] = {
      {"stands still inside for three seconds", 5, 1, 3.0},
      {"enters twice", 5, 2, 0.5},
      {"enters three times against a heavier trap", 12, 3, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HurtScene s;
    s.hurt->DamageAmount = c.damage;
    RecordingPlayer& player = PlayerAt(s.w, kOutside);
    s.tw.RunFrames(3);
    for (int i = 0; i < c.entries; ++i) {
      player.entity().SetPosition(Vec3(0.f));
      s.tw.RunSeconds(c.stay);
      player.entity().SetPosition(kOutside);
      // The time outside lets the exit register, so that the next move in counts as a new entry.
      // The last case thus expects three hits of 12 from entries 0.4 s apart.
      s.tw.RunSeconds(0.2);
    }
    ASSERT_EQ(player.hits.size(), static_cast<size_t>(c.entries));
    for (const auto& hit : player.hits) EXPECT_EQ(hit.damage, c.damage);
  }
}

TEST(TrapProjectile, HurtsOnlyAPlayerTaggedColliderWithAPlayerController) {
  HurtScene s;
  // Tagged but no controller; a controller but not tagged.
  Entity& tagOnly = Walker(s.w, kOutside);
  auto& untagged = Walker(s.w, kOutside + Vec3(0.f, 0.f, 3.f), "Untagged").Add<RecordingPlayer>();
  s.tw.RunFrames(3);
  tagOnly.SetPosition(Vec3(0.f));
  // Both now stand in the box, 0.3 apart, one bringing the tag and the other the controller. The
  // two halves of the condition must not add up across entities.
  untagged.entity().SetPosition(Vec3(0.3f, 0.f, 0.f));
  s.tw.RunSeconds(0.5);
  EXPECT_TRUE(untagged.hits.empty());
  // The real player still gets hurt in the same volume.
  RecordingPlayer& player = PlayerAt(s.w, Vec3(-0.3f, 0.f, 0.f));
  // This player is created inside the volume and not moved, so first contact counts as an entry
  // too, and standing there for half a second adds no second hit.
  s.tw.RunSeconds(0.5);
  EXPECT_EQ(player.hits.size(), 1u);
}
