#pragma once
// The aim assist of the player scene: every gun model turns toward the enemy under the
// cross-hairs, and the body-and-head assist, which pulls the view itself, is there but off
// until a scene or a tester enables it.
namespace platform {
class Entity;
}

namespace game {
class FPS_Player_Controller;
}

namespace content {

// After the guns: `head` is the player's head camera, `fps` the player's controller.
void AddAimAssist(platform::Entity& head, game::FPS_Player_Controller& fps);

}  // namespace content
