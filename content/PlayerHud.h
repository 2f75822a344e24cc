#pragma once
// The player scene's HUD (health bars, counters, blood overlay, pickup messages) and its
// panels (pause menu, options, game over, victory) with the "Darkness" fade overlay.
namespace platform {
class Entity;
class World;
}  // namespace platform
namespace game {
class FPS_Player_Controller;
}

namespace content {

// Widgets under `hud`, wired into the player.
void BuildPlayerHud(platform::World& w, platform::Entity& hud, game::FPS_Player_Controller& fps);
// The panels and, drawn over everything created before it, "Darkness".
void BuildPlayerPanels(platform::World& w, game::FPS_Player_Controller& fps);

}  // namespace content
