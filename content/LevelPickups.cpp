/*
 * Places pickups by composing entities in the world. Ammunition crates and locked doors are
 * assembled here from boxes, colliders and a body, while guns and loot come from templates and
 * helpers elsewhere in the content code. The first level's layout calls both builders and works
 * out its nook from the room size, so wall, door and secret move together if the room changes.
 */
#include "content/LevelPickups.h"

#include "content/GunModels.h"
#include "content/PickupTemplates.h"
#include "content/Rooms.h"
#include "content/Shapes.h"
#include "level/GameLayers.h"
#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace content {
using namespace platform;

namespace {
constexpr float kDoorMass = 6.f;
const Vec3 kCrate{0.6f, 0.45f, 0.45f};
}  // namespace

Entity& PlaceAmmoCrate(World& w, const std::string& tag, Vec3 position) {
  // Any tag but "AmoFree" gives the gated crate's name and colour; the tag itself is stored as
  // passed.
  const bool free = tag == "AmoFree";
  Entity& crate = w.CreateEntity(free ? "Free Ammo Crate" : "Ammo Crate");
  crate.SetTag(tag);
  crate.SetPosition(position);
  crate.SetLayer(LayerIndex(game::Layer::Detector));  // shots pass the walk-in volume
  // A walk-in volume a little larger than the crate.
  crate.Add<BoxCollider>(kCrate + Vec3(0.3f, 0.6f, 0.3f)).SetTrigger(true);
  Entity& body = w.CreateEntity("Crate Body", &crate);
  // Cancels the root's height so the body stands on the floor at y 0: with position.y 0.3 the
  // local y is 0.225 - 0.3 = -0.075.
  body.SetLocalPosition({0.f, kCrate.y * 0.5f - position.y, 0.f});
  body.Add<MeshRenderer>(Mesh::Box(kCrate), MakeMaterial("Ammo Crate", free ? Color(0.35f, 0.42f, 0.2f, 1.f)
                                                                              : Color(0.55f, 0.3f, 0.12f, 1.f)));
  Entity& band = w.CreateEntity("Crate Band", &body);
  band.SetLocalPosition({0.f, kCrate.y * 0.5f, 0.f});
  band.Add<MeshRenderer>(Mesh::Box({kCrate.x + 0.02f, 0.05f, kCrate.z + 0.02f}),
                         MakeMaterial("Brass", Color(0.85f, 0.65f, 0.25f, 1.f)));
  return crate;
}

Entity& PlaceLockedDoor(World& w, const std::string& key, Vec3 centre, Vec3 size) {
  Entity& door = SolidBox(w, "DoorExit" + key, centre, size, MakeMaterial("Door", Color(0.35f, 0.22f, 0.12f, 1.f)));
  auto& body = door.Add<RigidBody>();
  body.SetMass(kDoorMass);
  // While kinematic, the door ignores gravity and pushes; the mass set above counts only once it
  // becomes dynamic.
  body.SetKinematic(true);
  return door;
}

void PlaceFirstLevelPickups(World& w) {
  // The hall's south end, out of reach of the pickups' drift from the spawn point.
  constexpr float z = -4.8f;
  PlaceGun(w, 0, {1.4f, 0.25f, z});
  w.Spawn(GoldStackPickup(), {2.4f, 0.1f, z}, kIdentity);
  w.Spawn(ShellsPickup(), {3.2f, 0.1f, z}, kIdentity);
  w.Spawn(HealthPotionPickup(), {4.8f, 0.1f, z}, kIdentity);
  PlaceAmmoCrate(w, "AmoFree", {5.4f, 0.3f, z});

  PlaceAmmoCrate(w, "Amo", {-5.f, 0.3f, -5.2f});

  // The far room's north-east corner is walled off into a nook holding a secret.
  const Vec3 far(2.f * kRoomSize, 0.f, 0.f);
  const float inner = kRoomSize * 0.5f - 0.2f;  // the walls' inner faces
  const float nook = 2.2f, height = 2.5f, thick = 0.2f;
  // The wall spans x from inner - 2.4 to inner - 2.2 and the door below spans the same range in z,
  // so the two meet at the corner without overlapping.
  SolidBox(w, "Nook Wall", far + Vec3(inner - nook - thick * 0.5f, height * 0.5f, inner - nook * 0.5f),
           {thick, height, nook}, MakeMaterial("Nook Stone", Color(0.42f, 0.4f, 0.38f, 1.f)));
  PlaceLockedDoor(w, "1", far + Vec3(inner - nook * 0.5f, height * 0.5f, inner - nook - thick * 0.5f),
                  {nook, height, thick});
  w.Spawn(SecretPickup(), far + Vec3(inner - nook * 0.5f, 0.1f, inner - nook * 0.5f), kIdentity);
  // The string must stay the same as the door's key above.
  w.Spawn(KeyPickup("1"), far + Vec3(-3.5f, 0.1f, 4.f), kIdentity);
}

}  // namespace content
