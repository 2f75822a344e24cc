// damage-shot: opens a small arena with the game's zombies and hurts them through their hit
// zones (there is no gun yet), for screenshots under software GL. Takes the game's flags.
//   --scene 0  a spiked zombie and a shot skeleton fallen as ragdolls on the floor
//   --scene 1  a zombie that survives a head shot, the gush spinning at its stump
//   --scene 2  a zombie burst by a blast: the blood explosion where it stood
#include <cstdio>
#include <string>
#include <vector>

#include "content/EnemyTemplates.h"
#include "content/LayerMatrix.h"
#include "content/Shapes.h"
#include "enemies/DamageTaker.h"
#include "enemies/Enemy.h"
#include "platform/core/World.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "tests/endtoend/ShotTool.h"

using namespace platform;
using game::DamageTaker;
using game::Enemy;

namespace {

constexpr float kHitAt = 0.4f;  // seconds: after the enemies' start steps and a little animation

// Deals the scene's hits once, then holds the enemies so the Dead step leaves the bodies.
class Director : public Component {
 public:
  std::vector<Ref<Entity>> spiked, shotInTorso, shotInHead, blasted;
  void OnFrame() override {
    if (done_ || world().Now() < kHitAt) return;
    done_ = true;
    for (auto& root : spiked)
      if (auto* e = root ? root->Get<Enemy>() : nullptr) Hold(*e).Kill();
    for (auto& root : shotInTorso)
      if (auto* e = root ? root->Get<Enemy>() : nullptr) {
        Hold(*e);
        e->gibs = false;
        e->ragdoll = true;
        if (auto* z = Zone(*e, "Spine1")) z->TakeDamage(120.f, false);
      }
    for (auto& root : shotInHead)
      if (auto* e = root ? root->Get<Enemy>() : nullptr) {
        Hold(*e);
        e->currentHealth = 400;
        if (auto* z = Zone(*e, "Head")) z->TakeDamage(5.f, false);
        if (auto* z = Zone(*e, "RightArm")) z->TakeDamage(5.f, false);
      }
    for (auto& root : blasted)
      if (auto* e = root ? root->Get<Enemy>() : nullptr) {
        Hold(*e);
        e->gibs = true;
        if (auto* z = Zone(*e, "Head")) z->TakeDamage(150.f, true);
      }
  }

 private:
  bool done_ = false;
  static Enemy& Hold(Enemy& e) {
    e.SetPause(true);
    return e;
  }
  static DamageTaker* Zone(Enemy& e, const std::string& name) {
    for (auto& b : e.rigidBodies)
      if (b && b->entity().Name() == name) return b->entity().Get<DamageTaker>();
    return nullptr;
  }
};

void Arena(World& w) {
  content::SetGameLayerMatrix(w);
  auto& rs = w.Service<RenderSettings>();
  rs.ambient = Color(0.3f, 0.3f, 0.33f, 1.f);
  rs.clearColor = Color(0.1f, 0.1f, 0.12f, 1.f);
  content::SolidBox(w, "Floor", Vec3(0.f, -0.25f, 0.f), Vec3(12.f, 0.5f, 12.f),
                    content::MakeMaterial("Stone", Color(0.45f, 0.43f, 0.4f, 1.f)));
  Entity& sun = w.CreateEntity("Sun");
  sun.SetEuler(Vec3(50.f, 30.f, 0.f));
  sun.Add<Light>(Light::Type::Directional, Color(1.f, 0.95f, 0.9f, 1.f), 0.8f);
  Entity& lamp = w.CreateEntity("Lamp");
  lamp.SetPosition(Vec3(0.f, 2.5f, -1.5f));
  lamp.Add<Light>(Light::Type::Point, Color(1.f, 0.9f, 0.75f, 1.f), 1.5f, 8.f);
}

Entity& Facing(World& w, const Template& t, Vec3 at) {
  return w.Spawn(t, at, AngleAxis(180.f, kUp));  // toward the camera on -Z
}


void RagdollScene(World& w) {
  Arena(w);
  auto& director = w.CreateEntity("Director").Add<Director>();
  director.spiked.emplace_back(Facing(w, content::ZombieTemplate(), Vec3(-0.7f, 0.f, 0.f)));
  director.shotInTorso.emplace_back(Facing(w, content::SkeletonTemplate(), Vec3(0.9f, 0.f, 0.4f)));
  shots::PlaceCamera(w, Vec3(0.f, 2.2f, -3.2f), Vec3(0.f, 0.2f, 0.2f));
}

void HeadlessScene(World& w) {
  Arena(w);
  auto& director = w.CreateEntity("Director").Add<Director>();
  Entity& zombie = Facing(w, content::ZombieTemplate(), Vec3(0.f));
  director.shotInHead.emplace_back(zombie);
  shots::PlaceCamera(w, Vec3(0.9f, 2.1f, -1.6f), Vec3(0.f, 1.45f, 0.f));
}

void GibScene(World& w) {
  Arena(w);
  auto& director = w.CreateEntity("Director").Add<Director>();
  director.blasted.emplace_back(Facing(w, content::ZombieTemplate(), Vec3(0.f)));
  shots::PlaceCamera(w, Vec3(0.f, 1.8f, -3.5f), Vec3(0.f, 1.f, 0.f));
}

}  // namespace

int main(int argc, char** argv) {
  return shots::RunShotTool("damage-shot", argc, argv,
                            {{"RagdollScene", RagdollScene}, {"HeadlessScene", HeadlessScene}, {"GibScene", GibScene}});
}
