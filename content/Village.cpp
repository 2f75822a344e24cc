// The village: a town under the moon with a few houses, a well and two traps, and ahead
// of the spawn point the crypt whose doorway leads down into a random dungeon.
#include "content/DungeonLevels.h"
#include "content/LayerMatrix.h"
#include "content/Shapes.h"
#include "content/Traps.h"
#include "level/DungeonEntrance.h"
#include "level/DungeonManager.h"
#include "level/PlayerSpawn.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"

namespace content {
using namespace platform;

namespace {
// Side of the square ground, centred on the origin, so it reaches 30 units each way and holds the
// crypt, whose back ends at z 18.
constexpr float kGround = 60.f;
// The crypt: its front face at kCryptFront, the doorway in its middle.
constexpr float kCryptFront = 12.f;
constexpr float kCryptWidth = 7.f;
constexpr float kCryptDepth = 6.f;
constexpr float kCryptHeight = 4.5f;
constexpr float kCryptDoor = 2.4f;
constexpr float kCryptWall = 0.5f;
constexpr float kClickSeconds = 0.05f;

// Takes the house's footprint centre at ground level. SolidBox wants the centre of the box, hence
// the half-height lift: a house 3 high is centred at 1.5, and its roof, 0.6 thick and centred at
// 3.3, rests exactly on the walls and overhangs them by 0.3 on each side.
void House(World& w, const std::string& name, Vec3 at, Vec3 size, const std::shared_ptr<Material>& walls,
           const std::shared_ptr<Material>& roof) {
  SolidBox(w, name, at + Vec3(0.f, size.y * 0.5f, 0.f), size, walls);
  SolidBox(w, name + " Roof", at + Vec3(0.f, size.y + 0.3f, 0.f), Vec3(size.x + 0.6f, 0.6f, size.z + 0.6f), roof);
}

// A stone slab in the ground with a trap on it.
void TrapTile(World& w, Vec3 at, bool blades, const std::shared_ptr<Material>& stone) {
  // The slab is 0.2 thick and centred 0.09 below the given point, so its top stands 0.01 above the
  // ground. Level with the ground, the two faces would flicker through each other.
  Entity& tile = SolidBox(w, blades ? "Blade Trap Tile" : "Spike Trap Tile", at + Vec3(0.f, -0.09f, 0.f),
                          Vec3(3.f, 0.2f, 3.f), stone);
  Entity& mount = w.CreateEntity("Trap Mount", &tile);
  // This is the height of the slab's top (-0.09 + 0.1 = 0.01), where the trap builders expect
  // their origin.
  mount.SetPosition(at + Vec3(0.f, 0.01f, 0.f));
  if (blades) BuildBladeTrap(w, mount);
  else BuildSpikeTrap(w, mount);
}
}  // namespace

void BuildVillage(World& w) {
  SetGameLayerMatrix(w);
  auto& settings = w.Service<RenderSettings>();
  settings.fog = true;
  settings.fogDensity = 0.035f;
  settings.fogColor = Color(0.12f, 0.14f, 0.2f, 1.f);
  // Background and fog share a colour so that distant shapes fade into the sky instead of standing
  // out against it.
  settings.clearColor = settings.fogColor;
  settings.ambient = Color(0.3f, 0.3f, 0.36f, 1.f);
  Entity& moon = w.CreateEntity("Moonlight");
  moon.SetEuler(Vec3(50.f, 30.f, 0.f));
  moon.Add<Light>(Light::Type::Directional, Color(0.6f, 0.65f, 0.85f, 1.f), 0.45f);

  auto grass = MakeMaterial("Grass", Color(0.22f, 0.3f, 0.16f, 1.f));
  auto path = MakeMaterial("Path", Color(0.4f, 0.34f, 0.26f, 1.f));
  auto plaster = MakeMaterial("Plaster", Color(0.62f, 0.56f, 0.46f, 1.f));
  auto roof = MakeMaterial("Roof", Color(0.38f, 0.16f, 0.12f, 1.f));
  auto stone = MakeMaterial("Crypt Stone", Color(0.5f, 0.5f, 0.52f, 1.f));
  auto dark = MakeMaterial("Crypt Dark", Color(0.02f, 0.02f, 0.03f, 1.f));
  stone->tintProperty = "_WallColor";

  Entity& manager = w.CreateEntity("Dungeon Manager");
  auto& dm = manager.Add<game::DungeonManager>();
  dm.isVillage = true;
  // The crypt, the well and the trap tiles are built with this same stone.
  dm.wallMaterial = stone;
  dm.wallColor = Color(0.55f, 0.55f, 0.58f, 1.f);
  dm.DungeonIntro = "THE VILLAGE\r\nTHE CRYPT LIES AHEAD\r\nWALK IN WHEN YOU ARE READY";

  Entity& spawn = w.CreateEntity("Player Spawn");
  spawn.SetPosition({0.f, 0.f, 0.f});
  spawn.Add<game::PlayerSpawn>();  // facing +Z, the crypt

  SolidBox(w, "Ground", {0.f, -0.1f, 0.f}, {kGround, 0.2f, kGround}, grass);
  // Runs from the spawn point at z 0 to the crypt front at z 12, its underside on the ground and
  // its top 0.01 above it.
  SolidBox(w, "Path", {0.f, 0.005f, kCryptFront * 0.5f}, {2.5f, 0.01f, kCryptFront}, path);

  House(w, "House 1", {-9.f, 0.f, 4.f}, {5.f, 3.f, 4.f}, plaster, roof);
  House(w, "House 2", {9.f, 0.f, 3.f}, {4.f, 3.5f, 5.f}, plaster, roof);
  House(w, "House 3", {-10.f, 0.f, -8.f}, {6.f, 3.f, 4.f}, plaster, roof);
  House(w, "House 4", {10.f, 0.f, -7.f}, {4.f, 2.8f, 4.f}, plaster, roof);
  SolidBox(w, "Well", {5.f, 0.45f, -3.f}, {1.6f, 0.9f, 1.6f}, stone);
  TrapTile(w, {6.f, 0.f, 7.f}, false, stone);
  TrapTile(w, {-5.f, 0.f, -4.f}, true, stone);

  // The crypt: side walls, back, roof, and a front with a doorway; dark inside.
  const float zMid = kCryptFront + kCryptDepth * 0.5f;
  const float hy = kCryptHeight * 0.5f;
  for (float s : {-1.f, 1.f}) {
    // Side walls are centred at x 3.25 either way, which puts their outer faces at 3.5, flush with
    // the ends of the front and back walls.
    SolidBox(w, "Crypt Side", {s * (kCryptWidth - kCryptWall) * 0.5f, hy, zMid}, {kCryptWall, kCryptHeight, kCryptDepth},
             stone);
    // What the doorway leaves of the front, split in two: (7 - 2.4) / 2 = 2.3. Each piece is
    // centred at 2.35 and so spans x 1.2 to 3.5 on its side of the door.
    const float frontPiece = (kCryptWidth - kCryptDoor) * 0.5f;
    SolidBox(w, "Crypt Front", {s * (kCryptDoor + frontPiece) * 0.5f, hy, kCryptFront + kCryptWall * 0.5f},
             {frontPiece, kCryptHeight, kCryptWall}, stone);
    Entity& mount = w.CreateEntity("Torch Mount");
    mount.SetPosition({s * (kCryptDoor * 0.5f + 0.8f), 2.4f, kCryptFront});
    mount.SetRotation(Euler(0.f, 180.f, 0.f));  // out of the wall, toward the village
    BuildWallTorch(w, mount);
  }
  // Fills the gap over the door from y 3 up to 4.5, leaving an opening 2.4 wide and 3 high. A
  // change to its height must change the 0.75 offset, which is half of it.
  SolidBox(w, "Crypt Lintel", {0.f, kCryptHeight - 0.75f, kCryptFront + kCryptWall * 0.5f},
           {kCryptDoor, 1.5f, kCryptWall}, stone);
  SolidBox(w, "Crypt Back", {0.f, hy, kCryptFront + kCryptDepth - kCryptWall * 0.5f},
           {kCryptWidth, kCryptHeight, kCryptWall}, stone);
  SolidBox(w, "Crypt Roof", {0.f, kCryptHeight + 0.25f, zMid}, {kCryptWidth + 0.6f, 0.5f, kCryptDepth + 0.6f}, stone);
  // A thin dark slab from z 13.5 to the inner face of the back wall at 17.5, raised just clear of
  // the ground.
  SolidBox(w, "Crypt Stairs", {0.f, 0.01f, zMid + 0.5f}, {kCryptDoor, 0.02f, kCryptDepth - 2.f}, dark);

  // Just inside the doorway: walking in takes the player down.
  Entity& entrance = w.CreateEntity("Dungeon Entrance");
  // The volume spans z 12.7 to 13.7 and starts 0.2 behind the front wall, which ends at 12.5, so
  // touching the crypt from outside does not set it off. Half its height of 2.5 puts its foot on
  // the ground.
  entrance.SetPosition({0.f, 1.25f, kCryptFront + 1.2f});
  entrance.Add<BoxCollider>(Vec3(kCryptDoor, 2.5f, 1.f)).SetTrigger(true);
  entrance.Add<SoundSource>();
  auto& door = entrance.Add<game::DungeonEntrance>();
  door.sceneToLoad = 0;
  door.MenuClickEffect = synth::Tone(880.f, kClickSeconds, 0.4f, synth::Wave::Square);
}

}  // namespace content
