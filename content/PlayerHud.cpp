/*
 * Builds the player's on-screen widgets and panels as UI entities and stores references to them in
 * the player controller, which works them from then on. The small helpers at the top place one
 * kind of widget apiece, and the two public functions compose them. Creation order matters
 * throughout, because later entities are drawn over earlier ones. Several buttons are made with no
 * action and are found again by entity name when the in-game menu is attached, so their names form
 * a contract with content/PlayerMenus.cpp and the panels have to exist before that step runs.
 */
#include "content/PlayerHud.h"

#include <memory>
#include <string>

#include "content/RisingMessage.h"
#include "content/UiAlphaFromScale.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiStatsText.h"
#include "platform/ui/UiText.h"
#include "player/FPS_Player_Controller.h"

namespace content {
using namespace platform;
using game::FPS_Player_Controller;

namespace {
const Color kHealthBack{0.08f, 0.02f, 0.02f, 0.8f};
const Color kHealthDrain{1.f, 0.85f, 0.6f, 0.9f};
const Color kHealthFill{0.8f, 0.06f, 0.05f, 1.f};
const Color kHudText{0.95f, 0.9f, 0.75f, 1.f};
const Color kPanelBack{0.05f, 0.05f, 0.07f, 0.94f};
const Color kBloodTint{0.55f, 0.f, 0.f, 1.f};
// Well below 1, so that the view stays visible through the bands even at the moment of a hit.
constexpr float kBloodAlpha = 0.55f;
constexpr float kBloodFadeSeconds = 0.6f;
constexpr float kDarknessFadeSeconds = 1.f;
// The end panels sit below the message line, so the closing line reads above them.
const Vec2 kEndPanelSize{480.f, 420.f};
// Y grows downwards, so this lowers the panels. On the 720-pixel reference height a 420-tall panel
// starts at 360 + 50 - 210 = 200, just under the message line, which spans 40 to 180.
const Vec2 kEndPanelOffset{0.f, 50.f};

const Vec2 kCentre{0.5f};

// One strip of the blood frame. On an axis where the anchors differ, the strip stretches with the
// screen and size is added to that stretch; where they coincide, size is the plain extent.
struct BloodBand {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, size;
};
// The side strips are 180 wide over the full height. The top and bottom ones give up 360, which is
// 2 x 180, so the translucent strips never overlap and darken the corners: at a width of 1280 they
// are 920 wide.
const BloodBand kBloodBands[] = {
    {"Blood Left", {0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {180.f, 0.f}},
    {"Blood Right", {1.f, 0.f}, {1.f, 1.f}, {1.f, 0.5f}, {180.f, 0.f}},
    {"Blood Top", {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {-360.f, 60.f}},
    {"Blood Bottom", {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {-360.f, 40.f}},
};

// One point serves as both anchors and as the pivot, so a widget is laid out from the matching
// corner of its parent. With anchor (0, 1) the position moves its bottom-left corner from the
// parent's bottom-left corner; a negative y then lifts it into view.
Entity& Widget(World& w, const std::string& name, Entity& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  Entity& e = w.CreateEntity(name, &parent);
  e.Add<UiRect>(anchor, anchor, anchor, position, size);
  return e;
}

// Stretched over the whole of its parent.
Entity& FullScreen(World& w, const std::string& name, Entity* parent) {
  // A null parent makes a root entity, as the panels' root and "Darkness" are.
  Entity& e = w.CreateEntity(name, parent);
  e.Add<UiRect>(Vec2(0.f), Vec2(1.f), kCentre, Vec2(0.f), Vec2(0.f));
  return e;
}

// Measured from the parent's centre, with negative y above it. The text is returned so that a
// caller can replace the default colour, as the panel titles do.
UiText& Label(World& w, const std::string& name, Entity& parent, Vec2 position, Vec2 size, const std::string& text,
              float fontSize, UiText::Align align) {
  Entity& e = Widget(w, name, parent, kCentre, position, size);
  auto& t = e.Add<UiText>(text, fontSize, align);
  t.color = kHudText;
  return t;
}

// Button and caption share one entity, so finding it by name reaches both. A null action is
// allowed here: it leaves the click to be bound later through that name.
Entity& Button(World& w, const std::string& name, Entity& panel, float y, const std::string& text,
               std::function<void()> action) {
  Entity& e = Widget(w, name, panel, kCentre, Vec2(0.f, y), Vec2(300.f, 44.f));
  e.Add<UiButton>(std::move(action));
  e.Add<UiText>(text, 26.f, UiText::Align::Center).color = kHudText;
  return e;
}

// The title's centre lies 40 pixels below the top edge whatever the height: for a 420-tall panel,
// y = -210 + 40 = -170. Rows added by callers have to start below its lower edge, here -145.
Entity& Panel(World& w, const std::string& name, Entity& parent, Vec2 size, const std::string& title, Color titleColor,
              Vec2 offset = Vec2(0.f)) {
  Entity& e = Widget(w, name, parent, kCentre, offset, size);
  e.Add<UiImage>(kPanelBack);
  Label(w, name + " Title", e, Vec2(0.f, -size.y / 2.f + 40.f), Vec2(size.x, 50.f), title, 40.f, UiText::Align::Center)
      .color = titleColor;
  return e;
}

// A one-state-a-trigger fade: idle at `rest`, the trigger plays `from` to `to` over
// `seconds` on the entity's own scale x (UiAlphaFromScale reads it). Shared by every copy.
std::shared_ptr<const AnimatorController> FadeController(const std::string& trigger, float from, float to, float seconds,
                                                         bool backToRest) {
  auto rest = std::make_shared<AnimationClip>("Rest", 1.f, true);
  // With backToRest the idle value is 0, so an overlay that fades from 1 to 0 is hidden before its
  // first trigger. Without it the idle value is the fade's own start, which avoids a jump when the
  // fade begins.
  rest->KeyScale("", 0.f, Vec3(backToRest ? 0.f : from, 1.f, 1.f));
  auto fade = std::make_shared<AnimationClip>(trigger, seconds, false);
  fade->KeyScale("", 0.f, Vec3(from, 1.f, 1.f)).KeyScale("", seconds, Vec3(to, 1.f, 1.f));
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger(trigger);
  c->AddState("Rest", rest);
  c->AddState(trigger, fade);
  // Entered from any state, itself included, so a second hit during the fade starts it again from
  // full strength instead of waiting for the first to finish.
  auto& again = c->AddAnyStateTransition(trigger).OnTrigger(trigger);
  again.canTransitionToSelf = true;
  // Leaves when the clip has played through once. Without this transition the fade state is never
  // left for rest, and the overlay holds its last value.
  if (backToRest) c->AddTransition(trigger, "Rest").ExitTime(1.f);
  return c;
}

// The image is added only when the entity has none below it. The blood overlay brings its four
// strips, so they must be created before this call, or a tinted image would cover the whole
// screen; "Darkness" has no children and gets exactly that image.
Animator& FadeOverlay(Entity& e, Color tint, float fullAlpha, std::shared_ptr<const AnimatorController> controller) {
  if (!e.GetInChildren<UiImage>(true)) e.Add<UiImage>(tint);
  e.Add<UiAlphaFromScale>().fullAlpha = fullAlpha;
  // Starts at the hidden value, so nothing shows before the animator has written its first key.
  e.SetLocalScale(Vec3(0.f, 1.f, 1.f));
  auto& animator = e.Add<Animator>();
  animator.controller = std::move(controller);
  return animator;
}

// Built on first use and kept for the program's life. The rect has no offset, so a copy starts at
// the centre of whatever it is placed under, and the text is blank until someone fills it in.
const Template& PickUpMessageTemplate() {
  static const Template t("PickUpMessage", [](Entity& root) {
    root.Add<UiRect>(kCentre, kCentre, kCentre, Vec2(0.f), Vec2(700.f, 40.f));
    auto& label = root.Add<UiText>("", 28.f, UiText::Align::Center);
    label.color = Color(1.f, 0.95f, 0.7f, 1.f);
    root.Add<RisingMessage>();
  });
  return t;
}

// Counter on the HUD: a caption above its value.
UiText& Counter(World& w, const std::string& name, Entity& hud, Vec2 anchor, Vec2 position, const std::string& caption,
                UiText::Align align) {
  // The caption takes the top 26 pixels and the value the bottom 44, together the box's 70. The
  // plain name goes to the value entity, while the box and caption carry suffixes.
  Entity& box = Widget(w, name + " Box", hud, anchor, position, Vec2(180.f, 70.f));
  Entity& cap = w.CreateEntity(name + " Caption", &box);
  cap.Add<UiRect>(Vec2(0.f), Vec2(1.f, 0.f), Vec2(0.5f, 0.f), Vec2(0.f), Vec2(0.f, 26.f));
  cap.Add<UiText>(caption, 20.f, align).color = Color(0.75f, 0.72f, 0.62f, 1.f);
  Entity& value = w.CreateEntity(name, &box);
  value.Add<UiRect>(Vec2(0.f, 1.f), Vec2(1.f), Vec2(0.5f, 1.f), Vec2(0.f), Vec2(0.f, 44.f));
  auto& text = value.Add<UiText>("", 36.f, align);
  text.color = kHudText;
  return text;
}

// Caption and statistics label, one row of an end panel.
Ref<UiStatsText> StatRow(World& w, Entity& panel, const std::string& name, const std::string& caption, float y) {
  // The caption spans x -210 to -10 and is right-aligned, the value spans 10 to 170 and is
  // left-aligned, so the two face each other across a 20-pixel gap in the panel's middle.
  Label(w, name + " Caption", panel, Vec2(-110.f, y), Vec2(200.f, 34.f), caption, 26.f, UiText::Align::Right);
  Entity& e = Widget(w, name, panel, kCentre, Vec2(90.f, y), Vec2(160.f, 34.f));
  auto& label = e.Add<UiStatsText>("", 28.f, UiText::Align::Left);
  label.color = Color(1.f, 0.85f, 0.3f, 1.f);
  return Ref<UiStatsText>(label);
}

// Keeps keyboard and stick selection on the panel that has just opened. Does nothing in a world
// without an event system.
void SelectFirst(World& w, Entity* control) {
  if (auto* es = w.FindFirst<EventSystem>()) es->firstSelected = control;
}

// Restart, main menu and quit: the in-game menu binds them; until then they do nothing.
void EndButtons(World& w, Entity& panel, const char* restart, const char* mainMenu, const char* quit, float y) {
  // Buttons are 44 tall and 54 apart, which leaves 10 between them. From y = 50 they sit at 50,
  // 104 and 158, and the last ends at 180, inside the end panel's half height of 210.
  Button(w, restart, panel, y, "RESTART", nullptr);
  Button(w, mainMenu, panel, y + 54.f, "MAIN MENU", nullptr);
  Button(w, quit, panel, y + 108.f, "QUIT", nullptr);
}
}  // namespace

void BuildPlayerHud(World& w, Entity& hud, FPS_Player_Controller& fps) {
  // Under every other HUD widget, so the numbers stay readable through it; a frame
  // round the screen's edges that leaves the aim clear.
  Entity& blood = FullScreen(w, "Blood Overlay", &hud);
  // The overlay entity itself has no image; the strips are its whole picture and are faded
  // together through its scale.
  for (const BloodBand& b : kBloodBands) {
    Entity& band = w.CreateEntity(b.name, &blood);
    band.Add<UiRect>(b.anchorMin, b.anchorMax, b.pivot, Vec2(0.f), b.size);
    band.Add<UiImage>(kBloodTint);
  }
  // The "Hit" trigger jumps to full strength and fades out over 0.6 seconds, then returns to the
  // hidden rest state.
  fps.BloodDisplay = Ref<Animator>(FadeOverlay(blood, kBloodTint, kBloodAlpha,
                                               FadeController("Hit", 1.f, 0.f, kBloodFadeSeconds, true)));

  // Spans x 160 to 440 and ends 40 above the bottom edge. Its top is therefore at -66, and the
  // caption further down, whose lower edge is at -68, clears it by 2.
  Entity& bar = Widget(w, "Health Bar", hud, Vec2(0.f, 1.f), Vec2(160.f, -40.f), Vec2(280.f, 26.f));
  bar.Add<UiImage>(kHealthBack);
  // Drawn in this order: the draining bar shows only where it runs ahead of the health.
  Entity& drain = FullScreen(w, "Health Drain", &bar);
  fps.AnimatedHealthDisplay = Ref<UiImage>(drain.Add<UiImage>(kHealthDrain));
  Entity& fill = FullScreen(w, "Health Fill", &bar);
  fps.CurrentHealthDisplay = Ref<UiImage>(fill.Add<UiImage>(kHealthFill));
  Entity& healthCaption = Widget(w, "Health Caption", hud, Vec2(0.f, 1.f), Vec2(160.f, -68.f), Vec2(280.f, 26.f));
  healthCaption.Add<UiText>("HEALTH", 20.f, UiText::Align::Left).color = Color(0.75f, 0.72f, 0.62f, 1.f);

  fps.AmmoDisplay = Ref<UiText>(Counter(w, "Ammo Display", hud, Vec2(0.f, 1.f), Vec2(480.f, -30.f), "AMMO",
                                        UiText::Align::Left));
  fps.GoldDisplay = Ref<UiText>(Counter(w, "Gold Display", hud, Vec2(0.f, 0.f), Vec2(110.f, 50.f), "GOLD",
                                        UiText::Align::Left));
  // Anchored to the right edge, so the negative x moves it inwards.
  fps.ZombieDisplay = Ref<UiText>(Counter(w, "Zombie Display", hud, Vec2(1.f, 0.f), Vec2(-110.f, 50.f), "TO KILL",
                                          UiText::Align::Right));

  // Messages appear a little above the cross-hairs and rise from there.
  Entity& messages = Widget(w, "Pick Up Messages", hud, kCentre, Vec2(0.f, -90.f), Vec2(700.f, 40.f));
  // Parent for the message copies. It has the template's own 700 x 40 size, so a copy with no
  // offset covers it exactly.
  fps.PickUpMessagesRoot = Ref<Entity>(messages);
  fps.PickUpMessage = PickUpMessageTemplate();

  fps.GotHit = synth::Mix({synth::Tone(95.f, 0.18f, 0.6f, synth::Wave::Triangle), synth::NoiseBurst(0.09f, 0.4f, 0.4f)},
                          "GotHit");
  fps.DeadZombieLines = {"Another one bites the dust", "Rest in pieces", "That one stays down", "Back to the grave"};
  fps.GameOverLines = {"YOU DIED? COME ON MAN, TRY AGAIN!!!", "THE DUNGEON WINS THIS TIME"};
  fps.CompletionLines = {"YOU KILLED ALL THE ZOMBIES. GOOD JOB!!!", "THE DUNGEON IS QUIET NOW"};
}

void BuildPlayerPanels(World& w, FPS_Player_Controller& fps) {
  // The resume button holds this checked reference, not the controller itself, so a click after
  // the player is gone does nothing.
  Ref<FPS_Player_Controller> player(fps);
  Entity& root = FullScreen(w, "PauseMenuPanel", nullptr);
  fps.PauseMenuPanel = Ref<Entity>(root);

  // Low enough to leave the message line above them readable.
  Entity& pause = Panel(w, "PauseMenu", root, Vec2(420.f, 400.f), "PAUSED", kHudText, Vec2(0.f, 50.f));
  // Its top lies at 360 + 40 - 210 = 190 on the reference height, also clear of the message line.
  Entity& options = Panel(w, "OptionsPanel", root, Vec2(520.f, 420.f), "OPTIONS", kHudText, Vec2(0.f, 40.f));
  // Taken before the buttons are made, because the options and back buttons each switch both
  // panels and need to capture both.
  Ref<Entity> pauseRef(pause), optionsRef(options);
  Entity& resume = Button(w, "ResumeButton", pause, -110.f, "RESUME", [player] {
    if (player) player->HandlePause();
  });
  Ref<Entity> resumeRef(resume);
  // Hides one panel before showing the other, then moves the selection, so it never stays on a
  // button of the hidden panel. The world is captured by reference, which holds because the button
  // is an entity of that same world.
  Button(w, "OptionsButton", pause, -56.f, "OPTIONS", [&w, pauseRef, optionsRef] {
    if (!pauseRef || !optionsRef) return;
    pauseRef->SetActive(false);
    optionsRef->SetActive(true);
    SelectFirst(w, optionsRef->FindChild("OptionsBackButton"));
  });
  // These four names are looked up when the menu is attached. Renaming one here alone leaves its
  // button without an action, with no error.
  Button(w, "PauseRestartButton", pause, -2.f, "RESTART", nullptr);
  Button(w, "PauseMainMenuButton", pause, 52.f, "MAIN MENU", nullptr);
  Button(w, "PauseQuitButton", pause, 106.f, "QUIT", nullptr);
  Button(w, "PauseAdButton", pause, 160.f, "WATCH AN ADVERT", nullptr);

  // Mirror of the options button, returning the selection to "RESUME". It sits at y = 150 to leave
  // the space above for the sliders and switches, the last of which ends at 116.
  Button(w, "OptionsBackButton", options, 150.f, "BACK", [&w, pauseRef, optionsRef, resumeRef] {
    if (!pauseRef || !optionsRef) return;
    optionsRef->SetActive(false);
    pauseRef->SetActive(true);
    SelectFirst(w, resumeRef.get());
  });

  Entity& gameOver =
      Panel(w, "GameOver", root, kEndPanelSize, "GAME OVER", Color(0.9f, 0.15f, 0.1f, 1.f), kEndPanelOffset);
  // Rows are 34 tall and 35 apart. The last ends at y = 7, and the first button below begins at
  // 28.
  fps.TimeG = StatRow(w, gameOver, "TimeG", "TIME", -115.f);
  fps.KillsG = StatRow(w, gameOver, "KillsG", "KILLS", -80.f);
  fps.GoldG = StatRow(w, gameOver, "GoldG", "GOLD", -45.f);
  fps.SecretsG = StatRow(w, gameOver, "SecretsG", "SECRETS", -10.f);
  EndButtons(w, gameOver, "RestartButton", "GameOverMainMenuButton", "GameOverQuitButton", 50.f);

  Entity& victory =
      Panel(w, "Victory", root, kEndPanelSize, "LEVEL COMPLETE", Color(1.f, 0.85f, 0.3f, 1.f), kEndPanelOffset);
  fps.TimeV = StatRow(w, victory, "TimeV", "TIME", -115.f);
  fps.KillsV = StatRow(w, victory, "KillsV", "KILLS", -80.f);
  fps.GoldV = StatRow(w, victory, "GoldV", "GOLD", -45.f);
  fps.SecretsV = StatRow(w, victory, "SecretsV", "SECRETS", -10.f);
  EndButtons(w, victory, "RestartWinButton", "VictoryMainMenuButton", "VictoryQuitButton", 50.f);

  fps.PauseMenu = pauseRef;
  fps.Options = optionsRef;
  fps.GameOver = Ref<Entity>(gameOver);
  fps.Victory = Ref<Entity>(victory);
  fps.ResumeButton = resumeRef;
  // The result is dereferenced at once, so the names here must match those given to EndButtons
  // above.
  fps.RestartButton = Ref<Entity>(*gameOver.FindChild("RestartButton"));
  fps.RestartWinButton = Ref<Entity>(*victory.FindChild("RestartWinButton"));
  // The start step switches the pause menu and both end panels off; the options panel
  // only ever opens from the pause menu.
  options.SetActive(false);

  Entity& darkness = FullScreen(w, "Darkness", nullptr);
  // No return to rest: after "FadeOut" the screen stays black. It starts transparent, and the
  // in-game menu gets this animator by looking up the entity's name.
  FadeOverlay(darkness, Color(0.f, 0.f, 0.f, 1.f), 1.f,
              FadeController("FadeOut", 0.f, 1.f, kDarknessFadeSeconds, false));
}

}  // namespace content
