// The player scene: the player with its head camera and flashlight, the top-down view,
// the cross-hairs, the message line, the guns and their labels, the HUD and the panels.
#include "content/AimAssist.h"
#include "content/BloodEffects.h"
#include "content/DungeonLevels.h"
#include "content/GameScenes.h"
#include "content/GunModels.h"
#include "content/PlayerHud.h"
#include "content/ProjectileTemplates.h"
#include "content/LayerMatrix.h"
#include "content/PickupHud.h"
#include "content/PlayerMenus.h"
#include "level/DungeonManager.h"
#include "level/GameLayers.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"
#include "player/FPS_Player_Controller.h"
#include "player/pushbodies.h"

namespace content {
using namespace platform;

namespace {
constexpr float kEyeHeight = 1.7f;      // above the player's feet
constexpr float kTopDownHeight = 15.f;  // the peek camera, likewise
// Look speed is rotateSpeed x sensitivity degrees a second at full deflection: 5 x 36 = 180.
constexpr float kStickSensitivity = 36.f;
constexpr float kMouseSensitivity = 30.f;

// Anchored widget under `parent`; positions in reference pixels (1280 x 720).
Entity& Widget(World& w, const std::string& name, Entity& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  Entity& e = w.CreateEntity(name, &parent);
  e.Add<UiRect>(anchor, anchor, anchor, position, size);
  return e;
}
}  // namespace

void RegisterGameScenes(BuildList& builds) {
  builds.Add(kMainMenu, "MainMenu", BuildMainMenu);
  builds.Add(kPlayerScene, "PlayerScene", BuildPlayerScene);
  builds.Add(kFirstLevel, "Dungeon 1", BuildFirstLevel);
  RegisterDungeonScenes(builds);
  builds.Add(kTestScene, "Test Grounds", BuildTestScene);
}

void BuildPlayerScene(World& w) {
  SetGameLayerMatrix(w);
  Entity& player = w.CreateEntity("Player");
  player.SetTag("Player");
  // The player's origin is at its feet: the capsule stands on it.
  auto& controller = player.Add<CharacterController>();
  controller.height = 2.f;
  controller.center = Vec3(0.f, 1.f, 0.f);
  controller.radius = 0.4f;
  controller.stepOffset = 0.3f;
  controller.slopeLimit = 45.f;
  auto& fps = player.Add<game::FPS_Player_Controller>();
  player.Add<game::pushbodies>();

  // Child 0: the head camera, which the look pitches.
  Entity& head = w.CreateEntity("Head Camera", &player);
  head.SetLocalPosition({0.f, kEyeHeight, 0.f});
  auto& cam = head.Add<Camera>();
  cam.fieldOfView = 70.f;
  cam.nearClip = 0.05f;
  cam.farClip = 200.f;
  Entity& torch = w.CreateEntity("Flashlight", &head);
  auto& spot = torch.Add<Light>();
  spot.type = Light::Type::Spot;
  spot.color = Color(1.f, 0.95f, 0.85f, 1.f);
  spot.intensity = 2.2f;
  spot.range = 25.f;
  spot.spotAngle = 45.f;

  // After the flashlight, so the shown gun's animator is the first the player finds; the
  // shake camera comes last for the same reason.
  AddGunsToPlayer(w, head, fps);
  AddAimAssist(head, fps);
  Entity& shaky = AddShakyCam(w, head);

  Entity& topDown = w.CreateEntity("Top Down View", &player);
  topDown.SetLocalPosition({0.f, kTopDownHeight, 0.f});
  topDown.SetLocalRotation(Euler(90.f, 0.f, 0.f));
  auto& topCam = topDown.Add<Camera>();
  topCam.fieldOfView = 60.f;
  topCam.farClip = 300.f;

  // The HUD.
  Entity& hud = w.CreateEntity("HUD");
  hud.Add<UiRect>(Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
  AddPickupFlash(w, hud, fps);  // first, so the rest of the HUD is drawn over it
  BuildPlayerHud(w, hud, fps);  // its blood overlay next: every label below reads through it
  Entity& small = Widget(w, "Small Cursor", hud, Vec2(0.5f), Vec2(0.f), Vec2(6.f, 6.f));
  small.Add<UiImage>().color = Color(1.f, 1.f, 1.f, 0.85f);
  Entity& big = Widget(w, "Big Cursor", hud, Vec2(0.5f), Vec2(0.f), Vec2(28.f, 28.f));
  big.Add<UiImage>().color = Color(1.f, 0.3f, 0.2f, 0.6f);
  big.SetActive(false);

  Entity& line = Widget(w, "Message Line", hud, Vec2(0.5f, 0.f), Vec2(0.f, 40.f), Vec2(1100.f, 140.f));
  auto& label = line.Add<UiText>();
  label.fontSize = 30.f;
  label.color = Color(0.95f, 0.9f, 0.75f, 1.f);
  label.align = UiText::Align::Center;
  auto& messenger = line.Add<game::AnimatedText>();
  messenger.typeSoundEffect = synth::NoiseBurst(0.025f, 0.35f);
  messenger.autoPlay = false;

  Entity& gunName = Widget(w, "Gun Label", hud, Vec2(1.f, 1.f), Vec2(-150.f, -84.f), Vec2(260.f, 40.f));
  auto& gunLabel = gunName.Add<UiText>("Shotgun", 30.f, UiText::Align::Right);
  gunLabel.color = Color(0.95f, 0.85f, 0.6f, 1.f);
  Entity& reserve = Widget(w, "Ammos Text", hud, Vec2(1.f, 1.f), Vec2(-150.f, -46.f), Vec2(260.f, 36.f));
  auto& ammosText = reserve.Add<UiText>("", 26.f, UiText::Align::Right);
  ammosText.color = Color(0.85f, 0.85f, 0.85f, 1.f);

  w.CreateEntity("EventSystem").Add<EventSystem>();
  BuildPlayerPanels(w, fps);

  // Editor values the game leaves to the level designer.
  fps.TopDown = Ref<Entity>(topDown);
  fps.SmallCursor = Ref<Entity>(small);
  fps.BigCursor = Ref<Entity>(big);
  fps.flashlight = Ref<Entity>(torch);
  fps.Messenger = Ref<game::AnimatedText>(messenger);
  fps.Interactives = AllLayersBut(game::Layer::Detector);
  fps.speed = 5.f;
  fps.sprintSpeed = 1.f;
  fps.gravity = 20.f;
  fps.jumpSpeed = 7.f;
  fps.rotateSpeed = 5.f;
  fps.SetMouseSensitivity(kMouseSensitivity);
  fps.SetControllerSensitivity(kStickSensitivity);
  fps.GunLabel = Ref<UiText>(gunLabel);
  fps.AmmosText = Ref<UiText>(ammosText);
  fps.ShakyCam = Ref<Entity>(shaky);
  fps.shakeDuration = 0.15f;
  fps.bloodParticle = BloodParticlesTemplate();
  // Pellets pass an enemy's root collider and strike the hit zones inside it; the wake-up
  // search finds enemies by that root collider.
  fps.HitLayers = AllLayersBut(game::Layer::Detector, game::Layer::EnemyRoot);
  fps.Enemies = LayerMaskOf(game::Layer::Enemy, game::Layer::EnemyRoot);
  fps.Player = LayerMaskOf(game::Layer::Default);
  fps.Grenade = GrenadeTemplate();
  fps.Rocket = RocketTemplate();
  fps.Spike = SpikeTemplate();
  AddPlayerMenus(w);
}

}  // namespace content
