/*
 * Moves particles on the CPU and feeds in new ones. Play fires the burst and restarts the
 * streaming clock; OnFrame then ages and moves the live particles, removes the expired ones, and
 * only afterwards emits, so a streamed particle first moves on the next frame and dead ones no
 * longer count against maxParticles. Burst and stream both go through Emit.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace platform {

void ParticleEffect::Play() {
  emitting_ = true;
  played_ = true;
  playTime_ = 0.f;
  streamDebt_ = 0.f;
  Emit(burstCount);
}

void ParticleEffect::OnStart() {
  if (playOnStart) Play();
}

void ParticleEffect::Emit(int n) {
  Random& rnd = world().Rand();
  const Vec3 origin = entity().Position();
  const Quat rot = entity().Rotation();
  const float cosSpread = std::cos(glm::radians(Clamp(spread, 0.f, 180.f)));
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the spherical cap around +Z, then turned to the entity's forward.
    const float z = rnd.Float(cosSpread, 1.f);
    const float a = rnd.Float(0.f, 6.2831853f);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    const Vec3 dir = rot * Vec3(r * std::cos(a), r * std::sin(a), z);
    const float s = speed * (1.f + rnd.Float(-speedJitter, speedJitter));
    // The floor keeps life above zero, since ColorOf and SizeOf divide by it.
    const float life = std::max(0.01f, lifetime * (1.f + rnd.Float(-lifetimeJitter, lifetimeJitter)));
    particles_.push_back({origin, dir * s, 0.f, life});
  }
}

void ParticleEffect::OnFrame() {
  const float dt = DeltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

  if (emitting_) {
    playTime_ += dt;
    if (rate > 0.f) {
      // Carries the fraction of a particle over to the next frame: at rate 30 and dt 0.02 each
      // frame adds 0.6, so successive frames emit 0, 1, 0, 1.
      streamDebt_ += rate * dt;
      const int n = static_cast<int>(streamDebt_);
      streamDebt_ -= static_cast<float>(n);
      Emit(n);
    }
    if (playTime_ >= duration) {
      if (loop) {
        // Keeps the overshoot, so frame length does not stretch the loop's period.
        playTime_ -= duration;
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  // played_ spares an effect that is still waiting for its first Play.
  if (destroyWhenDone && played_ && !loop && !IsPlaying()) world().Destroy(entity());
}

Color ParticleEffect::ColorOf(const Particle& p) const { return glm::mix(startColor, endColor, Clamp01(p.age / p.life)); }

float ParticleEffect::SizeOf(const Particle& p) const { return Lerp(startSize, endSize, p.age / p.life); }

}  // namespace platform
