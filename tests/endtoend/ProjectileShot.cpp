// projectile-shot: a small arena where the game's projectiles are launched by script (the
// guns come separately), for screenshots under software GL. Takes the game's flags.
//   --scene 0  a rocket in flight across the view, its glow and smoke trail behind it
//   --scene 1  a grenade going off beside a zombie: fireball, smoke and flash
//   --scene 2  spikes stuck in a wall
#include <cstdio>
#include <string>
#include <vector>

#include "content/EnemyTemplates.h"
#include "content/LayerMatrix.h"
#include "content/ProjectileTemplates.h"
#include "content/Shapes.h"
#include "enemies/Enemy.h"
#include "platform/core/World.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "tests/endtoend/ShotTool.h"
#include "player/Projectile.h"

using namespace platform;

namespace {

// Launches one copy of a template at a set time, as a launcher would.
class Launcher : public Component {
 public:
  Template shot;
  float at = 0.3f;              // seconds
  float forceMultiplier = -1.f; // below 0: the template's own
  float lifeTime = -1.f;
  bool gravity = true;
  void OnFrame() override {
    if (done_ || world().Now() < at) return;
    done_ = true;
    Entity& e = world().Spawn(shot, entity().Position(), entity().Rotation());
    if (auto* body = e.Get<RigidBody>(); body && !gravity) body->SetUseGravity(false);
    if (auto* p = e.Get<game::Projectile>()) {
      if (forceMultiplier >= 0.f) p->ForceMultiplier = forceMultiplier;
      if (lifeTime >= 0.f) p->LifeTime = lifeTime;
    }
  }

 private:
  bool done_ = false;
};

void Arena(World& w) {
  content::SetGameLayerMatrix(w);
  auto& rs = w.Service<RenderSettings>();
  rs.ambient = Color(0.25f, 0.25f, 0.28f, 1.f);
  rs.clearColor = Color(0.08f, 0.08f, 0.1f, 1.f);
  content::SolidBox(w, "Floor", Vec3(0.f, -0.25f, 0.f), Vec3(14.f, 0.5f, 14.f),
                    content::MakeMaterial("Stone", Color(0.45f, 0.43f, 0.4f, 1.f)));
  content::SolidBox(w, "Back Wall", Vec3(0.f, 2.f, 3.f), Vec3(14.f, 4.f, 0.4f),
                    content::MakeMaterial("Wall", Color(0.5f, 0.46f, 0.42f, 1.f)));
  Entity& sun = w.CreateEntity("Sun");
  sun.SetEuler(Vec3(50.f, 30.f, 0.f));
  sun.Add<Light>(Light::Type::Directional, Color(1.f, 0.95f, 0.9f, 1.f), 0.6f);
}

Launcher& LaunchFrom(World& w, const Template& t, Vec3 at, Vec3 dir, float when) {
  Entity& e = w.CreateEntity("Launcher");
  e.SetPosition(at);
  e.SetRotation(LookRotation(glm::normalize(dir)));
  auto& l = e.Add<Launcher>();
  l.shot = t;
  l.at = when;
  return l;
}


void RocketScene(World& w) {
  Arena(w);
  // Slow enough to be caught in the middle of the view.
  Launcher& l = LaunchFrom(w, content::RocketTemplate(), Vec3(-4.f, 1.4f, 1.f), Vec3(1.f, 0.05f, -0.1f), 0.2f);
  l.forceMultiplier = 1.2f;
  shots::PlaceCamera(w, Vec3(0.f, 1.6f, -3.f), Vec3(0.f, 1.3f, 1.f));
}

void ExplosionScene(World& w) {
  Arena(w);
  w.Spawn(content::ZombieTemplate(), Vec3(0.9f, 0.f, 1.2f), AngleAxis(200.f, kUp));
  Launcher& l = LaunchFrom(w, content::GrenadeTemplate(), Vec3(-0.6f, 0.8f, 0.6f), kForward, 0.3f);
  l.forceMultiplier = 0.f;
  l.lifeTime = 0.2f;
  l.gravity = false;
  shots::PlaceCamera(w, Vec3(0.f, 1.7f, -3.5f), Vec3(0.f, 1.f, 1.f));
}

void SpikeScene(World& w) {
  Arena(w);
  // Three spikes from the side, so they stand out of the wall at an angle.
  LaunchFrom(w, content::SpikeTemplate(), Vec3(-1.5f, 1.2f, 0.f), Vec3(0.45f, 0.05f, 1.f), 0.2f);
  LaunchFrom(w, content::SpikeTemplate(), Vec3(-1.f, 1.8f, 0.f), Vec3(0.3f, 0.1f, 1.f), 0.3f);
  LaunchFrom(w, content::SpikeTemplate(), Vec3(1.6f, 1.f, 0.f), Vec3(-0.5f, 0.15f, 1.f), 0.4f);
  Entity& lamp = w.CreateEntity("Lamp");
  lamp.SetPosition(Vec3(0.f, 2.f, 1.f));
  lamp.Add<Light>(Light::Type::Point, Color(1.f, 0.9f, 0.75f, 1.f), 1.5f, 6.f);
  shots::PlaceCamera(w, Vec3(2.2f, 1.7f, 0.4f), Vec3(-0.4f, 1.4f, 2.8f));
}

}  // namespace

int main(int argc, char** argv) {
  return shots::RunShotTool("projectile-shot", argc, argv,
                            {{"RocketScene", RocketScene}, {"ExplosionScene", ExplosionScene}, {"SpikeScene", SpikeScene}});
}
