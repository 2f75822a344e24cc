/*
 * Switches off five layer pairs in the world's physics service; pairs not named here keep the
 * setting they already had.
 */
#include "content/LayerMatrix.h"

#include "level/GameLayers.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace content {

void SetGameLayerMatrix(platform::World& world) {
  using game::Layer;
  using platform::LayerIndex;
  auto& physics = world.Service<platform::PhysicsWorld>();
  physics.SetLayerCollision(LayerIndex(Layer::Detector), LayerIndex(Layer::Enemy), false);
  physics.SetLayerCollision(LayerIndex(Layer::Detector), LayerIndex(Layer::EnemyRoot), false);
  // A layer paired with itself: without this line the reach spheres of two pickups lying side by
  // side would meet.
  physics.SetLayerCollision(LayerIndex(Layer::Detector), LayerIndex(Layer::Detector), false);
  physics.SetLayerCollision(LayerIndex(Layer::Detector), LayerIndex(Layer::Corpse), false);
  // Shots fly through an enemy's root collider to the hit zones inside it.
  physics.SetLayerCollision(LayerIndex(Layer::Projectile), LayerIndex(Layer::EnemyRoot), false);
}

}  // namespace content
