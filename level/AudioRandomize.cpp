/*
 * Gives one sound a random variation. The start step either mutes the source or schedules
 * PlayDelayed, which shifts volume and pitch before playing.
 */
#include "level/AudioRandomize.h"

#include "menus/Options.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr float kMaxDelay = 0.05f;  // seconds
constexpr float kVolumeSpread = 0.1f;
constexpr float kPitchMin = 0.85f, kPitchMax = 1.1f;
}  // namespace

// The name must match the string that OnStart hands to Invoke.
void AudioRandomize::OnCreate() { Expose("PlayDelayed", &AudioRandomize::PlayDelayed); }

void AudioRandomize::OnStart() {
  if (Options::SfxOn) {
    Invoke("PlayDelayed", world().Rand().Float(0.f, kMaxDelay));
  } else if (auto* source = entity().Get<platform::SoundSource>()) {
    source->SetVolume(0.f);
  }
}

void AudioRandomize::PlayDelayed() {
  auto* source = entity().Get<platform::SoundSource>();
  if (!source) return;
  auto& random = world().Rand();
  // The shift is relative: a volume of 0.5 becomes something between 0.4 and 0.6.
  source->SetVolume(source->Volume() + random.Float(-kVolumeSpread, kVolumeSpread));
  source->pitch = random.Float(kPitchMin, kPitchMax);
  // Tested after the delay, since either state may have changed meanwhile.
  if (source->Enabled() && entity().ActiveInHierarchy()) source->Play();
}

}  // namespace game
