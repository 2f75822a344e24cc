// The main menu, build index 0: a torch-lit crypt floor where a few zombies stand about,
// the camera rig that looks between them, the title, the version line, the start, quit
// and link buttons, a rights line and the fade overlay over everything.
#include <string>

#include "content/EnemyTemplates.h"
#include "content/FadeCurtain.h"
#include "content/GameScenes.h"
#include "content/LayerMatrix.h"
#include "content/NavMeshBaker.h"
#include "content/Shapes.h"
#include "level/GameLayers.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuCamera.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Listener.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavSurface.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Light.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"

namespace content {
using namespace platform;

namespace {
constexpr const char* kWebsiteUrl = "https://example.org/dungeon-shooter";
constexpr const char* kCommunityUrl = "https://example.org/dungeon-shooter/community";
constexpr const char* kRightsLine = "(c) 2026 The Dungeon Shooter makers. All rights reserved.";

const Color kInk{0.95f, 0.9f, 0.75f, 1.f};
const Vec2 kButtonSize{300.f, 54.f};
const Vec2 kLinkSize{200.f, 44.f};

// One anchor serves as both corners and the pivot, so the label keeps its own size and hangs from
// a single point of the parent. The rights line, anchored at (0.5, 1) with y -24, sits 24 units
// above the bottom edge.
Entity& Label(World& w, const std::string& name, Entity& parent, Vec2 anchor, Vec2 position, Vec2 size,
              const std::string& text, float fontSize, Color color = kInk) {
  Entity& e = w.CreateEntity(name, &parent);
  e.Add<UiRect>(anchor, anchor, anchor, position, size);
  auto& t = e.Add<UiText>(text, fontSize, UiText::Align::Center);
  t.color = color;
  return e;
}

// Puts the click handler on the label's own entity, so text and button share one rectangle, placed
// relative to the parent's centre.
Entity& Button(World& w, const std::string& name, Entity& parent, Vec2 position, Vec2 size, const std::string& text,
               std::function<void()> action) {
  Entity& e = Label(w, name, parent, Vec2(0.5f), position, size, text, 30.f);
  e.Add<UiButton>(std::move(action));
  return e;
}

// Calls a menu operation while the menu still exists.
std::function<void()> Bound(game::MainMenu& menu, void (game::MainMenu::*op)()) {
  // Captures a Ref rather than the reference, which would dangle if a click came after the menu
  // was destroyed.
  return [menu = Ref<game::MainMenu>(menu), op] {
    if (menu) (menu.get()->*op)();
  };
}

// Same guard as in Bound, for the operation that needs an argument; the lambda owns its copy of
// the address.
std::function<void()> Link(game::MainMenu& menu, std::string url) {
  return [menu = Ref<game::MainMenu>(menu), url = std::move(url)] {
    if (menu) menu->Social(url);
  };
}

// Builds all that is not interface: layer rules, fog and light, the floor with its navigation
// surface, the zombies and the camera rig.
void BuildCrypt(World& w) {
  SetGameLayerMatrix(w);
  auto& look = w.Service<RenderSettings>();
  look.fog = true;
  look.fogDensity = 0.06f;
  look.fogColor = Color(0.03f, 0.03f, 0.05f, 1.f);
  look.ambient = Color(0.2f, 0.2f, 0.24f, 1.f);
  look.clearColor = look.fogColor;  // the settings outlive a level: the village's sky would stay

  auto floor = MakeMaterial("Menu Floor", Color(0.3f, 0.28f, 0.26f, 1.f));
  auto stone = MakeMaterial("Menu Stone", Color(0.5f, 0.47f, 0.44f, 1.f));
  Entity& ground = w.CreateEntity("Menu Ground");
  auto& surface = ground.Add<NavSurface>();
  surface.settings.agentRadius = 0.3f;
  // Leaves the zombies' own layers out, so that their colliders do not shape the mesh they walk
  // on.
  surface.layers = AllLayersBut(game::Layer::Enemy, game::Layer::EnemyRoot);
  // Works on the NavSurface of the same entity, and only at start, by which time the boxes added
  // below are in place.
  ground.Add<NavMeshBaker>();
  // Centred at -0.1 with a thickness of 0.2, so its top is at y 0, the height at which the zombies
  // are spawned.
  SolidBox(w, "Floor", {0.f, -0.1f, 4.f}, {24.f, 0.2f, 24.f}, floor, &ground);
  SolidBox(w, "Back Wall", {0.f, 2.f, 14.f}, {24.f, 4.f, 0.4f}, stone, &ground);
  for (float x : {-6.f, 6.f}) SolidBox(w, "Pillar", {x, 2.f, 9.f}, {1.f, 4.f, 1.f}, stone, &ground);

  for (Vec3 at : {Vec3(-5.f, 3.2f, 8.f), Vec3(5.f, 3.2f, 8.f)}) {
    Entity& torch = w.CreateEntity("Torch Light");
    torch.SetPosition(at);
    auto& light = torch.Add<Light>(Light::Type::Point, Color(1.f, 0.6f, 0.3f, 1.f), 2.f, 14.f);
    (void)light;
  }

  // Zombies standing about, for the camera to look between.
  const Vec3 spots[] = {{-3.f, 0.f, 5.f}, {-0.5f, 0.f, 7.f}, {2.5f, 0.f, 5.5f}, {4.f, 0.f, 9.f}};
  int n = 0;
  // The half turn makes them face back towards the camera rig at z -4. The counter rises before
  // use, so the names run from "Menu Zombie 1" to "Menu Zombie 4".
  for (Vec3 at : spots) w.Spawn(ZombieTemplate(), at, Euler(0.f, 180.f, 0.f)).SetName("Menu Zombie " + std::to_string(++n));

  Entity& rig = w.CreateEntity("Menu Camera Rig");
  rig.SetPosition({0.f, 1.8f, -4.f});
  auto& cam = rig.Add<Camera>();
  cam.fieldOfView = 60.f;
  cam.farClip = 100.f;
  rig.Add<CameraRig>().turnSpeed = 0.6f;
  rig.Add<game::MainMenuCamera>();
  rig.Add<Listener>();
}
}  // namespace

// Order matters here: the menu component must exist before the buttons that hold a Ref to it, the
// curtain must follow the widgets it covers, and the event system needs the start button.
void BuildMainMenu(World& w) {
  BuildCrypt(w);
  // Coming back from a level, the cursor must point again.
  if (auto* input = w.FindService<Input>()) {
    input->SetCursorLocked(false);
    input->SetCursorVisible(true);
  }

  Entity& canvas = w.CreateEntity("Menu Canvas");
  // Anchors from 0 to 1 with no extra size stretch the canvas over the whole screen, which gives
  // the widgets below edges to hang from.
  canvas.Add<UiRect>(Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
  Label(w, "Title", canvas, Vec2(0.5f, 0.f), Vec2(0.f, 150.f), Vec2(900.f, 90.f), "DUNGEON SHOOTER", 72.f);
  Entity& line = Label(w, "Message Line", canvas, Vec2(0.5f, 0.f), Vec2(0.f, 215.f), Vec2(900.f, 40.f), "", 26.f);
  auto& messenger = line.Add<game::AnimatedText>();
  messenger.typeSoundEffect = synth::NoiseBurst(0.02f, 0.25f);
  // Nothing is typed on this line until other code starts it.
  messenger.autoPlay = false;

  Entity& menuObject = w.CreateEntity("Main Menu");
  auto& menu = menuObject.Add<game::MainMenu>();
  menuObject.Add<SoundSource>();
  // A short click at 660 Hz: attack, decay and release add up to 0.072 s, which fits within the
  // tone's 0.08 s.
  menu.MenuClickEffect = synth::Tone(660.f, 0.08f, 0.5f, synth::Wave::Square, {0.002f, 0.03f, 0.3f, 0.04f});

  // A column on the left, leaving the zombies in view.
  constexpr float kColumn = -380.f;
  // Positions are button centres, with y growing downwards. Start covers -47 to 7 and Quit 23 to
  // 77, a gap of 16; the lower link buttons begin at 108. A taller button needs the ones below it
  // moved.
  Entity& start = Button(w, "Start", canvas, Vec2(kColumn, -20.f), kButtonSize, "Start", Bound(menu, &game::MainMenu::StartGame));
  Button(w, "Quit", canvas, Vec2(kColumn, 50.f), kButtonSize, "Quit", Bound(menu, &game::MainMenu::Quit));
  Button(w, "Website", canvas, Vec2(kColumn, 130.f), kLinkSize, "Website", Link(menu, kWebsiteUrl));
  Button(w, "Community", canvas, Vec2(kColumn, 185.f), kLinkSize, "Community", Link(menu, kCommunityUrl));
  Label(w, "Rights Line", canvas, Vec2(0.5f, 1.f), Vec2(0.f, -24.f), Vec2(1000.f, 30.f), kRightsLine, 18.f,
        Color(0.7f, 0.7f, 0.7f, 1.f));

  // Last, so it covers every widget.
  menu.FadeAnimation = Ref<Animator>(BuildFadeCurtain(w, "Fade", &canvas));

  auto& events = w.CreateEntity("EventSystem").Add<EventSystem>();
  // Gives keyboard or gamepad navigation a widget to begin from.
  events.firstSelected = Ref<Entity>(start);
}

}  // namespace content
