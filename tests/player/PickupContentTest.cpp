// The pickups as the content builds them: every collectible carries what a pickup needs,
// the first level holds the locked door with its key, the secret and the tag pickups and
// gives its manager ammunition to respawn, and the player scene's flash image lights up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/EnemyLoot.h"
#include "content/GameScenes.h"
#include "content/PickupTemplates.h"
#include "level/DungeonManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/ui/UiImage.h"
#include "player/Pickup.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;
using game::Pickup;
using Type = Pickup::PickupType;

namespace {

TEST(PickupContent, EveryCollectibleCarriesBodyBoxReachSoundVisualsAndItsType) {
  struct Case {
    const Template* t;
    Type type;
  };
  // The cases keep pointers to the templates, so the key needs a variable that lives until the end
  // of the test.
  const Template key = content::KeyPickup("7");
  const std::vector<Case> cases = {
      {&content::GoldCoinPickup(), Type::Gold},         {&content::GoldPilePickup(), Type::Gold},
      {&content::GoldStackPickup(), Type::Gold},        {&content::HealthPotionPickup(), Type::HealthPotion},
      {&content::SmallHealthPotionPickup(), Type::HealthPotion}, {&content::ShellsPickup(), Type::ShotgunAmmo},
      {&content::GrenadesPickup(), Type::Grenades},     {&content::RocketsPickup(), Type::Rockets},
      {&content::SpikesPickup(), Type::Spikes},         {&content::SecretPickup(), Type::Secret},
      {&key, Type::Key},
  };
  TestWorld tw;
  World& w = tw.world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t->Name());
    // No frame runs in this test, so the checks see each pickup just as Spawn leaves it, and it
    // doesn't matter that all of them pile up at the origin.
    Entity& e = w.Spawn(*c.t, Vec3(0.f), kIdentity);
    EXPECT_EQ(e.Tag(), "Pickup");
    const Pickup* p = e.Get<Pickup>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->thisPickupType, c.type);
    EXPECT_GT(p->amount, 0);
    // Only the key carries an identifier, here the "7" it was built with; on the others it must be
    // empty.
    EXPECT_EQ(p->key, c.type == Type::Key ? "7" : "");
    const RigidBody* body = e.Get<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic()) << "it must hop";
    ASSERT_NE(e.Get<BoxCollider>(), nullptr);
    // The entity's own box is solid, so that the pickup can rest on the floor. The reach that
    // notices the player is a separate trigger, counted below.
    EXPECT_FALSE(e.Get<BoxCollider>()->IsTrigger());
    int reaches = 0;
    // IsTrigger adds 0 or 1, so the solid box doesn't count and the sum is the number of triggers
    // on the pickup.
    for (Collider* col : e.GetAllInChildren<Collider>()) reaches += col->IsTrigger();
    EXPECT_EQ(reaches, 1);
    ASSERT_NE(e.Get<SoundSource>(), nullptr);
    EXPECT_NE(e.Get<SoundSource>()->clip, nullptr);
    // With no renderer on the entity itself, the one found by the next check must sit on a child.
    EXPECT_EQ(e.Get<MeshRenderer>(), nullptr) << "visuals on children, hidden when taken";
    EXPECT_NE(e.GetInChildren<MeshRenderer>(), nullptr);
  }
  // Enemies drop these, and the ammunition list holds one of each gun's.
  std::map<Type, int> ammo;
  // A missing map entry starts at 0. Comparing the whole map catches a missing type, an extra one
  // and a duplicate: two shell pickups would give ShotgunAmmo a count of 2.
  for (const Template& t : content::AmmoLoot()) ++ammo[w.Spawn(t, Vec3(0.f), kIdentity).Get<Pickup>()->thisPickupType];
  EXPECT_EQ(ammo, (std::map<Type, int>{{Type::ShotgunAmmo, 1}, {Type::Grenades, 1}, {Type::Rockets, 1}, {Type::Spikes, 1}}));
}

