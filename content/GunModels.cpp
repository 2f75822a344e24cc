#include "content/GunModels.h"

#include <memory>
#include <string>

#include "content/Shapes.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "player/FPS_Player_Controller.h"
#include "player/GunSound.h"

namespace content {
using namespace platform;
using Fps = game::FPS_Player_Controller;

namespace {
constexpr const char* kPickupNames[Fps::kGunCount] = {"Shotgun", "GrenadeLauncher", "RocketLauncher", "SpikeGun"};
constexpr const char* kBody = "Body";  // the moving part of every model
// Where a model sits in view: right of centre, below the eye, ahead.
const Vec3 kHold{0.28f, -0.26f, 0.55f};

struct GunStats {
  Color metal, trim;
  float fireRate;
  int loaded, magazine, reserve;
  float recoil;  // how far the shot throws the body back
  float kick;    // and up, degrees
};
// Shotgun, grenade launcher, rocket launcher, spike gun. The player owns and can arm all
// four from the start; the guns lying in a level add to their reserves.
constexpr GunStats kGuns[Fps::kGunCount] = {
    {{0.25f, 0.25f, 0.27f, 1.f}, {0.45f, 0.28f, 0.14f, 1.f}, 0.6f, 8, 8, 24, 0.12f, 14.f},
    {{0.22f, 0.3f, 0.2f, 1.f}, {0.55f, 0.5f, 0.2f, 1.f}, 0.9f, 4, 4, 8, 0.09f, 9.f},
    {{0.3f, 0.32f, 0.2f, 1.f}, {0.7f, 0.15f, 0.1f, 1.f}, 1.2f, 2, 2, 6, 0.14f, 6.f},
    {{0.35f, 0.36f, 0.4f, 1.f}, {0.2f, 0.55f, 0.75f, 1.f}, 0.35f, 12, 12, 36, 0.05f, 4.f},
};
constexpr int kStartingGuns[Fps::kGunCount] = {1, 1, 1, 1};

void Part(World& w, Entity& body, const std::string& name, std::shared_ptr<Mesh> mesh, Vec3 at, Vec3 euler,
          std::shared_ptr<Material> m) {
  Entity& e = w.CreateEntity(name, &body);
  e.SetLocalPosition(at);
  e.SetLocalRotation(Euler(euler));
  e.Add<MeshRenderer>(std::move(mesh), std::move(m));
}

// Barrels run along +Z (a cylinder stands along Y: pitch it 90).
void BuildShape(World& w, Entity& body, int gun, std::shared_ptr<Material> metal, std::shared_ptr<Material> trim) {
  const Vec3 along{90.f, 0.f, 0.f};
  switch (gun) {
    case 0:
      Part(w, body, "Barrel L", Mesh::Cylinder(0.03f, 0.6f, 12), {-0.033f, 0.02f, 0.25f}, along, metal);
      Part(w, body, "Barrel R", Mesh::Cylinder(0.03f, 0.6f, 12), {0.033f, 0.02f, 0.25f}, along, metal);
      Part(w, body, "Pump", Mesh::Box({0.1f, 0.06f, 0.2f}), {0.f, -0.04f, 0.3f}, {}, trim);
      Part(w, body, "Stock", Mesh::Box({0.08f, 0.12f, 0.3f}), {0.f, -0.05f, -0.15f}, {8.f, 0.f, 0.f}, trim);
      break;
    case 1:
      Part(w, body, "Tube", Mesh::Cylinder(0.07f, 0.45f, 16), {0.f, 0.02f, 0.2f}, along, metal);
      Part(w, body, "Drum", Mesh::Cylinder(0.1f, 0.14f, 16), {0.f, -0.02f, 0.f}, along, trim);
      Part(w, body, "Grip", Mesh::Box({0.05f, 0.16f, 0.07f}), {0.f, -0.12f, -0.06f}, {15.f, 0.f, 0.f}, metal);
      break;
    case 2:
      Part(w, body, "Tube", Mesh::Cylinder(0.085f, 0.9f, 16), {0.f, 0.04f, 0.15f}, along, metal);
      Part(w, body, "Mouth", Mesh::Cylinder(0.1f, 0.08f, 16), {0.f, 0.04f, 0.6f}, along, trim);
      Part(w, body, "Sight", Mesh::Box({0.03f, 0.07f, 0.1f}), {-0.09f, 0.12f, 0.2f}, {}, trim);
      Part(w, body, "Grip", Mesh::Box({0.05f, 0.15f, 0.07f}), {0.f, -0.1f, 0.f}, {15.f, 0.f, 0.f}, metal);
      break;
    default:
      Part(w, body, "Frame", Mesh::Box({0.1f, 0.1f, 0.4f}), {0.f, 0.f, 0.1f}, {}, metal);
      Part(w, body, "Rail", Mesh::Box({0.03f, 0.03f, 0.5f}), {0.f, 0.065f, 0.15f}, {}, trim);
      Part(w, body, "Coil", Mesh::Cylinder(0.06f, 0.12f, 12), {0.f, 0.f, 0.25f}, along, trim);
      Part(w, body, "Grip", Mesh::Box({0.05f, 0.15f, 0.07f}), {0.f, -0.1f, -0.05f}, {15.f, 0.f, 0.f}, metal);
      break;
  }
}

float TipDepth(int gun) { return gun == 0 ? 0.56f : gun == 1 ? 0.44f : gun == 2 ? 0.62f : 0.4f; }

// Idle with a slow sway, walking with a bob that "Speed" selects, the shot's recoil and
// the reload's dip and roll; "Shoot" and "WeaponReload" cut in from any state.
std::shared_ptr<const AnimatorController> GunController(const GunStats& g) {
  auto idle = std::make_shared<AnimationClip>("Idle", 2.f, true);
  idle->KeyPosition(kBody, 0.f, Vec3(0.f)).KeyPosition(kBody, 1.f, {0.f, 0.006f, 0.f}).KeyPosition(kBody, 2.f, Vec3(0.f));
  auto walk = std::make_shared<AnimationClip>("Walk", 0.6f, true);
  walk->KeyPosition(kBody, 0.f, Vec3(0.f))
      .KeyPosition(kBody, 0.15f, {0.015f, -0.02f, 0.f})
      .KeyPosition(kBody, 0.3f, Vec3(0.f))
      .KeyPosition(kBody, 0.45f, {-0.015f, -0.02f, 0.f})
      .KeyPosition(kBody, 0.6f, Vec3(0.f));
  auto shoot = std::make_shared<AnimationClip>("Shoot", 0.3f, false);
  shoot->KeyPosition(kBody, 0.f, Vec3(0.f))
      .KeyPosition(kBody, 0.05f, {0.f, 0.02f, -g.recoil})
      .KeyPosition(kBody, 0.3f, Vec3(0.f))
      .KeyEuler(kBody, 0.f, Vec3(0.f))
      .KeyEuler(kBody, 0.05f, {-g.kick, 0.f, 0.f})
      .KeyEuler(kBody, 0.3f, Vec3(0.f));
  auto reload = std::make_shared<AnimationClip>("Reload", 0.9f, false);
  reload->KeyPosition(kBody, 0.f, Vec3(0.f))
      .KeyPosition(kBody, 0.25f, {0.f, -0.18f, -0.05f})
      .KeyPosition(kBody, 0.65f, {0.f, -0.18f, -0.05f})
      .KeyPosition(kBody, 0.9f, Vec3(0.f))
      .KeyEuler(kBody, 0.f, Vec3(0.f))
      .KeyEuler(kBody, 0.25f, {25.f, 0.f, 35.f})
      .KeyEuler(kBody, 0.65f, {25.f, 0.f, 35.f})
      .KeyEuler(kBody, 0.9f, Vec3(0.f))
      .AddEvent(0.6f, "ReloadClick");
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddFloat("Speed").AddTrigger("Shoot").AddTrigger("WeaponReload");
  ctl->AddState("Idle", idle);
  ctl->AddState("Walk", walk);
  ctl->AddState("Shoot", shoot);
  ctl->AddState("Reload", reload);
  ctl->SetDefaultState("Idle");
  ctl->AddAnyStateTransition("Shoot").OnTrigger("Shoot").Fade(0.02f).canTransitionToSelf = true;
  ctl->AddAnyStateTransition("Reload").OnTrigger("WeaponReload").Fade(0.05f);
  ctl->AddTransition("Idle", "Walk").When("Speed", AnimatorController::Check::Greater, 0.1f).Fade(0.15f);
  ctl->AddTransition("Walk", "Idle").When("Speed", AnimatorController::Check::Less, 0.1f).Fade(0.15f);
  ctl->AddTransition("Shoot", "Idle").ExitTime(1.f).Fade(0.05f);
  ctl->AddTransition("Reload", "Idle").ExitTime(1.f).Fade(0.1f);
  return ctl;
}

std::shared_ptr<const SoundClip> ShotSound(int gun) {
  using namespace synth;
  switch (gun) {
    case 0:  // the blast: a broad crack over a low boom
      return Mix({NoiseBurst(0.35f, 0.9f, 0.8f, {0.001f, 0.05f, 0.3f, 0.25f}, 11),
                  Sweep(140.f, 45.f, 0.3f, 0.7f, Wave::Sine, {0.001f, 0.05f, 0.4f, 0.2f})},
                 "ShotgunBlast");
    case 3:  // a sharp electric snap
      return Mix({Sweep(1400.f, 300.f, 0.12f, 0.5f, Wave::Square, {0.001f, 0.02f, 0.3f, 0.08f}),
                  NoiseBurst(0.06f, 0.4f, 1.f, {0.001f, 0.01f, 0.2f, 0.04f}, 5)},
                 "SpikeShot");
    default:  // the launchers' thump
      return Mix({Sweep(gun == 1 ? 90.f : 70.f, 30.f, 0.3f, 0.9f, Wave::Sine, {0.002f, 0.08f, 0.3f, 0.2f}),
                  NoiseBurst(gun == 1 ? 0.12f : 0.5f, 0.45f, 0.3f, {0.002f, 0.05f, 0.4f, 0.3f}, 7)},
                 gun == 1 ? "GrenadeThump" : "RocketThump");
  }
}
}  // namespace

namespace {
Template MakeFlash(int gun) {
  const Color colours[Fps::kGunCount] = {
      {1.f, 0.8f, 0.35f, 1.f}, {1.f, 0.7f, 0.3f, 1.f}, {1.f, 0.55f, 0.2f, 1.f}, {0.5f, 0.85f, 1.f, 1.f}};
  const char* names[Fps::kGunCount] = {"ShotgunFlash", "GrenadeFlash", "RocketFlash", "SpikeFlash"};
  const Color c = colours[gun];
  const auto sound = ShotSound(gun);
  const float size = gun == 0 ? 0.16f : gun == 3 ? 0.07f : 0.12f;
  return Template(names[gun], [c, sound, size, gun](Entity& root) {
    auto& p = root.Add<ParticleEffect>();
    p.burstCount = gun == 0 ? 40 : 24;
    p.duration = 0.05f;
    p.lifetime = 0.09f;
    p.speed = gun == 0 ? 6.f : 3.f;
    p.spread = gun == 0 ? 22.f : 30.f;
    p.gravity = 0.f;
    p.startColor = c;
    p.endColor = Color(c.r, c.g * 0.5f, 0.f, 0.f);
    p.startSize = size;
    p.endSize = size * 0.3f;
    p.destroyWhenDone = true;
    root.Add<Light>(Light::Type::Point, c, 3.f, 6.f);
    auto& s = root.Add<SoundSource>();
    s.clip = sound;
    s.playOnStart = true;
  });
}
// Two short metallic ticks.
std::shared_ptr<const SoundClip> ReloadClickSound() {
  using namespace synth;
  static const std::shared_ptr<const SoundClip> clip =
      Mix({NoiseBurst(0.03f, 0.5f, 1.f, {0.001f, 0.01f, 0.1f, 0.02f}, 13),
           Tone(2400.f, 0.04f, 0.3f, Wave::Square, {0.001f, 0.01f, 0.1f, 0.02f})},
          "ReloadClick");
  return clip;
}
}  // namespace

const Template& MuzzleFlashTemplate(int gun) {
  static const Template flashes[Fps::kGunCount] = {MakeFlash(0), MakeFlash(1), MakeFlash(2), MakeFlash(3)};
  return flashes[gun < 0 || gun >= Fps::kGunCount ? 0 : gun];
}

void AddGunsToPlayer(World& w, Entity& head, Fps& fps) {
  for (int i = 0; i < Fps::kGunCount; ++i) {
    const GunStats& g = kGuns[i];
    const size_t at = static_cast<size_t>(i);
    Entity& model = w.CreateEntity(std::string(kPickupNames[i]) + " Model", &head);
    model.SetLocalPosition(kHold);
    model.Add<Animator>().controller = GunController(g);
    model.Add<SoundSource>();
    model.Add<game::GunSound>().reloadClick = ReloadClickSound();
    Entity& body = w.CreateEntity(kBody, &model);
    BuildShape(w, body, i, MakeMaterial(std::string(kPickupNames[i]) + " Metal", g.metal),
               MakeMaterial(std::string(kPickupNames[i]) + " Trim", g.trim));
    Entity& tip = w.CreateEntity("Gun Tip", &body);
    tip.SetLocalPosition({0.f, 0.03f, TipDepth(i)});
    model.SetActive(false);
    fps.GunList[at] = Ref<Entity>(model);
    fps.GunTips[at] = Ref<Entity>(tip);
    fps.GunMuzzleParticles[at] = MuzzleFlashTemplate(i);
    fps.GunAvailabale[at] = kStartingGuns[i];
    fps.GunWeHave[at] = true;
    fps.GunAmmos[at] = g.loaded;
    fps.MaxAmmos[at] = g.magazine;
    fps.AvailabaleAmmos[at] = g.reserve;
    fps.FireRates[at] = g.fireRate;
  }
}

Entity& AddShakyCam(World& w, Entity& head) {
  Entity& shaky = w.CreateEntity("Shaky Cam", &head);
  auto& cam = shaky.Add<Camera>();
  if (auto* eye = head.Get<Camera>()) {
    cam.fieldOfView = eye->fieldOfView;
    cam.nearClip = eye->nearClip;
    cam.farClip = eye->farClip;
  }
  auto jitter = std::make_shared<AnimationClip>("Shake", 0.12f, true);
  jitter->KeyEuler("", 0.f, {0.f, 0.f, 0.f})
      .KeyEuler("", 0.03f, {-1.2f, 0.6f, 0.4f})
      .KeyEuler("", 0.06f, {0.5f, -0.8f, -0.3f})
      .KeyEuler("", 0.09f, {-0.7f, 0.3f, 0.2f})
      .KeyEuler("", 0.12f, {0.f, 0.f, 0.f});
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("Shake", jitter);
  shaky.Add<Animator>().controller = ctl;
  shaky.SetActive(false);
  return shaky;
}

Entity& PlaceGun(World& w, int gun, Vec3 position) {
  const int i = gun < 0 || gun >= Fps::kGunCount ? 0 : gun;
  const GunStats& g = kGuns[i];
  Entity& pickup = w.CreateEntity(kPickupNames[i]);
  pickup.SetTag("Gun");
  pickup.SetPosition(position);
  pickup.SetRotation(Euler(0.f, 35.f * static_cast<float>(i), 0.f));
  pickup.Add<BoxCollider>(Vec3(0.5f, 0.4f, 1.f)).SetTrigger(true);
  Entity& body = w.CreateEntity(kBody, &pickup);
  body.SetLocalScale(Vec3(1.6f));
  BuildShape(w, body, i, MakeMaterial(std::string(kPickupNames[i]) + " Metal", g.metal),
             MakeMaterial(std::string(kPickupNames[i]) + " Trim", g.trim));
  return pickup;
}

}  // namespace content
