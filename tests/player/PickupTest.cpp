// Collectibles and tag pickups on the real engine: what PickUpItem gives and says, the
// HUD flash and its gate, the drift toward the player, the search for a late player, the
// touch that collects, the key that frees its door, and the "Gun", "Amo" and "AmoFree"
// objects with and without a rewarded video ready.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/PickupTemplates.h"
#include "platform/ads/AdService.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/SoundSource.h"
#include "platform/geometry/Material.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/Pickup.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;
using game::Pickup;
using Type = Pickup::PickupType;

namespace {

// The tests build a small world by hand, set the state a case needs, then either call the player's
// or pickup's entry point directly or run frames until the engine makes the touch itself. A direct
// call pins down amounts, messages and ad records with no physics involved; running frames checks
// waits, drift, real contacts and delayed destruction. Results are read back from the player's gun
// tables, the message copies, the flash material and trigger, and the ad service's counters. Setup
// order matters: the player must be wired and settled before a pickup is given, and a video must
// be ready before the touch that needs one.
const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kGold{1.f, 0.81f, 0.f, 1.f};
const Color kGreen{0.f, 1.f, 0.05f, 1.f};
// Differs from the three flash colours, so a material still holding it shows that no flash has
// written to it.
const Color kUnset{0.2f, 0.3f, 0.4f, 1.f};

// The player standing at the origin with four guns' tables, the reserve label, a message
// template whose copies are counted under their root, and the flash image.
struct PickupScene {
  TestWorld tw;
  // Bound to the member above, so tw has to be declared first. A copied scene would still refer to
  // the original's world; pass the scene by reference, as BarePickup does.
  World& w = tw.world;
  Player p;
  FPS_Player_Controller* fps = nullptr;
  Entity* messages = nullptr;
  UiText* reserveLabel = nullptr;
  Animator* flash = nullptr;
  // The flash image gets this same object, which is how the tests see a colour written through the
  // image.
  std::shared_ptr<Material> flashMaterial = std::make_shared<Material>("Flash", kUnset);

  PickupScene() {
    tw.SetFrameRate(50.f);
    EmptyLevel(w);
    Floor(w);
    SpawnPoint(w, {0.f, 0.f, 0.f}, 0.f);
    p = MakePlayer(w);
    fps = p.fps;
    for (int i = 0; i < 4; ++i) {
      const size_t g = static_cast<size_t>(i);
      fps->GunList[g] = Ref<Entity>(w.CreateEntity("Gun " + std::to_string(i), p.head));
      fps->GunAvailabale[g] = i == 0 ? 1 : 0;
      fps->GunWeHave[g] = true;
      // Two loaded out of ten leaves room for eight: a grant of 3 fits whole, while 9 or 20 must
      // be cut at the magazine.
      fps->GunAmmos[g] = 2;
      fps->MaxAmmos[g] = 10;
      // Reserves of 10, 20, 30 and 40 differ for each gun, so ammo given to the wrong gun or a
      // label showing the wrong reserve stands out.
      fps->AvailabaleAmmos[g] = 10 * (i + 1);
    }
    reserveLabel = &w.CreateEntity("Reserve").Add<UiText>();
    // A marker rather than a number: while it is still there, the code under test has not written
    // the label.
    reserveLabel->text = "unchanged";
    fps->AmmosText = Ref<UiText>(*reserveLabel);
    messages = &w.CreateEntity("Messages");
    fps->PickUpMessagesRoot = Ref<Entity>(*messages);
    fps->PickUpMessage = Template("Message", [](Entity& root) { root.Add<UiText>(); });
    Entity& image = w.CreateEntity("Flash Image");
    image.Add<UiImage>().material = flashMaterial;
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddTrigger("Hit");
    // The only state, with no transition that uses "Hit", so the trigger stays set once fired and
    // Flashed() can read it until ClearFlash resets it.
    ctl->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.f, true));
    flash = &image.Add<Animator>();
    flash->controller = ctl;
    fps->PickUpDisplay = Ref<Animator>(*flash);
    // Comes last, so that the guns, label, message template and flash are all in place before the
    // player is used.
    Settle(tw, p);
  }

  // Texts come in child order, which the tests compare with the order of the pickups.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (Entity* c : messages->Children())
      if (auto* t = c->Get<UiText>()) out.push_back(t->text);
    return out;
  }
  bool Flashed() const { return flash->GetBool("Hit"); }
  // Resets the trigger and the colour together; without this, a later check could not tell a new
  // flash from the previous one.
  void ClearFlash() {
    flash->ResetTrigger("Hit");
    flashMaterial->SetColor("_Color", kUnset);
  }
  AdService& Ads() { return w.Service<AdService>(); }
  // A rewarded video ready from the next trigger entry on.
  void MakeVideoReady() {
    // The delay has to be zero before Initialize; the two frames after it give the service time to
    // report the video ready.
    Ads().rewardedReadyAfter = 0.f;
    Ads().Initialize(nullptr);
    tw.RunFrames(2);
    // A failed ASSERT leaves only this helper. The calling test records the failure but carries on
    // without a video.
    ASSERT_TRUE(Ads().IsRewardedVideoReady());
  }
  // A trigger object with a tag and name, as the level places them.
  Collider& TagObject(const std::string& tag, const std::string& name) {
    Entity& e = w.CreateEntity(name);
    e.SetTag(tag);
    // Far from the player at the origin, so the engine makes no contact of its own and the test
    // decides when the touch happens.
    e.SetPosition({20.f, 0.5f, 20.f});
    auto& c = e.Add<BoxCollider>(Vec3(1.f));
    c.SetTrigger(true);
    return c;
  }
};

