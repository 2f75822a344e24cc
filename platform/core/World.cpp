/*
 * Owns the entities, scenes, services, timed calls and routines, and moves them forward one Frame
 * at a time: starts, physics steps, frame steps, due calls, routines, late service hooks, then
 * removals and scene loads. A component enters through RegisterComponent, which files it in the
 * registries, startList_ and frameAdds_; MergeFrameAdds later sorts it into the step lists.
 * Destroy only sets marks, and RemoveMarked frees the objects at the end of the frame, so raw
 * pointers hold while the steps run. LoadSingleNow is the exception: it removes at once.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CallEachLive.h"

namespace platform {

namespace {
// Slack for comparing summed frame times: rounding can leave the clock a hair short of a due time,
// which would put the work off by a whole frame.
constexpr double kTimeEps = 1e-7;

// Lower Order() first; the unique sequence number breaks ties, so two components never compare
// equal.
bool ByOrder(const Component* a, const Component* b) {
  if (a->Order() != b->Order()) return a->Order() < b->Order();
  return a->Sequence() < b->Sequence();
}
}  // namespace

World::World(WorldOptions options) : random_(options.seed) {
  log_.SetEcho(options.logToStderr);
  // TargetSceneFor dereferences activeScene_, so a placeholder scene has to exist before anything
  // is loaded.
  scenes_.push_back(std::make_unique<Scene>(-1, "Untitled"));
  activeScene_ = scenes_.back().get();
}

World::~World() {
  // Components hear of their end while the services still exist. Coroutine frames go next and
  // services last, newest first, so a service can lean on those added before it.
  for (auto& e : entities_) MarkDestroy(*e);
  RemoveMarked();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  while (!ownedServices_.empty()) ownedServices_.pop_back();
}

// ---------------------------------------------------------------- entities

Scene& World::TargetSceneFor(Entity* parent) {
  // The parent's scene wins, then the scene being built, then the active one.
  if (parent && parent->GetScene()) return *parent->GetScene();
  if (buildingScene_) return *buildingScene_;
  return *activeScene_;
}

Entity& World::CreateEntity(std::string name, Entity* parent) {
  Scene& scene = TargetSceneFor(parent);
  entities_.push_back(std::make_unique<Entity>(*this, &scene, std::move(name), nextEntityId_++));
  Entity& e = *entities_.back();
  if (parent) e.SetParent(parent, false);
  return e;
}

Entity& World::Spawn(const Template& t, Vec3 position, Quat rotation, Entity* parent) {
  // The batch holds back OnCreate until the template is filled and the pose set, so creation steps
  // see a complete entity. With an unset template the caller still gets a valid, empty entity, and
  // an error is logged.
  BeginCreationBatch();
  Entity& root = CreateEntity(t ? t.Name() : "Missing template", parent);
  if (t) t.Fill(root);
  else log_.Error("Spawn: the template is not set");
  root.SetPose(position, rotation);
  EndCreationBatch();
  return root;
}

Entity& World::Spawn(const Template& t, Entity* parent) {
  BeginCreationBatch();
  Scene& scene = TargetSceneFor(parent);
  Scene* saved = buildingScene_;
  // The root is created without a parent, so the parent's scene has to be passed through
  // buildingScene_. It is restored at once, before Fill runs.
  buildingScene_ = &scene;
  Entity& root = CreateEntity(t ? t.Name() : "Missing template", nullptr);
  buildingScene_ = saved;
  if (t) t.Fill(root);
  else log_.Error("Spawn: the template is not set");
  // The template set the root's pose as a local pose: keep it under the parent.
  if (parent) root.SetParent(parent, false);
  EndCreationBatch();
  return root;
}

void World::MarkDestroy(Entity& e) {
  // Marking goes down the whole subtree; an entity already marked has passed the mark to its
  // children, so the walk stops there.
  if (e.pendingDestroy_) return;
  e.pendingDestroy_ = true;
  anyMarked_ = true;
  for (Entity* c : e.children_) MarkDestroy(*c);
}

// The delay counts in game time: Destroy(e, 0.5) called at time 2.0 marks e at the end of the
// first frame whose time reaches 2.5. The entry holds a Ref, so a target that goes earlier is
// simply skipped.
void World::Destroy(Entity& e, float delaySeconds) {
  if (delaySeconds <= 0.f) MarkDestroy(e);
  else delayedDestroys_.push_back({Ref<Entity>(e), nullptr, clock_.time + delaySeconds});
}

void World::Destroy(Component& c, float delaySeconds) {
  if (delaySeconds <= 0.f) {
    c.pendingDestroy_ = true;
    anyMarked_ = true;
  } else {
    delayedDestroys_.push_back({nullptr, Ref<Component>(c), clock_.time + delaySeconds});
  }
}

Entity* World::FindByName(std::string_view name) const {
  for (const auto& e : entities_)
    if (e->ActiveInHierarchy() && e->Name() == name) return e.get();
  return nullptr;
}

Entity* World::FindByTag(std::string_view tag) const {
  for (const auto& e : entities_)
    if (e->ActiveInHierarchy() && e->Tag() == tag) return e.get();
  return nullptr;
}

std::vector<Entity*> World::FindAllByTag(std::string_view tag) const {
  std::vector<Entity*> out;
  for (const auto& e : entities_)
    if (e->ActiveInHierarchy() && e->Tag() == tag) out.push_back(e.get());
  return out;
}

// ---------------------------------------------------------------- registries

namespace {
// Creation order of FindAll: the entity's, then the component's place on it.
bool BeforeInQueries(const Component* a, const Component* b) {
  const uint64_t ea = a->entity().Id(), eb = b->entity().Id();
  return ea != eb ? ea < eb : a->Sequence() < b->Sequence();
}
}  // namespace

// Builds the list on the first request for a type; after that AddToRegistries and
// RemoveFromRegistries keep it current. The caller gets the live list, so adding or removing
// components changes it during a walk.
const std::vector<Component*>& World::Registry(std::type_index type, bool (*matches)(const Component&)) const {
  auto it = registries_.find(type);
  if (it != registries_.end()) return it->second->members;
  auto reg = std::make_unique<ComponentRegistry>();
  reg->matches = matches;
  // One cast per concrete type, not per component: a level holds thousands of a few types.
  for (const auto& [concrete, members] : byConcreteType_) {
    if (members.empty() || !matches(*members.front())) continue;
    for (Component* c : members)
      if (!c->removed_) reg->members.push_back(c);
  }
  std::sort(reg->members.begin(), reg->members.end(), BeforeInQueries);
  // The cached lists do not know the new registry. If they were kept, later components of types
  // already cached would never reach it.
  registriesByType_.clear();
  return registries_.emplace(type, std::move(reg)).first->second->members;
}

// Remembers for each concrete type which registries accept it, so adding a component costs one
// lookup instead of a test against every registry.
const std::vector<World::ComponentRegistry*>& World::RegistriesMatching(const Component& c) const {
  const std::type_index type = typeid(c);
  auto it = registriesByType_.find(type);
  if (it != registriesByType_.end()) return it->second;
  std::vector<ComponentRegistry*> matching;
  for (const auto& [key, reg] : registries_)
    if (reg->matches(c)) matching.push_back(reg.get());
  return registriesByType_.emplace(type, std::move(matching)).first->second;
}

void World::AddToRegistries(Component& c) {
  // typeid yields the concrete type only once construction has finished, so a component must be
  // registered after its constructor, not from a base constructor.
  byConcreteType_[typeid(c)].push_back(&c);
  for (ComponentRegistry* reg : RegistriesMatching(c)) {
    // A component added to an older entity goes in the middle: with entities 3 and 7 listed, a new
    // one on entity 3 lands before entity 7's.
    auto& m = reg->members;
    // Mostly a new entity's component: it goes at the end.
    if (m.empty() || BeforeInQueries(m.back(), &c)) m.push_back(&c);
    else m.insert(std::upper_bound(m.begin(), m.end(), &c, BeforeInQueries), &c);
  }
}

// Must run before the components are freed, since both removed_ and typeid read the objects.
void World::RemoveFromRegistries(const std::vector<Component*>& removed) {
  auto gone = [](Component* c) { return c->removed_; };
  for (auto& [key, reg] : registries_) std::erase_if(reg->members, gone);
  std::vector<std::type_index> types;
  for (Component* c : removed) types.emplace_back(typeid(*c));
  std::sort(types.begin(), types.end());
  // Each type is kept once, so its list is swept once however many of its components went.
  types.erase(std::unique(types.begin(), types.end()), types.end());
  for (const std::type_index& type : types)
    if (auto it = byConcreteType_.find(type); it != byConcreteType_.end()) std::erase_if(it->second, gone);
}

// ---------------------------------------------------------------- components

void World::RegisterComponent(Component& c) {
  // The number has to be set before AddToRegistries, which sorts by it.
  c.seq_ = nextComponentSeq_++;
  AddToRegistries(c);
  frameAdds_.push_back(&c);
  startList_.push_back(&c);
  if (batchDepth_ > 0) batchCreates_.push_back(&c);
  else RunCreate(c);
}

void World::RunCreate(Component& c) {
  if (c.created_ || c.removed_) return;
  // Set before the call, so OnCreate cannot run twice. UpdateNotified ignores a component until
  // this is set, which puts OnCreate ahead of its first OnEnable.
  c.created_ = true;
  c.OnCreate();
  UpdateNotified(c);
}

void World::BeginCreationBatch() { ++batchDepth_; }

void World::EndCreationBatch() {
  // Only the outermost batch runs the creation steps. A Spawn inside a scene build raises the
  // depth from 1 to 2, and its end merely brings it back to 1.
  if (--batchDepth_ > 0) return;
  // Taken out first, because a creation step may open a batch of its own and fill batchCreates_
  // again.
  auto pending = std::move(batchCreates_);
  batchCreates_.clear();
  std::stable_sort(pending.begin(), pending.end(), ByOrder);
  // A creation step may remove a later component of the batch.
  CallEachLive(pending, [this](Component& c) { RunCreate(c); });
}

void World::UpdateNotified(Component& c) {
  if (!c.created_ || c.removed_) return;
  // Compares with what the component was last told, so repeated calls send nothing new. The flag
  // changes before the hook runs, so a hook that leads back here does not get the same notice
  // again.
  const bool now = c.IsActiveAndEnabled();
  if (now && !c.notifiedActive_) {
    c.notifiedActive_ = true;
    c.OnEnable();
  } else if (!now && c.notifiedActive_) {
    c.notifiedActive_ = false;
    c.OnDisable();
  }
}

void World::RefreshEntity(Entity& e) {
  CallEachLive(e.components_, [&](Component& c) {
    // Asked anew for each component, since an earlier hook may have switched the entity. Only the
    // entity's state ends routines here; a component that is merely disabled keeps them.
    if (!e.ActiveInHierarchy()) StopRoutines(c);
    UpdateNotified(c);
  });
}

// ---------------------------------------------------------------- scenes

void World::LoadSingle(int buildIndex) { sceneRequests_.push_back({buildIndex, true}); }
void World::LoadAdditive(int buildIndex) { sceneRequests_.push_back({buildIndex, false}); }
// Unlike the queued loads, this frees the existing entities before it returns, so no raw pointer
// to one may be used afterwards.
void World::LoadSingleNow(int buildIndex) { DoLoad({buildIndex, true}); }

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

void World::DoLoad(const SceneRequest& r) {
  // Looked up before anything is torn down, so an unknown index leaves the current scenes as they
  // are.
  const BuildList::Entry* entry = builds_.Find(r.buildIndex);
  if (!entry) {
    log_.Error("Scene " + std::to_string(r.buildIndex) + " is not in the build list");
    return;
  }
  if (r.single) {
    for (auto& e : entities_) MarkDestroy(*e);
    RemoveMarked();
    // Calls and routines of removed components go with them.
    PurgeDeadCallsAndRoutines();
    // Entities point at their scene, so the scenes go after them.
    scenes_.clear();
    activeScene_ = nullptr;
  }
  scenes_.push_back(std::make_unique<Scene>(r.buildIndex, entry->name));
  Scene* scene = scenes_.back().get();
  // An additive load keeps the active scene; after a single load the new one takes its place.
  if (!activeScene_) activeScene_ = scene;
  Scene* saved = buildingScene_;
  buildingScene_ = scene;
  BeginCreationBatch();
  entry->build(*this);
  // Restored before the creation steps run, so with no other build under way, a parentless entity
  // made in OnCreate goes to the active scene, not to the one just loaded.
  buildingScene_ = saved;
  EndCreationBatch();
}

// ---------------------------------------------------------------- the frame

void World::MergeFrameAdds() {
  if (frameAdds_.empty()) return;
  std::erase_if(frameAdds_, [](Component* c) { return c->removed_; });
  std::sort(frameAdds_.begin(), frameAdds_.end(), ByOrder);
  auto merge = [this](std::vector<Component*>& list, auto wanted) {
    // Marks where the sorted old entries end and the sorted new ones begin. Merging the two halves
    // avoids a full sort, but relies on Order() not changing once a component is listed.
    const auto mid = static_cast<std::ptrdiff_t>(list.size());
    for (Component* c : frameAdds_)
      if (wanted(*c)) list.push_back(c);
    std::inplace_merge(list.begin(), list.begin() + mid, list.end(), ByOrder);
  };
  merge(frameList_, [](const Component&) { return true; });
  merge(frameSteppers_, [](const Component& c) { return c.stepsFrame_; });
  merge(physicsSteppers_, [](const Component& c) { return c.stepsPhysics_; });
  frameAdds_.clear();
}

void World::Frame(float dt) {
  // Written as a negation so that NaN, which fails every comparison, also becomes 0; it would
  // otherwise spoil clock_.time for good.
  if (!(dt >= 0.f)) dt = 0.f;
  ++clock_.frameCount;
  clock_.deltaTime = dt;
  clock_.frameDeltaTime = dt;
  clock_.time += dt;
  // Hooks walk a copy: a hook may create a service on first use.
  for (WorldService* s : std::vector(serviceOrder_)) s->BeginFrame(dt);
  // Starts come first because the step loops skip any component that has not started.
  RunStarts();
  RunPhysics();
  RunFrameSteps();
  RunCalls();
  RunRoutines();
  for (WorldService* s : std::vector(serviceOrder_)) s->LateFrame(dt);
  EndOfFrame();
}

void World::RunStarts() {
  // Starts may create more components; those start in the same step, bounded for safety.
  for (int pass = 0; pass < 32; ++pass) {
    // Collected apart, because OnStart may add to startList_ while the pass runs.
    std::vector<Component*> ready;
    for (Component* c : startList_)
      if (c->created_ && !c->started_ && !c->removed_ && c->IsActiveAndEnabled()) ready.push_back(c);
    if (ready.empty()) break;
    std::stable_sort(ready.begin(), ready.end(), ByOrder);
    for (Component* c : ready) {
      // Checked again, since an earlier OnStart in this pass may have disabled or removed this
      // one. If only disabled, it stays in startList_ and starts once it is active.
      if (c->started_ || c->removed_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->OnStart();
    }
    std::erase_if(startList_, [](Component* c) { return c->started_; });
  }
}

void World::RunPhysics() {
  const double h = clock_.fixedDeltaTime;
  if (h <= 0.0) return;
  // The small subtraction keeps a quotient that rounding puts a hair above 5 from becoming 6
  // steps. At least one step is allowed.
  const int maxSteps = std::max(1, static_cast<int>(std::ceil(clock_.maxDeltaTime / h - 1e-9)));
  int steps = 0;
  // fixedTime follows time in whole steps. With a step of 0.02 and both clocks at 0, a frame of
  // 0.05 runs two steps, to 0.04, and leaves 0.01 for the next frame.
  while (clock_.fixedTime + h <= clock_.time + kTimeEps) {
    if (steps++ == maxSteps) {
      clock_.fixedTime = clock_.time;  // drop the backlog rather than spiral
      break;
    }
    clock_.fixedTime += h;
    clock_.inPhysicsStep = true;
    // Code that reads deltaTime gets the step length during physics and the frame length again
    // after the loop.
    clock_.deltaTime = static_cast<float>(h);
    MergeFrameAdds();
    for (size_t i = 0; i < physicsSteppers_.size(); ++i) {
      Component* c = physicsSteppers_[i];
      if (c->started_ && !c->removed_ && c->IsActiveAndEnabled()) c->OnPhysicsStep();
    }
    // Services step after the components, so they can act on what OnPhysicsStep has just set.
    for (WorldService* s : std::vector(serviceOrder_)) s->PhysicsStep(static_cast<float>(h));
  }
  clock_.inPhysicsStep = false;
  clock_.deltaTime = clock_.frameDeltaTime;
}

void World::RunFrameSteps() {
  MergeFrameAdds();
  // Components added during this loop wait in frameAdds_; none of them has started.
  for (size_t i = 0; i < frameSteppers_.size(); ++i) {
    Component* c = frameSteppers_[i];
    // Tested at the moment of the call, so a component switched off by an earlier one is skipped
    // in this same frame.
    if (c->started_ && !c->removed_ && c->IsActiveAndEnabled()) c->OnFrame();
  }
}

// A negative delay counts as 0. A negative period means a single call, and a period of 0 means
// once every frame.
void World::Invoke(Component& target, const std::string& method, float delay, float period) {
  calls_.push_back({Ref<Component>(target), method, clock_.time + std::max(0.f, delay), period});
}

void World::CancelInvoke(const Component& target, std::string_view method) {
  // Entries are emptied, not erased, because RunCalls may be walking calls_ by index. An empty
  // method name matches all calls to the target.
  for (auto& c : calls_)
    if (c.target.get() == &target && (method.empty() || c.method == method)) c.target.reset();
}

bool World::IsInvoking(const Component& target, std::string_view method) const {
  for (const auto& c : calls_)
    if (c.target.get() == &target && (method.empty() || c.method == method)) return true;
  return false;
}

void World::RunCalls() {
  const size_t n = calls_.size();  // calls made now wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* t = calls_[i].target.get();
    if (!t || calls_[i].due > clock_.time + kTimeEps) continue;
    // Copied because the called method may itself Invoke, and the growing vector would move the
    // entry.
    const std::string method = calls_[i].method;
    // Rescheduled before the call, so a method that cancels itself is obeyed. The next time counts
    // from the due time, not from now: a call due at 1.0 with period 0.5 that runs at 1.01 is next
    // due at 1.5. A call fires at most once a frame, so a backlog is worked off over the following
    // frames.
    if (calls_[i].period >= 0.0) calls_[i].due += calls_[i].period;
    else calls_[i].target.reset();
    if (!t->CallExposed(method))
      log_.Error("Invoke: '" + t->entity().Name() + "' has no method named '" + method + "'");
  }
  std::erase_if(calls_, [](const PendingCall& c) { return !c.target; });
}

uint64_t World::StartRoutine(Component& owner, Routine routine) {
  // Release hands the coroutine frame to the world, which must destroy it exactly once on each
  // path below. A return of 0 means that nothing was started.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!owner.entity().ActiveInHierarchy() || owner.removed_) {
    log_.Error("StartRoutine: '" + owner.entity().Name() + "' is inactive");
    h.destroy();
    return 0;
  }
  // Needed before the first resume, since Wait::await_suspend reads the clock through it.
  h.promise().world = this;
  const uint64_t id = nextRoutineId_++;
  h.resume();
  if (h.done()) {
    h.destroy();
    return id;
  }
  routines_.push_back({id, Ref<Component>(owner), h});
  return id;
}

// Only flags the entry. A routine may stop itself, and destroying a coroutine while it runs is
// undefined, so PurgeDeadCallsAndRoutines does that later.
void World::StopRoutine(uint64_t id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
}

void World::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner.get() == &owner) r.stopped = true;
}

void World::RunRoutines() {
  // The count is fixed up front, so routines started during this loop are first looked at in the
  // next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped || !routines_[i].owner) continue;
    Routine::Handle h = routines_[i].handle;
    const auto& p = h.promise();
    // Both tests are needed: Wait(0) is due at once by time, and only the frame number holds it
    // until the next frame.
    if (clock_.frameCount < p.notBeforeFrame || p.wakeAt > clock_.time + kTimeEps) continue;
    h.resume();  // may start routines (push_back): index again afterwards
    // A finished routine rests at its final suspend point, so its handle stays valid until the
    // purge destroys it.
    if (h.done()) routines_[i].stopped = true;
  }
  PurgeDeadCallsAndRoutines();
}

void World::PurgeDeadCallsAndRoutines() {
  std::erase_if(routines_, [](RoutineEntry& r) {
    if (r.stopped || !r.owner) {
      r.handle.destroy();
      return true;
    }
    return false;
  });
  std::erase_if(calls_, [](const PendingCall& c) { return !c.target; });
}

void World::NotifyFocus(bool focused) {
  // Brings in components added since the last step, which would otherwise miss the notice.
  MergeFrameAdds();
  CallEachLive(
      frameList_, [](const Component& c) { return c.created_ && c.IsActiveAndEnabled(); },
      [focused](Component& c) { c.OnFocusChanged(focused); });
}

// ---------------------------------------------------------------- end of frame

void World::RemoveMarked() {
  // Destroy steps may destroy more; what they mark goes in the next pass (bounded).
  for (int pass = 0; pass < 16 && anyMarked_; ++pass) {
    // Cleared before the hooks run, so anything they mark sets it again and asks for another pass.
    anyMarked_ = false;
    std::vector<Entity*> dyingEntities;
    std::vector<Component*> dying;
    for (const auto& e : entities_) {
      if (e->pendingDestroy_) {
        // Fixes who leaves in this pass. Hooks may set pendingDestroy_ on others meanwhile, so the
        // steps below test removing_ instead.
        e->removing_ = true;
        dyingEntities.push_back(e.get());
      }
      for (const auto& c : e->components_)
        if (!c->removed_ && (e->pendingDestroy_ || c->pendingDestroy_)) dying.push_back(c.get());
    }
    // Tell them first, while everything is still in place.
    for (Component* c : dying) {
      if (c->notifiedActive_) {
        c->notifiedActive_ = false;
        c->OnDisable();
      }
      c->OnDestroy();
    }
    // A separate loop, so that during the hooks above the Refs between dying components still
    // resolve; from here on they read as null.
    for (Component* c : dying) {
      c->removed_ = true;
      c->Kill();
    }
    auto gone = [](Component* c) { return c->removed_; };
    // These lists hold raw pointers, so they must all be swept before the owning pointers are
    // released at the end of the pass.
    std::erase_if(frameList_, gone);
    std::erase_if(frameSteppers_, gone);
    std::erase_if(physicsSteppers_, gone);
    std::erase_if(frameAdds_, gone);
    std::erase_if(startList_, gone);
    std::erase_if(batchCreates_, gone);
    RemoveFromRegistries(dying);
    for (Entity* e : dyingEntities) {
      e->Kill();
      // Only a surviving parent needs its child list mended.
      if (e->parent_ && !e->parent_->removing_) std::erase(e->parent_->children_, e);
      // Children made during this pass are marked too and go in the next one.
      for (Entity* c : e->children_)
        if (!c->removing_) {
          c->parent_ = nullptr;
          c->InvalidateWorld();
        }
    }
    for (const auto& e : entities_)
      if (!e->removing_)
        std::erase_if(e->components_, [](const std::unique_ptr<Component>& c) { return c->removed_; });
    std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return e->removing_; });
  }
}

void World::EndOfFrame() {
  for (auto& d : delayedDestroys_) {
    if (d.due > clock_.time + kTimeEps) continue;
    if (Entity* e = d.entity.get()) MarkDestroy(*e);
    if (Component* c = d.component.get()) {
      c->pendingDestroy_ = true;
      anyMarked_ = true;
    }
    d.entity.reset();
    d.component.reset();
    // A negative due time marks the entry as handled, for the sweep after the loop.
    d.due = -1.0;
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0.0; });
  RemoveMarked();
  // Moved out because a load may request another, which then waits for the end of the next frame.
  // Requests run in order, so a single load wipes whatever earlier ones brought in.
  auto requests = std::move(sceneRequests_);
  sceneRequests_.clear();
  for (const auto& r : requests) DoLoad(r);
  PurgeDeadCallsAndRoutines();
  for (WorldService* s : std::vector(serviceOrder_)) s->EndFrame();
}

// ---------------------------------------------------------------- services

WorldService& World::AddService(std::type_index key, std::unique_ptr<WorldService> s) {
  WorldService& ref = *s;
  // A second service under the same key replaces the first, which is destroyed here; references to
  // it end with it.
  if (auto it = services_.find(key); it != services_.end()) {
    std::erase(serviceOrder_, it->second);
    std::erase_if(ownedServices_, [&](const auto& p) { return p.get() == it->second; });
  }
  services_[key] = &ref;
  ownedServices_.push_back(std::move(s));
  serviceOrder_.push_back(&ref);
  // Stable, so services with equal ServiceOrder() keep the order in which they were added.
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](WorldService* a, WorldService* b) { return a->ServiceOrder() < b->ServiceOrder(); });
  return ref;
}

}  // namespace platform
