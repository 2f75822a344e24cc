#pragma once
// What the player scene needs for its menus: the music source on "Main Camera", the
// options and the in-game menu on one always-active object, the options panel's two
// sliders and two switches, and the panels' buttons bound to the in-game menu. The panels
// themselves are built with the HUD; whatever of them exists is wired here.
namespace platform {
class Entity;
class World;
}  // namespace platform

namespace game {
class Options;
}

namespace content {

// Called at the end of the player scene's build.
void AddPlayerMenus(platform::World& world);

// The two sliders (mouse and stick sensitivity, starting at the player's scene values)
// and the two switches (music, sound effects), under `panel`, bound to `options`.
void BuildOptionsControls(platform::World& world, platform::Entity& panel, game::Options& options);

// The entity named `name`, active or not (panels are built hidden); null when none.
platform::Entity* FindEntityNamed(const platform::World& world, const char* name);

}  // namespace content
