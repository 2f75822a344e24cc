/*
 * Passes play, stop and query calls to the world's AudioSystem, which answers for the voices; the
 * source itself holds only settings. Starting a voice asks for the service with Service, while
 * stopping and querying use FindService and settle for doing nothing, or for zero, when there is
 * none.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace platform {

void SoundSource::SetVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

// The service is made here, not in the middle of another service's LateFrame (an
// animation event that plays a sound).
void SoundSource::OnCreate() { world().Service<AudioSystem>(); }

void SoundSource::OnStart() {
  if (playOnStart) Play();
}

// Before OnStart has run, the first play is left to it; without the HasStarted test the clip would
// be started twice.
void SoundSource::OnEnable() {
  if (HasStarted() && playOnStart) Play();
}

void SoundSource::OnDisable() { Stop(); }
void SoundSource::OnDestroy() { Stop(); }

// A disabled source or a missing clip returns before the service is touched, so voices already
// sounding are left alone.
void SoundSource::Play() {
  if (!IsActiveAndEnabled() || !clip) return;
  world().Service<AudioSystem>().Start(*this, clip, 1.f, false);
}

void SoundSource::PlayOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale) {
  if (!IsActiveAndEnabled() || !oneShot) return;
  world().Service<AudioSystem>().Start(*this, std::move(oneShot), volumeScale, true);
}

void SoundSource::Stop() {
  if (auto* sys = world().FindService<AudioSystem>()) sys->StopAll(*this);
}

bool SoundSource::IsPlaying() const { return VoiceCount() > 0; }

int SoundSource::VoiceCount() const {
  auto* sys = world().FindService<AudioSystem>();
  return sys ? sys->VoiceCount(*this) : 0;
}

double SoundSource::Time() const {
  auto* sys = world().FindService<AudioSystem>();
  return sys ? sys->MainTime(*this) : 0.0;
}

}  // namespace platform
