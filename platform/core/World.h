#pragma once
// Everything loaded: scenes and their entities, the clock, the random generator, the log,
// pending calls and routines, and the services (physics, rendering, ...).
//
// One frame (Frame(dt)), in this order:
//   0. services' BeginFrame (input)
//   1. pending start steps, lowest execution order first, creation order within an order
//   2. fixed physics steps due: every OnPhysicsStep, then the services' PhysicsStep
//      (simulation and contact delivery)
//   3. frame steps of every started, active and enabled component, in execution order
//   4. due delayed calls and repeating calls, then routines
//   5. services' LateFrame (animation, rendering, audio)
//   6. end of frame: due delayed destroys, removals, requested scene loads, EndFrame
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/BuildList.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/WorldService.h"

namespace platform {

struct WorldOptions {
  uint32_t seed = 0;
  bool logToStderr = true;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- entities ---
  // A new empty entity: under `parent` (in the parent's scene) or at the root of the scene
  // being built, else of the active scene.
  Entity& CreateEntity(std::string name = "Entity", Entity* parent = nullptr);
  // A copy of a template at a world pose, directly under `parent` when given.
  Entity& Spawn(const Template& t, Vec3 position, Quat rotation, Entity* parent = nullptr);
  // A copy of a template keeping the pose the template gives its root, taken as local to
  // `parent` (or as a world pose without one).
  Entity& Spawn(const Template& t, Entity* parent = nullptr);
  // Marks for removal at the end of this frame (or of the frame in which the delay has
  // passed), with all children.
  void Destroy(Entity& e, float delaySeconds = 0.f);
  void Destroy(Component& c, float delaySeconds = 0.f);

  // Over active entities of all loaded scenes, in creation order. Each type asked for
  // gets a registry of its components (made on the first query, kept up to date as
  // components come and go), so a query walks only the components of that type.
  template <class T>
  T* FindFirst() const;
  template <class T>
  std::vector<T*> FindAll() const;
  Entity* FindByName(std::string_view name) const;
  Entity* FindByTag(std::string_view tag) const;
  std::vector<Entity*> FindAllByTag(std::string_view tag) const;
  // Every live entity, active or not, in creation order.
  const std::vector<std::unique_ptr<Entity>>& Entities() const { return entities_; }

  // --- scenes ---
  BuildList& Builds() { return builds_; }
  // Both take effect at the end of the frame. A single load removes every loaded scene.
  void LoadSingle(int buildIndex);
  void LoadAdditive(int buildIndex);
  // Loads at once, outside any frame (start-up).
  void LoadSingleNow(int buildIndex);
  Scene& ActiveScene() const { return *activeScene_; }
  int ActiveBuildIndex() const { return activeScene_->BuildIndex(); }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  std::vector<Scene*> Scenes() const;

  // --- time, random, log ---
  const Clock& Time() const { return clock_; }
  Clock& MutableClock() { return clock_; }
  float DeltaTime() const { return clock_.deltaTime; }
  double Now() const { return clock_.time; }
  Random& Rand() { return random_; }
  Log& Logger() { return log_; }

  // --- the frame ---
  void Frame(float dt);
  void NotifyFocus(bool focused);
  // While a scene is being built or a template spawned, creation steps wait until the
  // whole tree exists, then run in execution order.
  void BeginCreationBatch();
  void EndCreationBatch();

  // --- calls by name and routines ---
  void Invoke(Component& target, const std::string& method, float delay, float period = -1.f);
  void CancelInvoke(const Component& target, std::string_view method = {});
  bool IsInvoking(const Component& target, std::string_view method) const;
  uint64_t StartRoutine(Component& owner, Routine routine);
  void StopRoutine(uint64_t id);
  void StopRoutines(const Component& owner);
  size_t RoutineCount() const { return routines_.size(); }

  // --- services ---
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;
  // Puts a service in place before first use (a test's loopback audio, a window's renderer).
  template <class T>
  T& InstallService(std::unique_ptr<T> service) {
    T& ref = *service;
    AddService(typeid(T), std::move(service));
    return ref;
  }
  const std::vector<WorldService*>& Services() const { return serviceOrder_; }

 private:
  friend class Entity;
  friend class Component;

