// trap-shot: the game's traps, scary window and torches in small rooms, for screenshots
// under software GL. Takes the game's flags.
//   --scene 0  a spike trap on a floor tile; a walker tagged "Player" steps on it at 0.4 s
//   --scene 1  a blade trap the walker springs at 0.3 s, swinging from then on
//   --scene 2  a wall with a scary window; it is looked at at 0.4 s
//   --scene 3  a corridor lined with wall torches, flickering
#include <functional>
#include <string>
#include <utility>

#include "content/LayerMatrix.h"
#include "content/Shapes.h"
#include "content/Traps.h"
#include "level/WindowJumpScare.h"
#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "tests/endtoend/ShotTool.h"

using namespace platform;

namespace {

// Does one thing at a set time.
class Cue : public Component {
 public:
  float at = 0.4f;
  std::function<void()> action;
  void OnFrame() override {
    if (done_ || world().Now() < at) return;
    done_ = true;
    if (action) action();
  }

 private:
  bool done_ = false;
};

void Cued(World& w, float at, std::function<void()> action) {
  auto& cue = w.CreateEntity("Cue").Add<Cue>();
  cue.at = at;
  cue.action = std::move(action);
}

void Room(World& w, float ambient) {
  content::SetGameLayerMatrix(w);
  auto& rs = w.Service<RenderSettings>();
  rs.ambient = Color(ambient, ambient, ambient * 1.1f, 1.f);
  rs.clearColor = Color(0.05f, 0.05f, 0.06f, 1.f);
  content::SolidBox(w, "Floor", Vec3(0.f, -0.1f, 0.f), Vec3(16.f, 0.2f, 16.f),
                    content::MakeMaterial("Floor", Color(0.35f, 0.33f, 0.3f, 1.f)));
}

// An invisible stand-in for the player: a small kinematic ball tagged "Player" that the
// cue drops on to the trap's switch.
Entity& Walker(World& w, Vec3 at) {
  Entity& e = w.CreateEntity("Walker");
  e.SetTag("Player");
  e.SetPosition(at);
  e.Add<SphereCollider>(0.3f);
  e.Add<RigidBody>().SetKinematic(true);
  return e;
}

void TrapScene(World& w, void (*build)(World&, Entity&), float stepAt, Vec3 camera, Vec3 target) {
  Room(w, 0.25f);
  Entity& mount = w.CreateEntity("Trap Tile");
  build(w, mount);
  Entity& walker = Walker(w, Vec3(6.f, 0.5f, 6.f));
  Ref<Entity> ref(walker);
  Cued(w, stepAt, [ref] {
    if (ref) ref->SetPosition(Vec3(0.f, 0.5f, 0.f));
  });
  Entity& lamp = w.CreateEntity("Lamp");
  lamp.SetPosition(Vec3(-1.5f, 3.f, -2.f));
  lamp.Add<Light>(Light::Type::Point, Color(1.f, 0.92f, 0.8f, 1.f), 1.6f, 9.f);
  shots::PlaceCamera(w, camera, target);
}

void SpikeScene(World& w) { TrapScene(w, content::BuildSpikeTrap, 0.4f, Vec3(0.f, 1.6f, -3.f), Vec3(0.f, 0.2f, 0.f)); }
void BladeScene(World& w) { TrapScene(w, content::BuildBladeTrap, 0.3f, Vec3(-5.f, 1.8f, -1.f), Vec3(0.f, 1.5f, 0.f)); }

void WindowScene(World& w) {
  Room(w, 0.3f);
  content::SolidBox(w, "Wall", Vec3(0.f, 2.f, 2.2f), Vec3(8.f, 4.f, 0.4f),
                    content::MakeMaterial("Wall", Color(0.6f, 0.58f, 0.55f, 1.f)));
  // A wall face looking along -Z, toward the camera.
  Entity& mount = w.CreateEntity("Window Mount");
  mount.SetPosition(Vec3(0.f, 1.9f, 2.f));
  mount.SetRotation(Euler(0.f, 180.f, 0.f));
  content::BuildScaryWindow(w, mount);
  auto& scare = *mount.FindChild("Scary Window")->Get<game::WindowJumpScare>();
  Ref<game::WindowJumpScare> ref(scare);
  Cued(w, 0.4f, [ref] {
    if (ref) ref->JumpScare();
  });
  Entity& lamp = w.CreateEntity("Lamp");
  lamp.SetPosition(Vec3(0.f, 3.f, -1.f));
  lamp.Add<Light>(Light::Type::Point, Color(1.f, 0.9f, 0.75f, 1.f), 1.2f, 8.f);
  shots::PlaceCamera(w, Vec3(0.f, 1.7f, -2.f), Vec3(0.f, 1.8f, 2.f));
}

void TorchCorridor(World& w) {
  Room(w, 0.06f);
  const auto wall = content::MakeMaterial("Wall", Color(0.6f, 0.58f, 0.55f, 1.f));
  content::SolidBox(w, "West Wall", Vec3(-1.7f, 2.f, 4.f), Vec3(0.4f, 4.f, 16.f), wall);
  content::SolidBox(w, "East Wall", Vec3(1.7f, 2.f, 4.f), Vec3(0.4f, 4.f, 16.f), wall);
  for (int i = 0; i < 3; ++i) {
    const float z = 1.5f + 5.f * static_cast<float>(i);
    for (const float side : {-1.f, 1.f}) {
      Entity& mount = w.CreateEntity("Torch Mount");
      mount.SetPosition(Vec3(side * 1.5f, 2.2f, z + (side > 0.f ? 1.7f : 0.f)));
      mount.SetRotation(Euler(0.f, side > 0.f ? -90.f : 90.f, 0.f));
      content::BuildWallTorch(w, mount);
    }
  }
  shots::PlaceCamera(w, Vec3(0.f, 1.7f, -2.5f), Vec3(0.f, 1.5f, 8.f));
}

}  // namespace

int main(int argc, char** argv) {
  return shots::RunShotTool("trap-shot", argc, argv,
                            {{"SpikeScene", SpikeScene},
                             {"BladeScene", BladeScene},
                             {"WindowScene", WindowScene},
                             {"TorchCorridor", TorchCorridor}});
}
