/*
 * Puts colliders into a World and hands back the new entity by reference, so a test can go on to
 * set its layer, tag or body. A Recorder added to such an entity appends to plain vectors as the
 * callbacks arrive; the test runs frames and then reads them. Nothing empties the vectors, so
 * counts are totals since the Recorder was added.
 */
#pragma once
// Small scenes for the physics tests: boxes, spheres and a recorder of what a component is
// told.
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Contact.h"
#include "platform/physics/ControllerHit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/common/Fixtures.h"

namespace physfix {

using namespace platform;

// Writes down every trigger entry, collision and controller hit it receives.
class Recorder : public Component {
 public:
  struct Hit {
    std::string entity;
    Vec3 direction;
    Vec3 normal;
  };
  std::vector<std::string> triggers;  // names of the other side's entity
  // Grows in step with contactNames, so index i in both lists belongs to the same collision.
  std::vector<Contact> contacts;
  std::vector<std::string> contactNames;
  std::vector<Hit> hits;
  void OnTriggerEntered(Collider& other) override { triggers.push_back(other.entity().Name()); }
  void OnCollided(const Contact& c) override {
    contacts.push_back(c);
    contactNames.push_back(c.entity->Name());
  }
  void OnControllerHit(const ControllerHit& h) override {
    hits.push_back({h.entity->Name(), h.moveDirection, h.normal});
  }
  // Counts exact matches. Entities that share a name are counted together, so give them different
  // names when the count matters.
  int TriggerCount(const std::string& name) const {
    int n = 0;
    for (const auto& t : triggers) n += t == name;
    return n;
  }
};

// With a parent, pos is still meant in world space: a child given z = 5 under a parent at z = 5 is
// expected at 5, not 10.
inline Entity& Box(World& w, const std::string& name, Vec3 pos, Vec3 size, Entity* parent = nullptr) {
  return fixtures::AddBox(w, name, pos, size, fixtures::Seen::ByPhysics, 0, parent);
}

inline Entity& Sphere(World& w, const std::string& name, Vec3 pos, float radius) {
  Entity& e = w.CreateEntity(name);
  e.SetPosition(pos);
  e.Add<SphereCollider>(radius);
  return e;
}

inline Entity& Floor(World& w, float y = 0.f) { return fixtures::AddFloor(w, fixtures::kPhysicsFloor, {0.f, y, 0.f}); }

}  // namespace physfix