void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-6f);
  EXPECT_NEAR(got.g, want.g, 1e-6f);
  EXPECT_NEAR(got.b, want.b, 1e-6f);
  EXPECT_NEAR(got.a, want.a, 1e-6f);
}

TEST(PickUpItem, EachTypeGivesItsAmountShowsItsMessageAndFlashesItsColour) {
  struct Case {
    const char* what;
    Type type;
    int amount;
    const char* message;
    Color flash;
    int gold, health, secrets, keys;
    std::vector<int> loaded;  // of the four guns afterwards
  };
  // Guns start with 2 loaded and health at 60. Nine shells make 11, cut to 10; three grenades make
  // 5; twenty spikes stop at 10; the potion gives 60 + 25 = 85. The message names the full amount
  // even when the magazine takes less.
  const std::vector<Case> cases = {
      {"gold", Type::Gold, 7, "Got 7 gold", kGold, 7, 60, 0, 0, {2, 2, 2, 2}},
      {"shells cut to the magazine", Type::ShotgunAmmo, 9, "Got 9 shells", kWhite, 0, 60, 0, 0, {10, 2, 2, 2}},
      {"potion", Type::HealthPotion, 25, "Got 25 health", kGreen, 0, 85, 0, 0, {2, 2, 2, 2}},
      {"grenades", Type::Grenades, 3, "Got 3 grenades", kWhite, 0, 60, 0, 0, {2, 5, 2, 2}},
      {"rockets", Type::Rockets, 1, "Got 1 rockets", kWhite, 0, 60, 0, 0, {2, 2, 3, 2}},
      {"spikes", Type::Spikes, 20, "Got 20 spikes", kWhite, 0, 60, 0, 0, {2, 2, 2, 10}},
      {"secret", Type::Secret, 1, "Found a secret", kWhite, 0, 60, 1, 0, {2, 2, 2, 2}},
      {"key without a door", Type::Key, 1, "Got the key", kWhite, 0, 60, 0, 1, {2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene per case keeps the flash gate, tallies and messages of one pickup from affecting
    // the next.
    PickupScene s;
    s.fps->currentHealth = 60;
    s.fps->tempHealth = 60.f;
    const size_t logged = s.tw.lines.size();
    // No door answers to "none", so the key row shows that a key is counted and announced even
    // when it opens nothing.
    s.fps->PickUpItem(c.type, c.amount, "none");
    EXPECT_EQ(s.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(s.tw.lines.size(), logged) << "a pickup writes nothing to the log";
    EXPECT_TRUE(s.Flashed());
    ExpectColor(s.flashMaterial->GetColor("_Color"), c.flash);
    ExpectColor(s.fps->tempColor, c.flash);
    EXPECT_EQ(s.fps->currentGold, c.gold);
    EXPECT_EQ(s.fps->currentHealth, c.health);
    EXPECT_FLOAT_EQ(s.fps->tempHealth, 60.f) << "the draining bar stays where it was";
    EXPECT_EQ(s.fps->secretsFound, c.secrets);
    EXPECT_EQ(s.fps->keys, c.keys);
    for (size_t g = 0; g < 4; ++g) EXPECT_EQ(s.fps->GunAmmos[g], c.loaded[g]) << "gun " << g;
    // The mirror follows the armed gun (the shotgun).
    EXPECT_EQ(s.fps->currentAmmo, s.fps->GunAmmos[0]);
    EXPECT_EQ(s.fps->maxAmmo, 10);
  }
}

TEST(PickUpItem, ShellsFillTheMagazineAndThePotionStopsAtMaximumHealth) {
  PickupScene s;
  // Here 8 + 5 is cut to 10, and below 90 + 25 is cut to 100; both messages still report the whole
  // amount.
  s.fps->GunAmmos[0] = 8;
  s.fps->currentHealth = 90;
  s.fps->tempHealth = 90.f;
  s.fps->PickUpItem(Type::ShotgunAmmo, 5, "");
  EXPECT_EQ(s.fps->GunAmmos[0], 10);
  EXPECT_EQ(s.fps->currentAmmo, 10);
  s.tw.RunSeconds(0.2);
  s.fps->PickUpItem(Type::HealthPotion, 25, "");
  EXPECT_EQ(s.fps->currentHealth, 100);
  EXPECT_FLOAT_EQ(s.fps->tempHealth, 90.f);
  EXPECT_EQ(s.Messages(), (std::vector<std::string>{"Got 5 shells", "Got 25 health"}));
}

TEST(PickUpItem, AnUnknownTypeGivesNothingSaysNothingButStillFlashesWhite) {
  PickupScene s;
  // A value outside the known types: the flash does not depend on the type being recognised, and
  // white is what a type without its own colour gets.
  s.fps->PickUpItem(static_cast<Type>(42), 5, "");
  EXPECT_TRUE(s.Messages().empty());
  EXPECT_EQ(s.fps->currentGold, 0);
  EXPECT_EQ(s.fps->GunAmmos[0], 2);
  EXPECT_TRUE(s.Flashed());
  ExpectColor(s.flashMaterial->GetColor("_Color"), kWhite);
}

TEST(PickUpItem, OnlyTheFirstOfTwoPickupsWithinTheFlashRateFlashes) {
  PickupScene s;
  s.fps->PickUpItem(Type::Gold, 1, "");
  ExpectColor(s.flashMaterial->GetColor("_Color"), kGold);
  s.ClearFlash();
  // The second pickup comes 0.05 s after the first and the third about 0.15 s after it, so the
  // flash rate has to lie between the two. The gate holds back only the flash; the item and its
  // message still come through.
  s.tw.RunSeconds(0.05);
  s.fps->PickUpItem(Type::HealthPotion, 5, "");
  EXPECT_FALSE(s.Flashed());
  ExpectColor(s.flashMaterial->GetColor("_Color"), kUnset);
  EXPECT_EQ(s.Messages(), (std::vector<std::string>{"Got 1 gold", "Got 5 health"}));
  EXPECT_EQ(s.fps->currentGold, 1);
  // Past the flash rate the next one flashes again.
  s.tw.RunSeconds(0.1);
  s.fps->PickUpItem(Type::HealthPotion, 5, "");
  EXPECT_TRUE(s.Flashed());
  ExpectColor(s.flashMaterial->GetColor("_Color"), kGreen);
}

TEST(PickUpItem, KeyOneFreesTheDoorNamedDoorExit1AndNoOther) {
  PickupScene s;
  auto door = [&](const std::string& name) -> RigidBody& {
    // Both doors stand in the same spot. No frame runs after they are made, so the overlap has no
    // effect.
    Entity& d = Slab(s.w, name, {10.f, 2.f, 10.f}, {2.f, 2.f, 0.2f});
    auto& body = d.Add<RigidBody>();
    // Kinematic holds the door in place; the key frees it by clearing this flag. The second door
    // is the control that must keep it.
    body.SetKinematic(true);
    return body;
  };
  RigidBody& one = door("DoorExit1");
  RigidBody& two = door("DoorExit2");
  s.fps->PickUpItem(Type::Key, 1, "1");
  EXPECT_FALSE(one.IsKinematic());
  EXPECT_TRUE(two.IsKinematic());
  EXPECT_EQ(s.fps->keys, 1);
  ExpectColor(s.flashMaterial->GetColor("_Color"), kWhite);
}

// A bare pickup (no body, so nothing but the drift moves it) at `offset` from the
// player's drift point, waiting since `spawnTime`.
Pickup& BarePickup(PickupScene& s, Vec3 offset) {
  Entity& e = s.w.CreateEntity("Bare Pickup");
  // The drift point is one unit above the player's position, so the length of the offset is
  // exactly the starting distance to it.
  e.SetPosition(s.p.entity->Position() + Vec3(0.f, 1.f, 0.f) + offset);
  return e.Add<Pickup>();
}

TEST(PickupStart, TiltsInItsOwnSpaceByTwoDrawsThenHopsAlongItsNewForwardAndUp) {
  constexpr uint32_t kSeed = 77;
  constexpr float kMass = 0.5f;
  TestWorld tw(kSeed, 50.f);
  World& w = tw.world;
  w.Service<PhysicsWorld>().gravity = Vec3(0.f);  // the hop alone moves it
  // Turned already, so a turn in the world's axes would differ from one in its own.
  const Quat placed = Euler(0.f, 60.f, 20.f);
  Entity& e = w.CreateEntity("Tilted Pickup");
  e.SetPosition({0.f, 5.f, 0.f});
  e.SetRotation(placed);
  e.Add<BoxCollider>(Vec3(0.2f));
  e.Add<RigidBody>().SetMass(kMass);
  e.Add<Pickup>();
  // A second generator with the world's seed replays its draws. This works only while the tilt
  // takes the first two, x before y; an earlier draw elsewhere in the world would shift both
  // angles.
  Random draws(kSeed);
  const float x = draws.Float(-45.f, 45.f);
  const float y = draws.Float(-45.f, 45.f);
  // Multiplying on the right turns about the object's own axes; the other order would turn about
  // the world's.
  const Quat tilted = placed * Euler(x, y, 0.f);
  tw.RunFrames(3);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_GT(std::abs(glm::dot(e.Rotation(), tilted)), 0.99999f) << x << ", " << y;
  // Only forward is turned by the tilt; up stays the world's. An impulse of 0.4 on a mass of 0.5
  // gives 0.8 units per second along each.
  const Vec3 expected = (tilted * kForward + kUp) * (0.4f / kMass);
  const Vec3 v = e.Get<RigidBody>()->Velocity();
  EXPECT_NEAR(v.x, expected.x, 1e-3f);
  EXPECT_NEAR(v.y, expected.y, 1e-3f);
  EXPECT_NEAR(v.z, expected.z, 1e-3f);
}

TEST(PickupDrift, MovesTenUnitsASecondOnlyWhenFreeAndNearerThanFive) {
  struct Case {
    const char* what;
    float distance;
    bool drifts;
  };
  // The two distances sit on either side of the limit and show that it is strict: exactly five
  // does not count as near.
  for (const Case& c : {Case{"exactly five away", 5.f, false}, Case{"4.9 away", 4.9f, true}}) {
    SCOPED_TRACE(c.what);
    PickupScene s;
    Pickup& pickup = BarePickup(s, Vec3(c.distance, 0.f, 0.f));
    s.tw.RunFrame();  // started: the player known, the wait begins now
    ASSERT_TRUE(pickup.player);
    EXPECT_NEAR(pickup.spawnTime, s.w.Now(), s.tw.frameTime + 1e-4);
    const Vec3 start = pickup.entity().Position();
    // The wait is 1.5 s: at 1.4 s the pickup must not have moved, and 0.12 s later it is free.
    s.tw.RunSeconds(1.4);
    EXPECT_EQ(pickup.entity().Position(), start) << "still waiting";
    s.tw.RunSeconds(0.12);  // the wait is over
    const Vec3 before = pickup.entity().Position();
    s.tw.RunFrame();
    const Vec3 aim = s.p.entity->Position() + Vec3(0.f, 1.f, 0.f);
    const Vec3 moved = pickup.entity().Position() - before;
    if (!c.drifts) {
      EXPECT_EQ(pickup.entity().Position(), start);
      continue;
    }
    // At 50 frames per second one step is 10 × 0.02 = 0.2 units, far less than the distance left,
    // so the step is not shortened by arriving.
    EXPECT_NEAR(glm::length(moved), 10.f * s.tw.frameTime, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(aim - before)), 0.9999f);
  }
}

TEST(PickupDrift, APickupStartedBeforeThePlayerFindsItOnItsSearchAndWaitsFromThere) {
  TestWorld tw(1, 50.f);
  World& w = tw.world;
  EmptyLevel(w);
  Floor(w);
  SpawnPoint(w, {0.f, 0.f, 0.f}, 0.f);
  Entity& e = w.CreateEntity("Early Pickup");
  // Three units from the drift point of a player at the spawn point, well inside the range, so
  // only the wait can hold it back.
  e.SetPosition({3.f, 1.f, 0.f});
  Pickup& pickup = e.Add<Pickup>();
  tw.RunSeconds(0.5);
  EXPECT_FALSE(pickup.player);
  MakePlayer(w);
  const Vec3 start = e.Position();
  // The search runs one second after the start: found there, free 1.5 s later.
  tw.RunSeconds(0.6);
  ASSERT_TRUE(pickup.player);
  // The wait counts from the moment the player is found, not from the pickup's own start. Found at
  // 1.0 s, it is free at 2.5 s: still at 2.4 s, moved by 2.7 s. Counted from the start, it would
  // have left at 1.5 s.
  EXPECT_NEAR(pickup.spawnTime, 1.0, 0.03);
  tw.RunSeconds(1.3);
  EXPECT_EQ(e.Position(), start);
  tw.RunSeconds(0.3);
  EXPECT_NE(e.Position(), start);
}

TEST(PickupTouch, ThePlayerWalkingIntoAPickupCollectsItOnce) {
  PickupScene s;
  Entity& shells = s.w.Spawn(content::ShellsPickup(), s.p.entity->Position() + Vec3(0.f, 0.2f, 1.2f), kIdentity);
  Pickup& pickup = *shells.Get<Pickup>();
  // Gone before it drifts: the player steps forward into it.
  Script(s.w, "at 0.1 axis Vertical 1\nat 0.6 axis Vertical 0\n");
  // Shorter than the 1.5 s wait, so the pickup's drift cannot be what brings the two together.
  const double giveUp = s.w.Now() + 0.7;
  while (!pickup.hasBeenPickedUp && s.w.Now() < giveUp) s.tw.RunFrame();
  ASSERT_TRUE(pickup.hasBeenPickedUp);
  const double touched = s.w.Now();
  EXPECT_EQ(s.Messages(), std::vector<std::string>{"Got 4 shells"});
  EXPECT_EQ(s.fps->GunAmmos[0], 6);
  EXPECT_GT(shells.Get<SoundSource>()->VoiceCount(), 0) << "its sound plays on the object";
  // The object itself has to stay active for its sound to play out, so it is taken out of play by
  // disabling the collider and hiding the children.
  EXPECT_FALSE(shells.Get<BoxCollider>()->Enabled());
  for (Entity* c : shells.Children()) EXPECT_FALSE(c->ActiveSelf()) << c->Name();
  EXPECT_TRUE(shells.ActiveSelf());
  // A second touch gives nothing.
  pickup.OnTriggerEntered(*s.p.controller);
  EXPECT_EQ(s.fps->GunAmmos[0], 6);
  // The Ref turns false once the entity is destroyed, whereas the plain references above would
  // dangle. The checks at 1.9 s and about 2.1 s bracket the two-second delay.
  const Ref<Entity> alive(shells);
  while (s.w.Now() < touched + 1.9) s.tw.RunFrame();
  EXPECT_TRUE(alive);
  s.tw.RunSeconds(0.2);
  EXPECT_FALSE(alive) << "destroyed two seconds after the touch";
}

TEST(PickupTouch, OnlyAColliderTaggedPlayerCollectsAndAnUnknownPlayerIsTakenFromIt) {
  PickupScene s;
  // Spawned far from the player, so the two calls below are the only touches it gets.
  Entity& gold = s.w.Spawn(content::GoldCoinPickup(), {30.f, 0.1f, 30.f}, kIdentity);
  Pickup& pickup = *gold.Get<Pickup>();
  s.tw.RunFrame();
  pickup.player.reset();  // as if started before the player arrived
  Entity& other = s.w.CreateEntity("Crate");
  auto& otherCollider = other.Add<BoxCollider>();
  pickup.OnTriggerEntered(otherCollider);
  EXPECT_FALSE(pickup.hasBeenPickedUp);
  pickup.OnTriggerEntered(*s.p.controller);
  EXPECT_TRUE(pickup.hasBeenPickedUp);
  EXPECT_EQ(pickup.player.get(), s.fps);
  EXPECT_EQ(s.fps->currentGold, 1);
}

TEST(TagPickups, GunObjectsGiveTheirGunAtOnceOrOnlyWithAVideoReady) {
  struct Case {
    const char* name;
    bool videoReady;
    int gun;  // -1: nothing given
  };
  // Only the shotgun is free; the other three guns need a video. "Pistol" matches no gun, so even
  // with a video ready it gives nothing and no video is spent.
  const std::vector<Case> cases = {
      {"Shotgun", false, 0},        {"GrenadeLauncher", false, -1}, {"GrenadeLauncher", true, 1},
      {"RocketLauncher", true, 2},  {"SpikeGun", false, -1},        {"SpikeGun", true, 3},
      {"Pistol", true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.videoReady ? " with a video" : " without a video"));
    PickupScene s;
    if (c.videoReady) s.MakeVideoReady();
    s.fps->ActivateWeapon(0);
    Collider& object = s.TagObject("Gun", c.name);
    // A copy taken before the touch, so the gain and the untouched guns can be compared with it.
    const auto before = s.fps->AvailabaleAmmos;
    s.fps->OnTriggerEntered(object);
    if (c.gun < 0) {
      EXPECT_FALSE(object.entity().IsPendingDestroy()) << "stays to be tried again";
      EXPECT_EQ(s.fps->AvailabaleAmmos, before);
      EXPECT_EQ(s.fps->currentGunIndex, 0);
      EXPECT_EQ(s.Ads().Recorded().rewardedShown, 0);
      continue;
    }
    const size_t g = static_cast<size_t>(c.gun);
    // Destruction is deferred, which is why the object can still be asked about after the touch.
    EXPECT_TRUE(object.entity().IsPendingDestroy());
    EXPECT_EQ(s.fps->GunAvailabale[g], 1);
    // Checked before any frame runs: the reserve grows on the touch itself, not when the video
    // ends.
    EXPECT_EQ(s.fps->AvailabaleAmmos[g], before[g] + 20);
    for (size_t o = 0; o < 4; ++o)
      if (o != g) {
        EXPECT_EQ(s.fps->AvailabaleAmmos[o], before[o]);
      }
    EXPECT_EQ(s.fps->currentGunIndex, c.gun) << "armed";
    EXPECT_TRUE(s.fps->GunList[g]->ActiveSelf());
    EXPECT_EQ(s.reserveLabel->text, "unchanged");
    EXPECT_EQ(s.Ads().Recorded().rewardedShown, c.gun > 0 ? 1 : 0);
  }
}

TEST(TagPickups, AmmoBehindAVideoWaitsForOneAndKeepsItsRewardWhenTheVideoIsCut) {
  PickupScene s;
  s.fps->ActivateWeapon(0);
  Collider& crate = s.TagObject("Amo", "Ammo Crate");
  s.fps->OnTriggerEntered(crate);
  EXPECT_FALSE(crate.entity().IsPendingDestroy());
  EXPECT_EQ(s.fps->AvailabaleAmmos[0], 10);
  EXPECT_EQ(s.reserveLabel->text, "unchanged");

  s.MakeVideoReady();
  s.fps->OnTriggerEntered(crate);
  // Twenty for each gun, armed or not: 10, 20, 30 and 40 become 30, 40, 50 and 60. The label shows
  // the armed gun's 30.
  EXPECT_EQ(s.fps->AvailabaleAmmos, (FPS_Player_Controller::GunTable<int>{30, 40, 50, 60}));
  EXPECT_EQ(s.reserveLabel->text, "30");
  EXPECT_TRUE(crate.entity().IsPendingDestroy());
  EXPECT_EQ(s.Ads().Recorded().rewardedShown, 1);
  // The player closes the video early: nothing is taken back.
  s.Ads().Dismiss();
  s.tw.RunFrames(3);
  EXPECT_EQ(s.Ads().CurrentlyShowing(), AdService::Showing::None);
  // The video was shown but never completed, and the reserves below still hold the reward, since
  // it was given on the touch.
  EXPECT_EQ(s.Ads().Recorded().rewardedCompleted, 0);
  EXPECT_EQ(s.fps->AvailabaleAmmos, (FPS_Player_Controller::GunTable<int>{30, 40, 50, 60}));
}

TEST(TagPickups, FreeAmmoGivesFiveToEveryGunAndShowsTheArmedGunsReserve) {
  PickupScene s;
  // Gun 2 is made available before it is armed. Arming a gun other than the first proves that the
  // label follows the armed gun: 30 + 5 = 35.
  s.fps->GunAvailabale[2] = 1;
  s.fps->ActivateWeapon(2);
  Collider& crate = s.TagObject("AmoFree", "Free Ammo Crate");
  s.fps->OnTriggerEntered(crate);
  EXPECT_EQ(s.fps->AvailabaleAmmos, (FPS_Player_Controller::GunTable<int>{15, 25, 35, 45}));
  EXPECT_EQ(s.reserveLabel->text, "35");
  EXPECT_TRUE(crate.entity().IsPendingDestroy());
  EXPECT_EQ(s.Ads().Recorded().rewardedShown, 0);
}

TEST(TagPickups, ThePlayerWalkingIntoAGunOnTheFloorPicksItUp) {
  PickupScene s;
  s.fps->ActivateWeapon(0);
  Collider& gun = s.TagObject("Gun", "Shotgun");
  // Moved from its far corner to the player's path, so this time the engine's own contact has to
  // deliver the touch.
  gun.entity().SetPosition(s.p.entity->Position() + Vec3(0.f, 0.3f, 1.5f));
  Script(s.w, "at 0.1 axis Vertical 1\nat 0.6 axis Vertical 0\n");
  const Ref<Entity> object(gun.entity());
  s.tw.RunSeconds(0.8);
  EXPECT_FALSE(object);
  // 10 + 20, so the walk through the trigger gave the ammo exactly once.
  EXPECT_EQ(s.fps->AvailabaleAmmos[0], 30);
}

}  // namespace
