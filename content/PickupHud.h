#pragma once
// The HUD's pickup flash: a full-screen image whose material the player tints with the
// pickup's colour, lit by its animator's trigger "Hit".
namespace platform {
class Entity;
class World;
}  // namespace platform

namespace game {
class FPS_Player_Controller;
}

namespace content {

void AddPickupFlash(platform::World& w, platform::Entity& hud, game::FPS_Player_Controller& fps);

}  // namespace content
