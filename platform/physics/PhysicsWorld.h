#pragma once
// The world's Bullet simulation (world.Service<PhysicsWorld>()). Stepped once per fixed
// physics step, after every component's OnPhysicsStep:
//   1. entity -> simulation: structure changes, static/kinematic poses, teleports of
//      dynamic bodies' entities, gravity, drag and pending forces;
//   2. one Bullet step of h seconds;
//   3. simulation -> entity for dynamic bodies (parents before children), joint projection;
//   4. trigger entries and collision starts, delivered to the components of the collider's
//      entity and, for a collider that is part of a parent's body, of that body's entity.
// Triggers overlap exactly (shape against shape). A pair reports again only after it has
// been apart for a step, or after one side was disabled and enabled again. Trigger pairs
// need a body or a character controller on at least one side; static against static never
// reports. Collisions report when two solid colliders start touching.
// Trigger candidates come from the broadphase, which keeps a pair only when the layer
// matrix lets the two layers meet and one side can move: a scene keeps crowds of triggers
// cheap by keeping their layers apart. Queries and moves push to Bullet only what moved
// since the last sync, and nothing when no entity has moved.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldService.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SequenceList.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btOverlappingPairCache;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace platform {

class World;
class Entity;
class Collider;
class RigidBody;
class CharacterController;
class Joint;

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  Vec3 gravity{0.f, -9.81f, 0.f};

  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Queries see the entities as they are now: they first bring the simulation up to date
  // with every move and structure change since the last step, hence not const.
  // Nearest hit along the ray within maxDistance. Triggers are hit; disabled colliders and
  // inactive entities are not. A ray never hits a convex shape it starts inside (so a
  // shooter's ray passes out of its own capsule). A maxDistance of infinity makes the ray
  // endless: it reaches past everything in the world.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    LayerMask mask = kDefaultRaycastLayers);
  // Colliders (solid and trigger) whose volume reaches into the sphere, in creation order.
  std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask = kAllLayers,
                                       size_t maxResults = SIZE_MAX);

  void PhysicsStep(float h) override;

  World& GetWorld() const { return world_; }
  // Which collider a Bullet object (and compound child index) stands for.
  static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
  static bool IsTriggerObject(const btCollisionObject* o);
  // Whether the broadphase keeps a pair: for the solver or for the trigger test.
  bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class Joint;
  friend class CharacterController;

  // Components tell the world about themselves (PhysicsWorldRegistry.cpp).
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void DetachCollider(Collider& c);  // out of the simulation now; pairs end
  void MarkCollider(Collider& c);    // (re)attach before the next step or query
  void AddBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  void BodyChanged(RigidBody& b);    // active/enabled changed: its colliders re-attach
  void RebuildBody(RigidBody& b);    // shape, mass, flags
  void TakeOutBody(RigidBody& b);    // out of the simulation until the next flush rebuilds it
  void MarkRebuild(RigidBody& b);    // rebuilt in the next flush
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void DropConstraint(Joint& j);
  void MarkDirty() { dirty_ = true; }
  void AttachCollider(Collider& c);
  void SetBodyOf(Collider& c, RigidBody* b);
  void PlaceOwnObject(Collider& c);
  void PlaceLoose(btCollisionObject& o, float slack);
  void AddObject(btCollisionObject& o, bool isBody);
  void RemoveObject(btCollisionObject& o, bool isBody);
  void BuildJoints();
  // Sets the bodies a joint's constraint is built on, and each body's list of its joints.
  void LinkJoint(Joint& j, RigidBody* a, RigidBody* b);

  // Structure and poses up to date before a step, a query or a move (PhysicsWorldSync.cpp).
  void Prepare(bool checkShapes = false);
  void Flush();
  void RefreshAllPairs();
  void CheckShapes();
  void SyncColliderPoses();
  void SyncBodyPoses();
  void UpdateCompoundChildren(RigidBody& b);

  // After the Bullet step (PhysicsWorldStep.cpp, PhysicsWorldContacts.cpp).
  void WriteBackBodies();
  void DetectContacts();
  void DetectTriggers();

  // Which pairs the solver sees (PhysicsWorld.cpp).
  static int LayerOf(const btCollisionObject* o);
  bool TriggerPairWanted(const btCollisionObject* trigger, const btCollisionObject* other) const;
  static uint64_t PoseKey(const Entity& e);

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btOverlappingPairCache> pairCache_;  // outlives the broadphase that uses it
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  // Creation order; tidied at the start of every sync (Prepare) before they are walked.
  physics_detail::SequenceList<Collider> colliders_;
  physics_detail::SequenceList<RigidBody> bodies_;
  physics_detail::SequenceList<Joint> joints_;
  uint32_t layerMatrix_[32];
  bool dirty_ = false;
  bool pairsStale_ = false;
  // Marked for the next flush (entries of components gone since read as null).
  std::vector<Ref<Collider>> pendingColliders_;
  std::vector<Ref<RigidBody>> pendingBodies_;
  uint64_t lastAttachId_ = 0;
  uint64_t syncedEpoch_ = ~0ull;  // Entity::WatchedPoseEpoch() when every pose was last pushed
  // Pairs that touched or overlapped after the last step, by the two colliders' attach
  // ids (lower first), sorted: a detached collider's pairs simply do not come back.
  using Pair = std::pair<uint64_t, uint64_t>;
  std::vector<Pair> triggerPairs_;
  std::vector<Pair> touchPairs_;
};

}  // namespace platform