  struct PendingCall {
    Ref<Component> target;
    std::string method;
    double due;
    double period;  // < 0: once
  };
  struct RoutineEntry {
    uint64_t id;
    Ref<Component> owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  struct DelayedDestroy {
    Ref<Entity> entity;
    Ref<Component> component;
    double due;
  };
  struct SceneRequest {
    int buildIndex;
    bool single;
  };
  // The live components of one queried type, in entity creation order, then in their
  // order on the entity.
  struct ComponentRegistry {
    bool (*matches)(const Component&);
    std::vector<Component*> members;
  };

  template <class T>
  static bool IsA(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) return true;
    else return dynamic_cast<const T*>(&c) != nullptr;
  }
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
  }
  const std::vector<Component*>& Registry(std::type_index type, bool (*matches)(const Component&)) const;
  const std::vector<ComponentRegistry*>& RegistriesMatching(const Component& c) const;
  void AddToRegistries(Component& c);
  void RemoveFromRegistries(const std::vector<Component*>& removed);

  void RegisterComponent(Component& c);
  void RunCreate(Component& c);
  void UpdateNotified(Component& c);
  void RefreshEntity(Entity& e);
  void RunStarts();
  void RunPhysics();
  void RunFrameSteps();
  void RunCalls();
  void RunRoutines();
  void EndOfFrame();
  void RemoveMarked();
  void MarkDestroy(Entity& e);
  void MergeFrameAdds();
  void PurgeDeadCallsAndRoutines();
  void DoLoad(const SceneRequest& r);
  Scene& TargetSceneFor(Entity* parent);
  WorldService& AddService(std::type_index key, std::unique_ptr<WorldService> s);

  Clock clock_;
  Random random_;
  Log log_;
  BuildList builds_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  std::vector<std::unique_ptr<Entity>> entities_;
  uint64_t nextEntityId_ = 1;
  uint64_t nextComponentSeq_ = 1;
  uint64_t nextRoutineId_ = 1;

  std::vector<Component*> frameList_;  // sorted by (order, sequence)
  std::vector<Component*> frameAdds_;  // not yet merged into frameList_
  // The parts of frameList_ whose class has a frame step / a physics step, same order.
  std::vector<Component*> frameSteppers_;
  std::vector<Component*> physicsSteppers_;
  std::vector<Component*> startList_;  // not yet started
  int batchDepth_ = 0;
  std::vector<Component*> batchCreates_;
  bool anyMarked_ = false;

  std::vector<PendingCall> calls_;
  std::vector<RoutineEntry> routines_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<SceneRequest> sceneRequests_;

  std::vector<std::unique_ptr<WorldService>> ownedServices_;  // creation order
  std::unordered_map<std::type_index, WorldService*> services_;
  std::vector<WorldService*> serviceOrder_;

  // Filled by const queries.
  mutable std::unordered_map<std::type_index, std::unique_ptr<ComponentRegistry>> registries_;
  // Every live component by its concrete type, for making a registry without a cast each.
  std::unordered_map<std::type_index, std::vector<Component*>> byConcreteType_;
  // The registries each concrete component type belongs to; cleared when a registry is added.
  mutable std::unordered_map<std::type_index, std::vector<ComponentRegistry*>> registriesByType_;
};

template <class T>
T* World::FindFirst() const {
  for (Component* c : Registry(typeid(T), &IsA<T>))
    if (!c->removed_ && c->entity_->ActiveInHierarchy()) return As<T>(c);
  return nullptr;
}

template <class T>
std::vector<T*> World::FindAll() const {
  std::vector<T*> out;
  for (Component* c : Registry(typeid(T), &IsA<T>))
    if (!c->removed_ && c->entity_->ActiveInHierarchy()) out.push_back(As<T>(c));
  return out;
}

template <class T>
T& World::Service() {
  static_assert(std::is_base_of_v<WorldService, T>, "services derive from WorldService");
  auto it = services_.find(typeid(T));
  if (it != services_.end()) return static_cast<T&>(*it->second);
  return static_cast<T&>(AddService(typeid(T), std::make_unique<T>(*this)));
}

template <class T>
T* World::FindService() const {
  auto it = services_.find(typeid(T));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace platform
