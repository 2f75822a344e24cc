#pragma once
// Which of the game's layers meet in the physics world. Set by every scene that the game
// loads; the matrix belongs to the world, so setting it again changes nothing.
namespace platform {
class World;
}

namespace content {

// Detector spheres meet neither the enemies' own hit zones, roots and spiked bodies nor each other; they
// still meet the player on the default layer and the projectiles on theirs. Projectiles pass
// the enemies' root colliders, which would otherwise hide the hit zones inside them.
void SetGameLayerMatrix(platform::World& world);

}  // namespace content
