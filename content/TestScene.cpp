// The test grounds: a place to try the scene spawners and the grid generators. Three
// treasures go to three of five pedestals at random, three props to their marks, and every
// press of Space lays a new 10 x 10 floor maze and replaces the dungeon prototype's root.
// An overview camera looks down on all of it; there is no player here.
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "content/Shapes.h"
#include "level/MazeGenerator2.h"
#include "level/NavMeshItemSpawner.h"
#include "level/RandomDungeon.h"
#include "level/SpawnPrefabsAtPositions.h"
#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace content {
using namespace platform;

namespace {
constexpr float kTileGap = 0.3f;        // between neighbouring floor tiles, so the grid shows
constexpr float kTileThickness = 0.2f;  // the tile's top is flush with its origin
constexpr float kPedestalHeight = 0.4f;
const Vec3 kPedestalsAt{-8.f, 0.f, 6.f};  // the first pedestal; the others follow along +Z
constexpr float kPedestalStep = 5.f;
constexpr int kPedestals = 5;
const Vec3 kPropsAt{-15.f, 0.f, 12.f};  // the first prop mark, likewise
constexpr float kPropStep = 5.f;

// A shape under a template root, on the root's origin plus `offset`.
void Shape(Entity& root, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
           Vec3 offset) {
  Entity& e = root.world().CreateEntity(name, &root);
  e.SetLocalPosition(offset);
  e.Add<MeshRenderer>(std::move(mesh), std::move(m));
}

Template FloorTile(float tileSize) {
  auto stone = MakeMaterial("Maze Floor", Color(0.52f, 0.5f, 0.46f, 1.f));
  return Template("Floor Tile", [stone, tileSize](Entity& root) {
    const Vec3 size(tileSize - kTileGap, kTileThickness, tileSize - kTileGap);
    Shape(root, "Slab", Mesh::Box(size), stone, {0.f, -kTileThickness * 0.5f, 0.f});
    root.Add<BoxCollider>(size).center = Vec3(0.f, -kTileThickness * 0.5f, 0.f);
  });
}

// Treasures float above the pedestal they are given.
Template Treasure(const std::string& name, std::shared_ptr<Mesh> mesh, Color colour) {
  auto m = MakeMaterial(name, colour);
  return Template(name, [m, mesh, name](Entity& root) {
    Shape(root, name + " Shape", mesh, m, {0.f, kPedestalHeight + 0.8f, 0.f});
  });
}

Template Prop(const std::string& name, std::shared_ptr<Mesh> mesh, Color colour, float height) {
  auto m = MakeMaterial(name, colour);
  return Template(name, [m, mesh, name, height](Entity& root) {
    Shape(root, name + " Shape", mesh, m, {0.f, height * 0.5f, 0.f});
  });
}

void Lighting(World& w) {
  auto& rs = w.Service<RenderSettings>();
  rs.fog = false;
  rs.ambient = Color(0.45f, 0.45f, 0.5f, 1.f);
  rs.clearColor = Color(0.1f, 0.11f, 0.14f, 1.f);
  Entity& sun = w.CreateEntity("Sun");
  sun.SetEuler(Vec3(60.f, 25.f, 0.f));
  sun.Add<Light>(Light::Type::Directional, Color(1.f, 0.96f, 0.88f, 1.f), 0.9f);
}
}  // namespace

void BuildTestScene(World& w) {
  Lighting(w);
  auto dark = MakeMaterial("Ground", Color(0.16f, 0.17f, 0.2f, 1.f));
  Entity& ground = w.CreateEntity("Ground");
  ground.SetPosition({12.f, -0.3f, 24.f});
  ground.Add<MeshRenderer>(Mesh::Plane(80.f, 60.f), dark);

  // Five pedestals for three treasures: two stay bare.
  auto plinth = MakeMaterial("Pedestal", Color(0.35f, 0.33f, 0.36f, 1.f));
  auto& items = w.CreateEntity("Item Spawner").Add<game::NavMeshItemSpawner>();
  for (int i = 0; i < kPedestals; ++i) {
    Entity& point = w.CreateEntity("Pedestal " + std::to_string(i + 1));
    point.SetPosition(kPedestalsAt + Vec3(0.f, 0.f, kPedestalStep * static_cast<float>(i)));
    point.SetRotation(Euler(0.f, 30.f * static_cast<float>(i), 0.f));
    Shape(point, "Plinth", Mesh::Cylinder(0.9f, kPedestalHeight, 16), plinth, {0.f, kPedestalHeight * 0.5f, 0.f});
    items.spawnPoints.emplace_back(point);
  }
  items.itemsToSpawn = {Treasure("Golden Idol", Mesh::Capsule(0.45f, 1.5f), Color(0.95f, 0.75f, 0.15f, 1.f)),
                        Treasure("Silver Key", Mesh::Box({1.1f, 0.3f, 0.3f}), Color(0.8f, 0.82f, 0.86f, 1.f)),
                        Treasure("Ruby", Mesh::Sphere(0.5f), Color(0.85f, 0.1f, 0.15f, 1.f))};

  // Three props to their marks, pair by pair.
  auto& props = w.CreateEntity("Prop Spawner").Add<game::SpawnPrefabsAtPositions>();
  props.prefabs = {Prop("Crate", Mesh::Box(Vec3(1.2f)), Color(0.7f, 0.45f, 0.2f, 1.f), 1.2f),
                   Prop("Barrel", Mesh::Cylinder(0.5f, 1.3f, 16), Color(0.45f, 0.3f, 0.18f, 1.f), 1.3f),
                   Prop("Pillar", Mesh::Box({0.8f, 3.f, 0.8f}), Color(0.6f, 0.6f, 0.62f, 1.f), 3.f)};
  for (int i = 0; i < static_cast<int>(props.prefabs.size()); ++i) {
    Entity& mark = w.CreateEntity("Prop Mark " + std::to_string(i + 1));
    mark.SetPosition(kPropsAt + Vec3(0.f, 0.f, kPropStep * static_cast<float>(i)));
    mark.SetRotation(Euler(0.f, 20.f * static_cast<float>(i), 0.f));
    props.spawnPositions.emplace_back(mark);
  }

  // The generators, each replacing its own root on Space.
  w.CreateEntity("Random Dungeon").Add<game::RandomDungeon>();
  auto& maze = w.CreateEntity("Maze Generator").Add<game::MazeGenerator2>();
  maze.Tiles = {FloorTile(maze.TileSize)};

  Entity& view = w.CreateEntity("Overview Camera");
  view.SetPosition({12.f, 46.f, -17.f});
  view.LookAt({12.f, 0.f, 23.f});
  auto& cam = view.Add<Camera>();
  cam.fieldOfView = 60.f;
  cam.farClip = 300.f;

  Entity& hint = w.CreateEntity("Hint");
  hint.Add<UiRect>(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f), Vec2(0.5f), Vec2(0.f, 40.f), Vec2(900.f, 40.f));
  hint.Add<UiText>("Press Space for a new maze", 28.f, UiText::Align::Center).color = Color(0.95f, 0.9f, 0.75f, 1.f);
}

}  // namespace content
