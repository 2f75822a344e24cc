/*
 * Runs particle effects in a small test world and checks how emission, particle life and the end
 * of the effect follow from the settings. Each test takes an effect whose particles live a fixed
 * half second, then changes the fields it needs. Some effects are started by the world's first
 * frame, so their settings must be in place before it runs; others are kept from starting and are
 * driven by direct calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/TestWorld.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {
// With no jitter, particles born together die together, which lets the tests name times on either
// side of 0.5 s. The returned reference belongs to an entity of the given world and must not
// outlive it.
ParticleEffect& Effect(TestWorld& tw, const char* name = "fx") {
  Entity& e = tw.world.CreateEntity(name);
  auto& fx = e.Add<ParticleEffect>();
  fx.lifetime = 0.5f;
  fx.lifetimeJitter = 0.f;
  return fx;
}
}  // namespace

TEST(ParticleEffect, ABurstLivesItsLifetimeThenEnds) {
  TestWorld tw;
  auto& fx = Effect(tw);
  fx.burstCount = 25;
  fx.duration = 0.1f;
  auto& renderer = tw.world.Service<Renderer>();
  tw.RunFrame();  // start: plays
  EXPECT_EQ(fx.Particles().size(), 25u);
  EXPECT_TRUE(fx.IsPlaying());
  // The renderer draws one sprite per live particle.
  EXPECT_EQ(renderer.Frame().sprites.size(), 25u);
  // About 0.3 s in, the 0.1 s of emission is over but the 0.5 s lives are not, so all 25 remain.
  // The next 0.3 s passes the end of those lives.
  tw.RunSeconds(0.3);
  EXPECT_FALSE(fx.IsEmitting());
  EXPECT_EQ(fx.Particles().size(), 25u);
  tw.RunSeconds(0.3);
  EXPECT_TRUE(fx.Particles().empty());
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_TRUE(fx.entity().Alive());  // not asked to end itself
}

TEST(ParticleEffect, DestroyWhenDoneEndsTheEntityOnlyAfterTheLastParticle) {
  TestWorld tw;
  auto& fx = Effect(tw);
  fx.destroyWhenDone = true;
  fx.duration = 0.1f;
  Ref<Entity> e = &fx.entity();
  // Emission has ended by now, yet particles live on and must hold the entity. The last can be
  // born at about 0.1 s and die at about 0.6 s, before the second check at 0.7 s.
  tw.RunSeconds(0.4);
  ASSERT_TRUE(e);
  tw.RunSeconds(0.3);
  EXPECT_FALSE(e);

  // A looping effect never ends itself.
  auto& looping = Effect(tw, "loop");
  looping.destroyWhenDone = true;
  looping.loop = true;
  looping.duration = 0.2f;
  Ref<Entity> l = &looping.entity();
  // Ten times the duration, so an effect that ignored the loop flag would be long gone.
  tw.RunSeconds(2.0);
  EXPECT_TRUE(l);
  EXPECT_FALSE(looping.Particles().empty());
}

TEST(ParticleEffect, StreamsStopAndManualEmission) {
  TestWorld tw(1, 100.f);
  auto& fx = Effect(tw);
  fx.playOnStart = false;
  fx.burstCount = 0;
  fx.rate = 100.f;
  fx.duration = 10.f;
  // Long enough that no particle dies during the test, so the count changes through emission
  // alone.
  fx.lifetime = 100.f;
  tw.RunFrames(5);
  EXPECT_FALSE(fx.IsPlaying());
  fx.Emit(3);
  EXPECT_EQ(fx.Particles().size(), 3u);
  fx.Play();
  tw.RunSeconds(0.5);
  // Three emitted by hand plus 100 a second for half a second make 53; the margin allows for where
  // frames fall.
  EXPECT_NEAR(static_cast<double>(fx.Particles().size()), 53.0, 2.0);
  fx.Stop();
  const size_t stopped = fx.Particles().size();
  tw.RunSeconds(0.5);
  EXPECT_EQ(fx.Particles().size(), stopped);
  EXPECT_TRUE(fx.IsPlaying());  // its particles still live
  fx.maxParticles = 60;
  fx.Emit(100);
  // Some 53 are alive and 100 more are asked for, so the limit cuts the request short.
  EXPECT_EQ(fx.Particles().size(), 60u);
}

TEST(ParticleEffect, ParticlesLeaveAlongForwardWithinTheSpreadAndFall) {
  TestWorld tw;
  auto& fx = Effect(tw);
  fx.playOnStart = false;
  fx.entity().SetEuler(Vec3(0, 90, 0));  // forward is +X
  fx.spread = 20.f;
  fx.speedJitter = 0.f;
  fx.gravity = 0.f;
  fx.Emit(200);
  for (const auto& p : fx.Particles()) {
    EXPECT_NEAR(glm::length(p.velocity), fx.speed, 1e-3f);
    EXPECT_LE(Angle(p.velocity, Vec3(1, 0, 0)), 20.01f);
  }
  // Gravity bends them down; with none they keep their line.
  fx.gravity = 10.f;
  const float vy = fx.Particles()[0].velocity.y;
  // Six frames come to 0.1 s, so a pull of 10 takes 1 off the vertical speed. That is well within
  // the half-second life, so the first particle is still the same one.
  tw.RunFrames(6);
  EXPECT_NEAR(fx.Particles()[0].velocity.y, vy - 10.f * 0.1f, 1e-3f);
  // Colour and size go from start to end over a life.
  ParticleEffect::Particle p{Vec3(0), Vec3(0), 0.25f, 0.5f};
  fx.startColor = Color(1, 1, 1, 1);
  fx.endColor = Color(0, 0, 0, 0);
  // A quarter second of a half-second life is the midpoint, so each channel, alpha included, lies
  // halfway between 1 and 0.
  EXPECT_EQ(fx.ColorOf(p), Color(0.5f));
  EXPECT_FLOAT_EQ(fx.SizeOf(p), (fx.startSize + fx.endSize) * 0.5f);
}
