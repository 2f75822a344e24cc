/*
 * Builds two scenes wholly in code, a single room with a HUD and a square grid of rooms. Each
 * builder first sets fog and moonlight through Lighting, then places its geometry through Solid,
 * and adds the camera through PlayerCamera once the rooms stand. The room goes on to build its
 * HUD, where Layout gives each element its rectangle. RegisterDemoScenes ties both builders to
 * their build indices.
 */
#include "content/demo/DemoScene.h"

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

using namespace platform;

namespace demo {

namespace {

// Adds a mesh renderer and no collider, so these shapes are only seen. Mesh and material are
// shared pointers, which lets many entities draw the same ones.
Entity& Solid(World& w, const std::string& name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> mat, Vec3 pos,
              Quat rot = kIdentity) {
  Entity& e = w.CreateEntity(name);
  e.SetPose(pos, rot);
  e.Add<MeshRenderer>(std::move(mesh), std::move(mat));
  return e;
}

// Anchors run from (0, 0) at the parent's top left to (1, 1) at its bottom right, with y growing
// downward: the label sits 22 below the top with a positive offset, the bar 28 above the bottom
// with a negative one.
UiRect& Layout(Entity& e, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  return e.Add<UiRect>(anchorMin, anchorMax, pivot, position, size);
}

// The caller picks the density to suit the size of its scene: 0.085 hides the far end of the long
// room, while 0.03 keeps the wide grid in view.
void Lighting(World& w, float fogDensity) {
  auto& rs = w.Service<RenderSettings>();
  rs.fog = true;
  rs.fogDensity = fogDensity;
  rs.fogColor = Color(0.16f, 0.17f, 0.21f, 1.f);
  // Keeping the clear colour equal to the fog colour hides the edge where fogged geometry ends.
  rs.clearColor = rs.fogColor;
  rs.ambient = Color(0.22f, 0.22f, 0.26f, 1.f);
  Entity& sun = w.CreateEntity("Moonlight");
  sun.SetEuler(Vec3(55.f, 30.f, 0.f));
  sun.Add<Light>(Light::Type::Directional, Color(0.6f, 0.65f, 0.8f, 1.f), 0.35f);
}

Entity& PlayerCamera(World& w, Vec3 pos, Vec3 euler) {
  Entity& cam = w.CreateEntity("Camera");
  cam.SetPosition(pos);
  cam.SetEuler(euler);
  cam.Add<Camera>();
  // The flashlight rides on the head camera.
  auto& flash = cam.Add<Light>(Light::Type::Spot, Color(1.f, 0.95f, 0.85f, 1.f), 1.2f, 18.f);
  flash.spotAngle = 45.f;
  return cam;
}

}  // namespace

void BuildDemoRoom(World& w) {
  Lighting(w, 0.085f);
  auto stone = std::make_shared<Material>("Stone", Color(0.55f, 0.55f, 0.58f, 1.f));
  auto wall = std::make_shared<Material>("Wall", Color(1.f));
  // The tint is taken from the named property, so the wall's colour is set there and the base
  // colour stays white.
  wall->tintProperty = "_WallColor";
  wall->SetColor("_WallColor", Color(0.5f, 0.45f, 0.4f, 1.f));
  auto crate = std::make_shared<Material>("Crate", Color(1.f, 0.62f, 0.12f, 1.f));

  // Centred on z 16 with a depth of 40, the room spans z -4 to 36. The camera at z -3 therefore
  // stands just inside it, and kFogSample at z 30 lies short of the back wall.
  const float depth = 40.f, width = 10.f, height = 4.f, zMid = 16.f;
  Solid(w, "Floor", Mesh::Plane(width, depth), stone, Vec3(0.f, 0.f, zMid));
  // The half turn about Z makes the same kind of plane as the floor face down into the room.
  Solid(w, "Ceiling", Mesh::Plane(width, depth), stone, Vec3(0.f, height, zMid), Euler(0.f, 0.f, 180.f));
  auto sideWall = Mesh::Box(Vec3(0.3f, height, depth));
  Solid(w, "WallLeft", sideWall, wall, Vec3(-width * 0.5f, height * 0.5f, zMid));
  Solid(w, "WallRight", sideWall, wall, Vec3(width * 0.5f, height * 0.5f, zMid));
  Solid(w, "WallBack", Mesh::Box(Vec3(width, height, 0.3f)), wall, Vec3(0.f, height * 0.5f, zMid + depth * 0.5f));

  // The box sits at +X: it must show on the right of the screen.
  Solid(w, kBoxName, Mesh::Box(Vec3(1.2f)), crate, Vec3(1.7f, 0.6f, 3.f), Euler(0.f, 25.f, 0.f));
  Entity& lamp = w.CreateEntity("Lamp");
  lamp.SetPosition(Vec3(0.6f, 2.6f, 1.2f));
  lamp.Add<Light>(Light::Type::Point, Color(1.f, 0.85f, 0.6f, 1.f), 2.2f, 7.f);

  Entity& sparks = w.CreateEntity("Sparks");
  sparks.SetPosition(Vec3(-1.6f, 0.7f, 4.f));
  sparks.SetEuler(Vec3(-90.f, 0.f, 0.f));  // upward
  auto& fx = sparks.Add<ParticleEffect>();
  fx.burstCount = 60;
  fx.loop = true;
  fx.duration = 0.9f;
  fx.speed = 3.5f;
  fx.spread = 35.f;
  fx.gravity = 6.f;
  fx.lifetime = 1.1f;
  fx.startSize = 0.22f;

  PlayerCamera(w, Vec3(0.f, 1.6f, -3.f), Vec3(8.f, 0.f, 0.f));

  // HUD: label top left, bar bottom left, button bottom right.
  Entity& hud = w.CreateEntity("DemoHud");
  // Anchors 0 to 1 with no size of its own make the rectangle fill its parent. The bar's fill and
  // the button's caption use the same layout.
  Layout(hud, Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
  Entity& label = w.CreateEntity("DemoLabel", &hud);
  Layout(label, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(28.f, 22.f), Vec2(500.f, 44.f));
  label.Add<UiText>("DEMO ROOM", 34.f);

  Entity& barBack = w.CreateEntity("DemoBar", &hud);
  Layout(barBack, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(28.f, -28.f), Vec2(320.f, 30.f));
  barBack.Add<UiImage>(Color(0.05f, 0.05f, 0.06f, 1.f));
  Entity& barFill = w.CreateEntity(kBarFillName, &barBack);
  Layout(barFill, Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
  // Shows half of the 320 wide bar, so 160 units are green and the dark back shows through the
  // rest.
  barFill.Add<UiImage>(Color(0.15f, 0.85f, 0.3f, 1.f)).fillAmount = 0.5f;

  Entity& button = w.CreateEntity(kButtonName, &hud);
  Layout(button, Vec2(1.f), Vec2(1.f), Vec2(1.f), Vec2(-28.f, -28.f), Vec2(220.f, 56.f));
  // The callback runs long after this function has returned, so it keeps a pointer to the world,
  // which must outlive the button.
  World* world = &w;
  button.Add<UiButton>([world] { world->Logger().Info("demo button pressed"); });
  Entity& caption = w.CreateEntity("Caption", &button);
  Layout(caption, Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
  caption.Add<UiText>("START", 28.f, UiText::Align::Center);

  w.CreateEntity("EventSystem").Add<EventSystem>().firstSelected = &button;
}

// Rooms are centred 10 units apart, starting at the origin. Each builds only the walls on its -Z
// and -X sides and borrows the other two from its neighbours, so the grid's outer +X and +Z sides
// stay open. With n at 0 or below only the light and the camera are made.
void BuildRoomGrid(World& w, int n) {
  Lighting(w, 0.03f);
  const float room = 10.f, height = 4.f;
  // Meshes and materials are made once and shared by all rooms instead of being built again for
  // each.
  auto floorMesh = Mesh::Plane(room, room);
  auto wallPart = Mesh::Box(Vec3(room * 0.35f, height, 0.3f));
  auto crateMesh = Mesh::Box(Vec3(1.f));
  auto stone = std::make_shared<Material>("Stone", Color(0.5f, 0.5f, 0.53f, 1.f));
  auto wall = std::make_shared<Material>("Wall", Color(0.5f, 0.45f, 0.4f, 1.f));
  auto crate = std::make_shared<Material>("Crate", Color(0.9f, 0.5f, 0.15f, 1.f));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const Vec3 c(static_cast<float>(i) * room, 0.f, static_cast<float>(j) * room);
      const std::string tag = std::to_string(i) + "_" + std::to_string(j);
      Solid(w, "Floor" + tag, floorMesh, stone, c);
      // Two wall pieces per side leave a doorway in the middle.
      for (float side : {-1.f, 1.f}) {
        // Gives 3.25 either way. A piece is 3.5 long, so it covers 1.5 to 5 from the middle of the
        // side, and the two leave a doorway 3 wide.
        const float off = side * room * 0.325f;
        Solid(w, "WallS" + tag, wallPart, wall, c + Vec3(off, height * 0.5f, -room * 0.5f));
        Solid(w, "WallW" + tag, wallPart, wall, c + Vec3(-room * 0.5f, height * 0.5f, off), Euler(0.f, 90.f, 0.f));
      }
      // The turn varies with the room: the crate in room 2, 3 stands at 100 degrees.
      Solid(w, "Crate" + tag, crateMesh, crate, c + Vec3(1.5f, 0.5f, 1.5f), Euler(0.f, 20.f * static_cast<float>(i + j), 0.f));
      Entity& lamp = w.CreateEntity("Lamp" + tag);
      lamp.SetPosition(c + Vec3(0.f, 3.f, 0.f));
      lamp.Add<Light>(Light::Type::Point, Color(1.f, 0.85f, 0.6f, 1.f), 1.5f, 8.f);
    }
  }
  // Stands above the 4 high walls at the grid's corner and looks down along its diagonal. The
  // rooms have no ceiling, so it sees into them.
  PlayerCamera(w, Vec3(-3.f, 6.f, -3.f), Vec3(25.f, 45.f, 0.f));
}

void RegisterDemoScenes(BuildList& builds) {
  builds.Add(kRoomIndex, "DemoRoom", [](World& w) { BuildDemoRoom(w); });
  builds.Add(kGridIndex, "DemoRoomGrid", [](World& w) { BuildRoomGrid(w, 5); });
}

}  // namespace demo