TEST(PickupContent, TheFirstLevelHoldsTheDoorItsKeyTheSecretAndTheTagPickups) {
  TestWorld tw(3);
  World& w = tw.world;
  // The scenes have to be registered before the level can be loaded by name.
  content::RegisterGameScenes(w.Builds());
  w.LoadSingleNow(content::kFirstLevel);
  tw.RunFrame();
  Entity* door = w.FindByName("DoorExit1");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(door->Get<RigidBody>(), nullptr);
  // A kinematic body is what keeps the door shut; the end of this test checks that the key turns
  // this off.
  EXPECT_TRUE(door->Get<RigidBody>()->IsKinematic());
  int keys = 0, secrets = 0;
  for (Pickup* p : w.FindAll<Pickup>()) {
    // The comparison yields 0 or 1, so this counts the keys marked "1". A key with another mark
    // would go unnoticed here, while every secret is counted.
    keys += p->thisPickupType == Type::Key && p->key == "1";
    secrets += p->thisPickupType == Type::Secret;
  }
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(secrets, 1);
  std::vector<std::string> guns;
  for (Entity* g : w.FindAllByTag("Gun")) guns.push_back(g->Name());
  // Sorting makes the comparison independent of the order in which the world returns its entities;
  // the expected names are in alphabetical order.
  std::sort(guns.begin(), guns.end());
  EXPECT_EQ(guns, (std::vector<std::string>{"GrenadeLauncher", "RocketLauncher", "Shotgun", "SpikeGun"}));
  // Exactly one entity for each tag also means that the FindByTag calls below can't pick a
  // different one.
  EXPECT_EQ(w.FindAllByTag("Amo").size(), 1u);
  EXPECT_EQ(w.FindAllByTag("AmoFree").size(), 1u);
  for (Entity* e : {w.FindByTag("Amo"), w.FindByTag("AmoFree")}) {
    ASSERT_NE(e->Get<Collider>(), nullptr);
    EXPECT_TRUE(e->Get<Collider>()->IsTrigger());
  }
  auto* manager = w.FindFirst<game::DungeonManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->Ammo == content::AmmoLoot()) << "the ammunition it respawns";
  // The level's own key, handed over as its touch would, frees the door.
  tw.RunSeconds(1.2);
  auto* player = w.FindFirst<FPS_Player_Controller>();
  ASSERT_NE(player, nullptr);
  // PickUpItem gets the pickup's own type, amount and key, without moving the player there. No
  // frame runs before the door is checked, so the door must be freed within the call itself.
  for (Pickup* p : w.FindAll<Pickup>())
    if (p->thisPickupType == Type::Key) player->PickUpItem(p->thisPickupType, p->amount, p->key);
  EXPECT_FALSE(door->Get<RigidBody>()->IsKinematic());
}

TEST(PickupContent, ThePlayerScenesFlashImageLightsOnHitAndFades) {
  TestWorld tw(1, 50.f);
  World& w = tw.world;
  EmptyLevel(w);
  content::BuildPlayerScene(w);
  auto* fps = w.FindFirst<FPS_Player_Controller>();
  ASSERT_NE(fps, nullptr);
  ASSERT_TRUE(fps->PickUpDisplay);
  UiImage* image = fps->PickUpDisplay->entity().Get<UiImage>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->material, nullptr);
  tw.RunFrames(3);
  // The image is judged by DrawColor, and its alpha must be exactly 0 both before the pickup and
  // after the fade.
  EXPECT_EQ(image->DrawColor().a, 0.f) << "dark until a pickup";
  fps->PickUpItem(Type::Gold, 1, "");
  tw.RunFrame();
  const Color lit = image->DrawColor();
  EXPECT_GT(lit.a, 0.f);
  // The ratio of green to red stays the same when both are dimmed alike: 1 and 0.81 at half
  // strength are 0.5 and 0.405, still 0.81. So the colour can be checked at whatever strength the
  // flash has after one frame.
  EXPECT_NEAR(lit.g / lit.r, 0.81f, 1e-3f) << "in the gold colour";
  tw.RunSeconds(0.6);
  EXPECT_EQ(image->DrawColor().a, 0.f);
}

}  // namespace
