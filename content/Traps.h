#pragma once
// The dungeon's traps and wall torches, built under a parent that places them: a trap sits
// on a floor tile (its local origin on the tile's top, centred), a torch on a wall face
// (local +Z pointing out of the wall into the room).
//
// A trap is one object named "Spike Trap" or "Blade Trap" holding the switch (a trigger
// volume with a TrapTrigger over the tile) and the animator whose trigger "Trigger" springs
// it; the part that hurts, "Spikes" or "Blade", carries a TrapProjectile on its own trigger
// volume and moves with the animation: the spikes shoot up through the tile and sink back,
// the blade swings to and fro across the tile from then on. A torch is "Wall Torch" with
// its flickering light on the child "Torch Light".
namespace platform {
class Entity;
class World;
}  // namespace platform

namespace content {

void BuildSpikeTrap(platform::World& world, platform::Entity& parent);
void BuildBladeTrap(platform::World& world, platform::Entity& parent);
void BuildWallTorch(platform::World& world, platform::Entity& parent);
// A window pane tagged "ScaryWindow" in a stone frame on a wall face (placed like a torch,
// centred on the parent), with its WindowJumpScare: a glowing red face and a scream.
void BuildScaryWindow(platform::World& world, platform::Entity& parent);

}  // namespace content
