// The player's guns on the real engine: arming, switching, reload, the fire gate and its
// timing, the ammunition reprieve, the shotgun volley's blood rule and the waking of
// enemies that see the player fire.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "level/DungeonManager.h"
#include "level/GameLayers.h"
#include "level/RoomManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Random.h"
#include "platform/ui/UiText.h"
#include "platform/physics/SphereCollider.h"
#include "player/AnimatedText.h"
#include "player/Projectile.h"
#include "tests/enemies/DamageScene.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;
using GunType = game::FPS_Player_Controller::GunType;

namespace {

constexpr int kEnemyLayer = static_cast<int>(game::Layer::EnemyRoot);  // where enemy roots sit

Template Tagged(const std::string& name, const std::string& tag) {
  return Template(name, [tag](Entity& root) { root.SetTag(tag); });
}

size_t CountTagged(World& w, const std::string& tag) {
  size_t n = 0;
  for (Entity* e : w.FindAllByTag(tag))
    if (!e->IsPendingDestroy()) ++n;
  return n;
}

std::shared_ptr<const AnimatorController> GunController() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddFloat("Speed").AddTrigger("Shoot").AddTrigger("WeaponReload");
  ctl->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.f, true));
  return ctl;
}

// The player standing at the origin facing +Z with four gun models under its head, each
// with an animator and a tip, the two labels, the message line and a log recorder.
struct WeaponScene {
  TestWorld tw;
  // Refers into tw, so tw has to stay declared before it.
  World& w = tw.world;
  Player p;
  FPS_Player_Controller* fps = nullptr;
  std::vector<Entity*> guns;
  UiText* gunLabel = nullptr;
  UiText* ammosText = nullptr;
  std::vector<std::string> log;
  int sink = 0;

  // Builds the scene and runs it until the player has had its start step. The arrays go in before
  // that step, since it arms gun 0 only if that gun is unlocked. A test that changes them later
  // must call ActivateWeapon to bring the current values up to date.
  explicit WeaponScene(std::array<int, 4> available = {1, 1, 1, 1}) {
    tw.SetFrameRate(60.f);
    EmptyLevel(w);
    Floor(w);
    SpawnPoint(w, {0.f, 0.f, 0.f}, 0.f);
    p = MakePlayer(w);
    fps = p.fps;
    fps->sprintSpeed = 1.f;
    for (int i = 0; i < 4; ++i) {
      Entity& gun = w.CreateEntity("Gun " + std::to_string(i), p.head);
      gun.Add<Animator>().controller = GunController();
      Entity& tip = w.CreateEntity("Tip " + std::to_string(i), &gun);
      tip.SetLocalPosition({0.2f, -0.2f, 0.6f});
      guns.push_back(&gun);
      fps->GunList[static_cast<size_t>(i)] = Ref<Entity>(gun);
      fps->GunTips[static_cast<size_t>(i)] = Ref<Entity>(tip);
      fps->GunMuzzleParticles[static_cast<size_t>(i)] = Tagged("Flash", "Flash");
    }
    fps->GunAvailabale = available;
    fps->GunWeHave = {true, true, true, true};
    // These arrays share the gun index. Gun 2, for example, holds 4 bullets of a magazine of 5,
    // has 7 in reserve and waits 1 s between shots.
    fps->GunAmmos = {8, 3, 4, 10};
    fps->MaxAmmos = {8, 3, 5, 20};
    fps->AvailabaleAmmos = {20, 6, 7, 30};
    fps->FireRates = {0.3f, 0.8f, 1.f, 0.5f};
    fps->bloodParticle = Tagged("Blood", "Blood");
    fps->HitLayers = AllLayersBut(game::Layer::Detector, game::Layer::EnemyRoot);
    fps->Enemies = LayerMaskOf(game::Layer::Enemy, game::Layer::EnemyRoot);
    fps->Player = LayerMaskOf(game::Layer::Default);
    gunLabel = &w.CreateEntity("Gun Label").Add<UiText>();
    ammosText = &w.CreateEntity("Ammos Text").Add<UiText>();
    fps->GunLabel = Ref<UiText>(*gunLabel);
    fps->AmmosText = Ref<UiText>(*ammosText);
    Entity& line = w.CreateEntity("Message Line");
    line.Add<UiText>();
    auto& messenger = line.Add<game::AnimatedText>();
    messenger.autoPlay = false;
    fps->Messenger = Ref<game::AnimatedText>(messenger);
    sink = w.Logger().AddSink([this](Log::Level, const std::string& l) { log.push_back(l); });
    Settle(tw, p);
    // Drops what was logged during the start, so a test can compare the whole log with the lines
    // its own input caused.
    log.clear();
  }
  // The sink writes into log through this, and members are destroyed in reverse order, log before
  // the world. Left in place, a line logged during the world's teardown would go into a dead
  // vector.
  ~WeaponScene() { w.Logger().RemoveSink(sink); }

