#pragma once
// A service that lives in the world (physics, navigation, rendering, audio, ...). The
// world creates it on first use with World::Service<T>() and calls its hooks in the frame.
namespace platform {

class WorldService {
 public:
  virtual ~WorldService() = default;
  // Lower first in every hook.
  virtual int ServiceOrder() const { return 0; }
  // Before step 1 (input polling).
  virtual void BeginFrame(float /*dt*/) {}
  // In step 2, after every component's physics step: simulate h seconds, then deliver
  // contacts.
  virtual void PhysicsStep(float /*h*/) {}
  // Step 5: animation, rendering, audio.
  virtual void LateFrame(float /*dt*/) {}
  // Step 6, after removals and scene loads.
  virtual void EndFrame() {}
};

}  // namespace platform
