#pragma once
// CPU particles in world space: a burst when it plays, then a stream of `rate` per second
// for `duration` seconds (forever when looping). Particles leave along the entity's
// forward within `spread` degrees, fall with `gravity`, and fade from startColor to
// endColor and startSize to endSize over their life.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"

namespace platform {

class ParticleEffect : public Component {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float life;
  };

  int burstCount = 20;
  float rate = 0.f;       // per second while playing
  float duration = 1.f;   // seconds of streaming
  bool loop = false;      // restarts the burst and stream every `duration`
  float lifetime = 1.f;
  float lifetimeJitter = 0.25f;  // fraction
  float speed = 3.f;
  float speedJitter = 0.3f;      // fraction
  float spread = 25.f;           // half angle of the cone, degrees (180 = every way)
  float gravity = 9.81f;         // downward acceleration, m/s²
  Color startColor{1.f, 0.8f, 0.3f, 1.f};
  Color endColor{1.f, 0.2f, 0.f, 0.f};
  float startSize = 0.12f;
  float endSize = 0.04f;
  int maxParticles = 2000;
  bool playOnStart = true;
  bool destroyWhenDone = false;  // the entity ends itself once it stopped and all died

  void Play();
  // Emission stops; live particles finish their lives.
  void Stop() { emitting_ = false; }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  void Emit(int n);
  const std::vector<Particle>& Particles() const { return particles_; }
  // Colour and size of a particle at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnStart() override;
  void OnFrame() override;

 private:
  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool played_ = false;
  float playTime_ = 0.f;
  float streamDebt_ = 0.f;
};

}  // namespace platform