  // Gives the index of the one active gun, -1 for none and -2 for two or more, so a match with an
  // index also proves the other models hidden. With guns 0 and 2 active, shown goes from -1 to 0
  // to -2 and stays there.
  int Shown() const {
    int shown = -1;
    for (int i = 0; i < 4; ++i)
      if (guns[static_cast<size_t>(i)]->ActiveSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
  // Runs one frame with the given input. Script frames count from the call, so the input falls on
  // the next frame whenever this is used. A press holds through later frames until a release.
  void Frame(const std::string& script) {
    Script(w, "frame 1 " + script + "\n");
    tw.RunFrame();
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
  }
};

// The start step arms gun 0 with no call from the test. Arming copies the gun's label, type,
// index, fire rate, tip and ammunition into the current fields, hides the other models and logs
// nothing.
TEST(Weapons, StartArmsGunZeroAndArmingGunTwoShowsItAlone) {
  WeaponScene s;
  EXPECT_EQ(s.Shown(), 0);
  EXPECT_EQ(s.gunLabel->text, "Shotgun");
  EXPECT_EQ(s.fps->currentAmmo, 8);
  EXPECT_EQ(s.fps->maxAmmo, 8);

  s.fps->ActivateWeapon(2);
  EXPECT_EQ(s.Shown(), 2);
  EXPECT_EQ(s.gunLabel->text, "Rockets");
  EXPECT_EQ(s.fps->currentGunType, GunType::RocketLauncher);
  EXPECT_EQ(s.fps->currentGunIndex, 2);
  EXPECT_FLOAT_EQ(s.fps->fireRate, 1.f);
  EXPECT_EQ(s.fps->currentAmmo, 4);
  EXPECT_EQ(s.fps->maxAmmo, 5);
  EXPECT_EQ(s.fps->currentGunTip.get(), s.guns[2]->Child(0));
  EXPECT_TRUE(s.log.empty());
}

// ActivateWeapon must refuse gun 1 before it changes anything. A refusal halfway would leave, say,
// gun 0's model with gun 1's fire rate of 0.8.
TEST(Weapons, ArmingALockedGunChangesNothing) {
  WeaponScene s({1, 0, 1, 1});
  s.fps->ActivateWeapon(1);
  EXPECT_EQ(s.Shown(), 0);
  EXPECT_EQ(s.gunLabel->text, "Shotgun");
  EXPECT_EQ(s.fps->currentGunType, GunType::Shotgun);
  EXPECT_EQ(s.fps->currentGunIndex, 0);
  EXPECT_FLOAT_EQ(s.fps->fireRate, 0.3f);
  EXPECT_EQ(s.fps->currentAmmo, 8);
  EXPECT_EQ(s.fps->maxAmmo, 8);
}

TEST(Weapons, GunZeroLockedAtTheStartLeavesThePlayerUnarmedAndTheGateShut) {
  WeaponScene s({0, 1, 1, 1});
  EXPECT_EQ(s.fps->currentAmmo, 8);  // the starting ammunition
  // MaxAmmos[0] is 8, so 100 shows that no gun's numbers were copied. The 8 above cannot show
  // this, as it equals GunAmmos[0] too.
  EXPECT_EQ(s.fps->maxAmmo, 100);
  EXPECT_FALSE(s.fps->currentGunTip);
  s.Frame("press Fire1");
  EXPECT_EQ(CountTagged(s.w, "Flash"), 0u);
}

// A gun is valid when have is true and available is exactly 1. start is armed beforehand, armed is
// the gun expected after the input, and logLine is the single line that frame may log.
struct SwitchCase {
  const char* name;
  std::array<bool, 4> have;
  std::array<int, 4> available;
  int start;
  const char* input;  // one frame
  int armed;
  const char* logLine;
};

class Switching : public ::testing::TestWithParam<SwitchCase> {};

// The search goes one index at a time from the armed gun, wraps at the ends and comes to the armed
// gun last. Back from 0 with just 0 and 1 owned passes 3 and 2 and stops at 1.
TEST_P(Switching, ArmsTheNextValidGunOrLogsThatThereIsNone) {
  const SwitchCase& c = GetParam();
  WeaponScene s(c.available);
  s.fps->GunWeHave = c.have;
  // Opens each gun so that ActivateWeapon accepts whichever start the case names; it looks at
  // availability and not at ownership, which the case with no owned gun relies on. The case's own
  // availability goes back in before the input, when the search reads it.
  s.fps->GunAvailabale = {1, 1, 1, 1};
  s.fps->ActivateWeapon(c.start);
  s.fps->GunAvailabale = c.available;
  s.Frame(c.input);
  EXPECT_EQ(s.fps->currentGunIndex, c.armed);
  EXPECT_EQ(s.Shown(), c.armed);
  EXPECT_EQ(static_cast<int>(s.fps->currentGunType), c.armed);
  ASSERT_EQ(s.log.size(), 1u) << ::testing::PrintToString(s.log);
  EXPECT_EQ(s.log[0], c.logLine);
  // The label shows the armed gun's reserve, not its loaded bullets: after a wrap to gun 0 it
  // reads 20, not 8.
  EXPECT_EQ(s.ammosText->text, std::to_string(s.fps->AvailabaleAmmos[static_cast<size_t>(c.armed)]));
}

constexpr std::array<bool, 4> kAll{true, true, true, true};
// With availability {1, 2, 0, 1}, next from 0 passes guns 1 and 2 and lands on 3. When only gun 2
// is valid, the search comes full circle and arms it again, still logging NextGun. With no valid
// gun, the message takes that line's place.
INSTANTIATE_TEST_SUITE_P(
    Weapons, Switching,
    ::testing::Values(
        SwitchCase{"ForwardWrapsFromThreeToZero", kAll, {1, 1, 1, 1}, 3, "tap NextWeapon", 0, "NextGun"},
        SwitchCase{"BackWrapsFromZeroToThree", kAll, {1, 1, 1, 1}, 0, "tap PreviousWeapon", 3, "PreviousGun"},
        SwitchCase{"SkipsAGunNotOwned", {true, false, true, true}, {1, 1, 1, 1}, 0, "tap NextWeapon", 2, "NextGun"},
        SwitchCase{"SkipsAvailabilityOtherThanOne", kAll, {1, 2, 0, 1}, 0, "tap NextWeapon", 3, "NextGun"},
        SwitchCase{"BackSkipsDownAndWraps", {true, true, false, false}, {1, 1, 1, 1}, 0, "tap PreviousWeapon", 1,
                   "PreviousGun"},
        SwitchCase{"OnlyValidGunIsArmedAgain", {false, false, true, false}, {1, 1, 1, 1}, 2, "tap NextWeapon", 2,
                   "NextGun"},
        SwitchCase{"WheelUpIsNext", kAll, {1, 1, 1, 1}, 1, "axis \"Mouse ScrollWheel\" 0.1", 2, "NextGun"},
        SwitchCase{"NoValidGunKeepsTheArmedOne", {false, false, false, false}, {1, 1, 1, 1}, 1, "tap NextWeapon", 1,
                   "No valid gun found."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Weapons, GunsZeroAndTwoValidAlternateOnNext) {
  WeaponScene s;
  s.fps->GunWeHave = {true, false, true, false};
  s.Frame("tap NextWeapon");
  EXPECT_EQ(s.fps->currentGunIndex, 2);
  s.tw.RunFrame();
  s.Frame("tap NextWeapon");
  EXPECT_EQ(s.fps->currentGunIndex, 0);
  EXPECT_EQ(s.Count("NextGun"), 2);
}

// Next takes 0 to 1 and previous takes it back to 0. The index alone would look the same had
// nothing happened, so the order of the log lines is what proves both steps.
TEST(Weapons, WheelUpAndPreviousInOneFrameRunNextThenPrevious) {
  WeaponScene s;
  Script(s.w, "frame 1 axis \"Mouse ScrollWheel\" 0.1\nframe 1 tap PreviousWeapon\nframe 2 axis \"Mouse ScrollWheel\" 0\n");
  s.tw.RunFrame();
  EXPECT_EQ(s.log, (std::vector<std::string>{"NextGun", "PreviousGun"}));
  EXPECT_EQ(s.fps->currentGunIndex, 0);
}

struct ReloadCase {
  const char* name;
  int magazine, loaded, reserve;
  int loadedAfter, reserveAfter;
  const char* line;
};

class Reloading : public ::testing::TestWithParam<ReloadCase> {};

// A reload moves the smaller of the free space and the reserve. With 3 of 8 loaded and 20 in
// reserve, 5 move and 15 remain; with 2 in reserve just those move, giving 5 and 0.
TEST_P(Reloading, MovesReserveIntoTheMagazine) {
  const ReloadCase& c = GetParam();
  WeaponScene s;
  s.fps->MaxAmmos[0] = c.magazine;
  s.fps->GunAmmos[0] = c.loaded;
  s.fps->AvailabaleAmmos[0] = c.reserve;
  // Arming gun 0 again copies the changed numbers into the current fields, which would otherwise
  // still hold the 8 and 8 of the start.
  s.fps->ActivateWeapon(0);
  s.Frame("tap Reload");
  EXPECT_EQ(s.log, (std::vector<std::string>{"Reload", c.line}));
  EXPECT_EQ(s.fps->GunAmmos[0], c.loadedAfter);
  EXPECT_EQ(s.fps->currentAmmo, c.loadedAfter);
  EXPECT_EQ(s.fps->AvailabaleAmmos[0], c.reserveAfter);
  EXPECT_EQ(s.ammosText->text, std::to_string(c.reserveAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, Reloading,
    ::testing::Values(
        ReloadCase{"FillsUpToTheMagazine", 8, 3, 20, 8, 15, "Reloaded 5 bullets. Ammo in gun: 8, Reserve: 15"},
        ReloadCase{"TakesWhatTheReserveHolds", 8, 3, 2, 5, 0, "Reloaded 2 bullets. Ammo in gun: 5, Reserve: 0"},
        ReloadCase{"FullMagazineNeedsNone", 8, 8, 20, 8, 20, "Reload not needed or no reserve ammo."},
        ReloadCase{"EmptyReserveGivesNone", 8, 3, 0, 3, 0, "Reload not needed or no reserve ammo."},
        ReloadCase{"MagazineSizeZeroGrowsTheReserve", 0, 0, 1, 0, 6, "Reload not needed or no reserve ammo."}),
    [](const auto& info) { return std::string(info.param.name); });

// The first reload moves 5, leaving 8 loaded and 15 in reserve, so the second finds no space and
// must not touch the reserve. Coming back to gun 0 reads GunAmmos again, so the 8 shows that the
// reload reached the array and not just currentAmmo.
TEST(Weapons, ASecondReloadChangesNothingAndReloadedBulletsSurviveASwitch) {
  WeaponScene s;
  s.fps->GunAmmos[0] = 3;
  s.fps->ActivateWeapon(0);
  s.Frame("tap Reload");
  s.tw.RunFrame();
  s.Frame("tap Reload");
  EXPECT_EQ(s.log.back(), "Reload not needed or no reserve ammo.");
  EXPECT_EQ(s.fps->GunAmmos[0], 8);
  EXPECT_EQ(s.fps->AvailabaleAmmos[0], 15);
  s.tw.RunFrame();
  s.Frame("tap NextWeapon");
  s.tw.RunFrame();
  s.Frame("tap PreviousWeapon");
  EXPECT_EQ(s.fps->currentGunIndex, 0);
  EXPECT_EQ(s.fps->currentAmmo, 8);
}

// Each drop in gun 0's loaded count marks a shot, and 100 bullets keep the gun from running dry
// within the 120 frames.
TEST(Weapons, FireHeldShootsOncePerFireRate) {
  WeaponScene s;
  s.fps->GunAmmos[0] = 100;
  s.fps->ActivateWeapon(0);
  Script(s.w, "frame 1 press Fire1\n");
  std::vector<double> shots;
  int last = s.fps->GunAmmos[0];
  for (int i = 0; i < 120; ++i) {
    s.tw.RunFrame();
    if (s.fps->GunAmmos[0] != last) shots.push_back(s.w.Now());
    last = s.fps->GunAmmos[0];
  }
  ASSERT_GE(shots.size(), 6u);
  EXPECT_LE(shots.size(), 7u);  // 2 s at one shot per 0.3 s
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 0.3 - 1e-6);
    // A shot can only come on a frame, and 0.3 s is 18 frames, or 19 with rounding. The limit is
    // 0.325 s, so a gap of 19 frames, 0.317 s, passes and one of 20, 0.333 s, fails.
    EXPECT_LT(shots[i] - shots[i - 1], 0.3 + 1.5 / 60.0);  // the first frame at or after
  }
  // The flash copies stay in the world, so their number is a running total: one for each shot, not
  // one for each ray of the volley.
  EXPECT_EQ(CountTagged(s.w, "Flash"), shots.size());
}

// Holds the end of the shake between 10 and 20 frames after the shot, about 0.17 s to 0.33 s,
// without asking for an exact frame.
TEST(Weapons, ShotShakesTheViewForTheShakeDuration) {
  WeaponScene s;
  Entity& shake = s.w.CreateEntity("Shaky Cam");
  shake.SetActive(false);
  s.fps->ShakyCam = Ref<Entity>(shake);
  s.Frame("tap Fire1");
  EXPECT_TRUE(shake.ActiveSelf());
  s.tw.RunFrames(10);
  EXPECT_TRUE(shake.ActiveSelf());
  s.tw.RunFrames(10);
  EXPECT_FALSE(shake.ActiveSelf());
}

// A level manager with one room and an ammunition template that tags its copies.
game::DungeonManager& AddAmmoManager(WeaponScene& s) {
  Entity& room = s.w.CreateEntity("Room");
  auto& rm = room.Add<game::RoomManager>();
  auto& dm = s.w.CreateEntity("Dungeon Manager").Add<game::DungeonManager>();
  dm.Ammo = {Tagged("Ammo", "AmmoPickup")};
  // Gives the manager its start step before the controller is handed a reference to it.
  s.tw.RunFrame();
  (void)rm;
  s.fps->dungeonManager = Ref<game::DungeonManager>(dm);
  return dm;
}

// LastReprieve works as a latch. The reprieve sets it to 1, and while it stays there, holding fire
// on an empty gun brings no more pickups. After a reload, the next loaded shot finds it back at 0,
// and emptying the magazines again places 5 more.
TEST(Weapons, EveryMagazineEmptyGrantsOneReprievePerEmptying) {
  WeaponScene s;
  AddAmmoManager(s);
  // Gun 0 holds the last loaded bullet of all four guns, so one shot empties every magazine while
  // the reserves stay untouched.
  s.fps->GunAmmos = {1, 0, 0, 0};
  s.fps->ActivateWeapon(0);
  s.Frame("tap Fire1");
  EXPECT_EQ(s.fps->currentAmmo, 0);
  EXPECT_EQ(s.fps->LastReprieve, 0);
  s.tw.RunFrame();  // no input needed
  EXPECT_EQ(s.fps->LastReprieve, 1);
  const size_t placed = CountTagged(s.w, "AmmoPickup");
  EXPECT_EQ(placed, 5u);
  EXPECT_TRUE(s.fps->Messenger->IsTyping());
  s.Frame("press Fire1");  // reserves remain, but only loaded bullets count
  s.tw.RunFrames(60);
  EXPECT_EQ(CountTagged(s.w, "AmmoPickup"), placed);

  // A reload and a fire attempt open the way for the next one.
  s.Frame("release Fire1");
  s.Frame("tap Reload");
  EXPECT_EQ(s.fps->currentAmmo, 8);
  // Takes the gun to its last bullet without firing seven. Both copies of the count are set, since
  // no ActivateWeapon call follows to bring them in line.
  s.fps->GunAmmos[0] = 1;
  s.fps->currentAmmo = 1;
  s.tw.RunFrames(20);
  s.Frame("tap Fire1");
  EXPECT_EQ(s.fps->LastReprieve, 0);
  s.tw.RunFrame();
  EXPECT_EQ(s.fps->LastReprieve, 1);
  EXPECT_EQ(CountTagged(s.w, "AmmoPickup"), placed + 5u);
}

// The 3 bullets in gun 1 hold the reprieve back, since it asks for every magazine to be empty and
// not just the armed one. The 60 frames after the switch last 1 s, longer than gun 1's 0.8 s, so a
// shot must fall within them.
TEST(Weapons, EmptyGunWhileAnotherIsLoadedDoesNothingUntilASwitch) {
  WeaponScene s;
  AddAmmoManager(s);
  s.fps->GunAmmos = {0, 3, 0, 0};
  s.fps->ActivateWeapon(0);
  s.Frame("press Fire1");
  s.tw.RunFrames(5);
  EXPECT_EQ(CountTagged(s.w, "Flash"), 0u);
  EXPECT_EQ(CountTagged(s.w, "AmmoPickup"), 0u);
  EXPECT_EQ(s.fps->LastReprieve, 0);
  Script(s.w, "frame 1 tap NextWeapon\nframe 2 press Fire1\n");
  s.tw.RunFrames(60);  // the launcher's fire rate counts from the last shot of any gun
  EXPECT_LT(s.fps->GunAmmos[1], 3);
}

// The volley against a wall and a hit zone side by side: the random draws are replayed
// to know which ray hit first, and blood must follow that ray alone.
TEST(Weapons, BloodFollowsTheFirstHittingRayOfAVolley) {
  WeaponScene s;
  s.fps->GunAmmos[0] = 100;
  s.fps->ActivateWeapon(0);
  // The camera's square is x, y in [-0.5, 0.5] around (0, 1.7). Left of x = 0: a wall;
  // right of it and below y = 1.8: the zombie's torso zone; above: nothing.
  Slab(s.w, "Wall", {-1.1f, 2.4f, 3.f}, {2.f, 2.4f, 0.2f});
  auto m = enemytest::AddZonedEnemy(s.w, {"Spine1"}, {4.f, 0.f, 6.f});
  m.enemy->currentHealth = 1000000;
  s.tw.RunFrames(2);
  Entity* zone = m.skin->Child(1);
  ASSERT_NE(zone->Get<game::DamageTaker>(), nullptr);
  // The enemy's own steps would draw from the same generator once it chases.
  m.enemy->SetEnabled(false);
  // A kinematic body is not moved by forces or gravity, so the zone stays where it is put for all
  // the volleys.
  zone->Get<RigidBody>()->SetKinematic(true);
  zone->SetPosition({1.1f, 1.f, 6.f});
  zone->SetRotation(kIdentity);  // square to the rays, whatever way the enemy turned
  // Centred on (1.1, 1), this spans x from 0.1 to 2.1 and y from 0.25 to 1.75. The wall ends at x
  // = -0.1, which leaves a gap 0.2 wide where rays hit neither.
  zone->Get<BoxCollider>()->SetSize(Vec3(2.f, 1.5f, 0.2f));
  s.tw.RunFrame();

  int withBlood = 0, without = 0;
  for (int volley = 0; volley < 30; ++volley) {
    s.tw.RunFrames(20);
    // The world's generator and the replay start from the same seed just before the shot. The
    // replay holds only while nothing else draws from the world's generator before the volley's
    // last ray.
    s.w.Rand().Seed(static_cast<uint32_t>(volley + 1));
    Random replay(static_cast<uint32_t>(volley + 1));
    const Vec3 eye = s.p.head->Position();
    const size_t bloodBefore = CountTagged(s.w, "Blood");
    const int healthBefore = m.enemy->currentHealth;
    s.Frame("tap Fire1");
    // Replays the volley's draws (edges within 0.03 are left out: the aim is not exact). The
    // wall covers x < -0.1 and the zone x > 0.1 below y = 1.75, the eye at (0, 1.7).
    int first = 0;  // 1 wall, 2 zone
    int zoneHits = 0;
    bool edge = false;
    // Ten rays with two draws each, the vertical offset first and the sideways one second. The gun
    // code must keep that count and order, or the replay goes wrong. With a = -0.1 and b = 0.3 the
    // ray runs at (0.3, 1.6) and hits the zone.
    for (int i = 0; i < 10; ++i) {
      const float a = replay.Float(-0.5f, 0.5f);
      const float b = replay.Float(-0.5f, 0.5f);
      const float x = eye.x + b, y = eye.y + a;
      // One ray near a border spoils the whole volley, since it might be the first to hit. x =
      // 0.12 lies 0.02 from the zone's side and counts as an edge.
      edge = edge || std::abs(std::abs(x) - 0.1f) < 0.03f || std::abs(y - 1.75f) < 0.03f;
      const bool hitsZone = x > 0.1f && y < 1.75f;
      const bool hitsWall = x < -0.1f;
      if ((hitsZone || hitsWall) && first == 0) first = hitsZone ? 2 : 1;
      zoneHits += hitsZone;
    }
    if (edge) continue;
    // Blood from earlier volleys is still in the world, hence the difference. It is 1 even when
    // several rays hit the zone.
    const size_t blood = CountTagged(s.w, "Blood") - bloodBefore;
    if (first == 2) {
      EXPECT_EQ(blood, 1u) << volley;
      ++withBlood;
    } else if (first == 1) {
      EXPECT_EQ(blood, 0u) << volley;
      ++without;
      if (zoneHits > 0) {
        EXPECT_LT(m.enemy->currentHealth, healthBefore) << "later rays still do damage";
      }
    }
  }
  // Roughly one ray in six falls near a border, so just four or five of the 30 volleys can be
  // expected to be judged. These checks fail a run in which either kind of first hit did not come
  // up.
  EXPECT_GT(withBlood, 0);
  EXPECT_GT(without, 0);
}

struct WakeCase {
  const char* name;
  float distance;
  bool wall;
  bool woken;
};

class Waking : public ::testing::TestWithParam<WakeCase> {};

TEST_P(Waking, EnemiesInReachThatSeeThePlayerAreWoken) {
  const WakeCase& c = GetParam();
  WeaponScene s;
  auto m = enemytest::AddEnemy(s.w, "Zombie", {0.f, 0.f, c.distance});
  m.root->SetLayer(kEnemyLayer);
  m.root->Add<CapsuleCollider>(0.35f, 1.8f).center = Vec3(0.f, 0.9f, 0.f);
  if (c.wall) Slab(s.w, "Wall", {0.f, 3.f, c.distance / 2.f}, {6.f, 3.f, 0.3f});
  s.tw.RunFrames(2);
  // The enemy may have noticed the player by itself in the frames before, so the flag is cleared
  // ahead of the shot.
  m.enemy->playerDetected = false;
  // Fire pointing away, so no pellet reaches the enemy.
  s.p.entity->SetRotation(Euler(0.f, 180.f, 0.f));
  s.Frame("tap Fire1");
  EXPECT_EQ(m.enemy->playerDetected, c.woken);
}

// The clear cases place the reach between 12 and 16 units. The wall case keeps the distance at 12,
// so the blocked view alone makes the difference.
INSTANTIATE_TEST_SUITE_P(Weapons, Waking,
                         ::testing::Values(WakeCase{"TwelveUnitsClear", 12.f, false, true},
                                           WakeCase{"SixteenUnits", 16.f, false, false},
                                           WakeCase{"BehindAWall", 12.f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The enemy stands behind the player, out of the volley's way. The ten frames after the press last
// 0.17 s, less than the 0.3 s fire rate, so no second shot falls among them, yet the cleared flag
// must come back in each.
TEST(Weapons, HoldingFireWakesEveryFrameEvenBetweenShots) {
  WeaponScene s;
  auto m = enemytest::AddEnemy(s.w, "Zombie", {0.f, 0.f, -10.f});
  m.root->SetLayer(kEnemyLayer);
  m.root->Add<CapsuleCollider>(0.35f, 1.8f).center = Vec3(0.f, 0.9f, 0.f);
  s.tw.RunFrames(2);
  s.Frame("press Fire1");
  for (int i = 0; i < 10; ++i) {
    m.enemy->playerDetected = false;
    s.tw.RunFrame();
    EXPECT_TRUE(m.enemy->playerDetected) << i;
  }
}

}  // namespace

namespace {

// A projectile big enough that every pellet of a volley meets it, flying slowly up and away.
Template BigProjectile() {
  return Template("Big Projectile", [](Entity& root) {
    // With a radius of 1 the sphere covers the whole spread square, whose corners lie 0.71 from
    // its centre, while it has barely left the view's axis.
    root.Add<SphereCollider>(1.f);
    root.Add<RigidBody>().SetUseGravity(false);
    auto& p = root.Add<game::Projectile>();
    p.thisProjectileType = game::Projectile::ProjectileType::Rocket;
    p.ForceMultiplier = 0.2f;
    p.Explosion = Tagged("Boom", "Explosion");
  });
}

TEST(Weapons, APelletBlowsUpAFlyingProjectile) {
  WeaponScene s;
  Entity& flying = s.w.Spawn(BigProjectile(), {0.f, 1.7f, 6.f}, Euler(-90.f, 0.f, 0.f));
  Ref<Entity> alive(flying);
  s.tw.RunFrames(3);
  ASSERT_TRUE(alive);
  EXPECT_EQ(CountTagged(s.w, "Explosion"), 0u);
  s.Frame("tap Fire1");
  s.tw.RunFrame();
  EXPECT_EQ(CountTagged(s.w, "Explosion"), 1u);
  EXPECT_TRUE(!alive || alive->IsPendingDestroy());
}

// gun is the gun's index and also the number in its projectile's tag. aimDistance is how far along
// the view the aim point lies.
struct LaunchCase {
  const char* name;
  int gun;
  float aimDistance;
};

class Launching : public ::testing::TestWithParam<LaunchCase> {};

// The shot takes a point on the view line, turns the gun's tip towards it and spawns the copy with
// the tip's position and rotation. The tip sits beside the eye, so a shot parallel to the view
// would pass the point by.
TEST_P(Launching, TurnsTheTipToTheAimPointAndLaunchesFromIt) {
  const LaunchCase& c = GetParam();
  WeaponScene s;
  s.fps->Grenade = Tagged("Grenade", "Launched1");
  s.fps->Rocket = Tagged("Rocket", "Launched2");
  s.fps->Spike = Tagged("Spike", "Launched3");
  s.fps->ActivateWeapon(c.gun);
  s.tw.RunFrames(70);  // past the slowest gun's fire rate since the start
  s.p.head->SetLocalRotation(Euler(20.f, 0.f, 0.f));  // looking down a little
  s.fps->yRotate = 20.f;
  // From an eye height of 1.7, a view 20 degrees down reaches height 0 after about 5 units. An aim
  // point at 10 or 100 lies beyond that, so it is a fixed distance and not the place where the
  // view meets the floor.
  const Vec3 aim = s.p.head->Position() + s.p.head->Forward() * c.aimDistance;
  Entity& tip = *s.guns[static_cast<size_t>(c.gun)]->Child(0);
  const Quat before = tip.Rotation();
  s.Frame("tap Fire1");
  const auto copies = s.w.FindAllByTag("Launched" + std::to_string(c.gun));
  ASSERT_EQ(copies.size(), 1u);
  for (int other = 1; other <= 3; ++other)
    if (other != c.gun) {
      EXPECT_TRUE(s.w.FindAllByTag("Launched" + std::to_string(other)).empty());
    }
  const Vec3 toAim = glm::normalize(aim - tip.Position());
  EXPECT_GT(glm::dot(tip.Forward(), toAim), 0.9999f);
  EXPECT_GT(glm::dot(copies[0]->Forward(), toAim), 0.9999f);
  EXPECT_LT(Distance(copies[0]->Position(), tip.Position()), 1e-4f);
  EXPECT_EQ(copies[0]->Parent(), nullptr);
  // The flash took the tip's rotation from before the turn.
  const auto flashes = s.w.FindAllByTag("Flash");
  ASSERT_EQ(flashes.size(), 1u);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(std::abs(glm::dot(flashes[0]->Rotation(), before)), 0.9999f);
}

INSTANTIATE_TEST_SUITE_P(Weapons, Launching,
                         ::testing::Values(LaunchCase{"Grenade", 1, 10.f}, LaunchCase{"Rocket", 2, 10.f},
                                           LaunchCase{"Spike", 3, 100.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
