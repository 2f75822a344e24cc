#include "content/FarRoom.h"

#include <memory>
#include <string>

#include "content/ActivateOnEntry.h"
#include "content/Rooms.h"
#include "content/Shapes.h"
#include "content/Traps.h"
#include "level/AudioRandomize.h"
#include "level/GameLayers.h"
#include "level/ReflectionProbeUpdater.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ReflectionProbe.h"

namespace content {
using namespace platform;

namespace {

constexpr float kHalf = kRoomSize * 0.5f;
constexpr float kWallFace = kHalf - 0.2f;  // the inner face of a wall, from the room centre
constexpr float kTorchHeight = 2.2f;

// A mount on the inner face of a wall, its +Z pointing into the room.
Entity& WallMount(World& w, Entity& room, const std::string& name, Vec3 local, float yaw) {
  Entity& mount = w.CreateEntity(name, &room);
  mount.SetLocalPosition(local);
  mount.SetLocalRotation(Euler(0.f, yaw, 0.f));
  return mount;
}

std::shared_ptr<const SoundClip> Creak(float hz) {
  return synth::Mix({synth::Sweep(hz, hz * 0.7f, 0.7f, 0.3f, synth::Wave::Saw, {0.05f, 0.1f, 0.7f, 0.3f}),
                     synth::NoiseBurst(0.5f, 0.08f, 0.2f, {0.05f, 0.f, 1.f, 0.3f}, 3)},
                    "creak");
}

void CreakingBarrel(World& w, Entity& parent, Vec3 local, float hz) {
  const Vec3 size(0.8f, 1.f, 0.8f);
  Entity& barrel = w.CreateEntity("Barrel", &parent);
  barrel.SetLocalPosition(local + Vec3(0.f, size.y * 0.5f, 0.f));
  barrel.Add<MeshRenderer>(Mesh::Cylinder(size.x * 0.5f, size.y, 14),
                           MakeMaterial("Barrel Wood", Color(0.42f, 0.27f, 0.13f, 1.f)));
  barrel.Add<BoxCollider>(size);
  auto& sound = barrel.Add<SoundSource>();
  sound.clip = Creak(hz);
  sound.spatialBlend = 1.f;
  sound.maxDistance = 15.f;
  sound.SetVolume(0.7f);
  barrel.Add<game::AudioRandomize>();
}

}  // namespace

void FurnishFarRoom(World& w, Entity& room) {
  // In front of the scary window: walking up to look at it springs the spikes.
  Entity& trapTile = w.CreateEntity("Trap Tile", &room);
  trapTile.SetLocalPosition(Vec3(3.f, 0.f, 3.f));
  BuildSpikeTrap(w, trapTile);

  BuildScaryWindow(w, WallMount(w, room, "Window Mount", {kWallFace, 1.9f, 2.5f}, -90.f));

  // The torches and the creaking barrels wait, switched off, until the player steps in
  // through the doorway: then the torches flare up and the barrels creak. Torches on the
  // far half's walls only: their light must not reach the ledge room.
  Entity& waking = w.CreateEntity("Waking Props", &room);
  BuildWallTorch(w, WallMount(w, waking, "Torch Mount", {kWallFace, kTorchHeight, -2.5f}, -90.f));
  BuildWallTorch(w, WallMount(w, waking, "Torch Mount", {3.f, kTorchHeight, kWallFace}, 180.f));
  BuildWallTorch(w, WallMount(w, waking, "Torch Mount", {3.f, kTorchHeight, -kWallFace}, 0.f));
  CreakingBarrel(w, waking, {kHalf - 1.2f, 0.f, -kHalf + 1.2f}, 190.f);
  CreakingBarrel(w, waking, {kHalf - 1.2f, 0.f, kHalf - 1.3f}, 150.f);
  waking.SetActive(false);

  Entity& doorway = w.CreateEntity("Far Room Threshold", &room);
  doorway.SetLocalPosition(Vec3(-kHalf + 1.f, 1.f, 0.f));
  doorway.SetLayer(LayerIndex(game::Layer::TrapVolume));
  doorway.Add<BoxCollider>(Vec3(1.2f, 2.f, 3.f)).SetTrigger(true);
  doorway.Add<ActivateOnEntry>().targets = {Ref<Entity>(waking)};

  Entity& probe = w.CreateEntity("Reflection Probe", &room);
  probe.SetLocalPosition(Vec3(0.f, 2.f, 0.f));
  probe.Add<ReflectionProbe>();
  probe.Add<game::ReflectionProbeUpdater>();
}

}  // namespace content
