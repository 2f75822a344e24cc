/*
 * Keeps the list of playing voices, counts their play time and mirrors them to a backend. Start
 * adds a voice at time zero; LateFrame then places the listener, drops voices that have ended or
 * whose owner is gone or inactive, and advances and updates the rest. Play time is counted here
 * and not read back, so voices end at the same moment whichever backend is in use.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/audio/Listener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Unset, empty and unrecognised values all select the device.
AudioBackendKind KindFromEnvironment() {
  const char* v = std::getenv("DS_AUDIO");
  const std::string_view s = v ? v : "";
  if (s == "null") return AudioBackendKind::Null;
  if (s == "loopback") return AudioBackendKind::Loopback;
  return AudioBackendKind::Device;
}

constexpr double kTimeSlack = 1e-6;

// The lower bound keeps play time moving forward even for a zero or negative pitch; a non-finite
// pitch plays at normal speed.
float EffectivePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.01f, 10.f) : 1.f; }

}  // namespace

AudioSystem::AudioSystem(World& world) : AudioSystem(world, KindFromEnvironment()) {}

AudioSystem::AudioSystem(World& world, AudioBackendKind kind) : world_(world) {
  std::string error;
  if (kind == AudioBackendKind::Device) backend_ = OpenAlAudioBackend::OpenDevice(&error);
  else if (kind == AudioBackendKind::Loopback) backend_ = OpenAlAudioBackend::OpenLoopback(kLoopbackRate, &error);
  if (backend_) {
    kind_ = kind;
  } else {
    // Asking for the null backend is no failure, so it logs nothing.
    if (kind != AudioBackendKind::Null) world_.Logger().Warning("Audio: " + error + "; sound is silent");
    backend_ = std::make_unique<NullAudioBackend>();
    kind_ = AudioBackendKind::Null;
  }
}

AudioSystem::~AudioSystem() {
  for (auto& v : voices_) backend_->Stop(v.handle);
  voices_.clear();
}

Listener* AudioSystem::Ear() const {
  Listener* best = nullptr;
  for (Listener* l : world_.FindAll<Listener>())
    if (l->IsActiveAndEnabled() && (!best || l->EnabledStamp() > best->EnabledStamp())) best = l;
  return best;
}

// Dereferences the owner, so it must still be alive; LateFrame checks that first. With a blend of
// 0.25, a source 8 units from the ear is placed 2 units from it, in the same direction.
AudioBackend::VoiceParams AudioSystem::ParamsFor(const Voice& v) const {
  const SoundSource& s = *v.owner;
  AudioBackend::VoiceParams p;
  const float blend = std::isfinite(s.spatialBlend) ? std::clamp(s.spatialBlend, 0.f, 1.f) : 0.f;
  // A flat sound sits at the ear: no panning and no fall-off.
  p.position = earPosition_ + blend * (s.entity().Position() - earPosition_);
  p.gain = std::clamp(s.Volume() * v.scale, 0.f, 1.f);
  p.pitch = EffectivePitch(s.pitch);
  p.loop = !v.oneShot && s.loop;
  p.maxDistance = s.maxDistance;
  return p;
}

// An owner has at most one main voice: starting another stops the previous one, while one-shots
// overlap freely. A null or empty clip returns early and leaves the current main voice playing.
void AudioSystem::Start(SoundSource& owner, std::shared_ptr<const SoundClip> clip, float volumeScale, bool oneShot) {
  if (!clip || clip->Samples().empty()) return;
  if (!oneShot)
    std::erase_if(voices_, [&](const Voice& v) {
      if (v.ownerKey != &owner || v.oneShot) return false;
      backend_->Stop(v.handle);
      return true;
    });
  Voice v{Ref<SoundSource>(owner), &owner, std::move(clip),
          std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 0.f, oneShot};
  v.handle = backend_->Start(v.clip, ParamsFor(v), 0.0);
  voices_.push_back(std::move(v));
}

void AudioSystem::StopAll(const SoundSource& owner) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.ownerKey != &owner) return false;
    backend_->Stop(v.handle);
    return true;
  });
}

int AudioSystem::VoiceCount(const SoundSource& owner) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.ownerKey == &owner; }));
}

// The first match is enough, because Start leaves no second main voice for an owner.
double AudioSystem::MainTime(const SoundSource& owner) const {
  for (const auto& v : voices_)
    if (v.ownerKey == &owner && !v.oneShot) return v.time;
  return 0.0;
}

void AudioSystem::UpdateListener() {
  if (Listener* ear = Ear()) {
    const Entity& e = ear->entity();
    earPosition_ = e.Position();
    backend_->SetListener(true, earPosition_, e.Forward(), e.Up());
  } else {
    // The last ear position is kept, so flat sounds still have a place to sit.
    backend_->SetListener(false, earPosition_, kForward, kUp);
  }
}

// The listener goes first because ParamsFor blends positions from the ear position it stores.
void AudioSystem::LateFrame(float dt) {
  UpdateListener();
  std::erase_if(voices_, [&](Voice& v) {
    if (!v.owner || !v.owner->IsActiveAndEnabled()) {
      backend_->Stop(v.handle);
      return true;
    }
    if (!v.fresh) {
      // Time counts seconds of the clip, not of the game: at pitch 2 a frame of 0.016 s adds
      // 0.032.
      v.time += static_cast<double>(dt) * EffectivePitch(v.owner->pitch);
      // Frame times are floats: a clip's worth of them may fall a hair short of its length.
      const double length = v.clip->Length();
      if (v.time >= length - kTimeSlack) {
        if (v.oneShot || !v.owner->loop) {
          backend_->Stop(v.handle);
          return true;
        }
        // The overshoot carries into the next pass: a 2 s clip at 2.1 goes on from 0.1. The max
        // covers a time within the slack below the length, which would otherwise turn negative;
        // fmod covers a frame longer than the clip, so 5.3 becomes 1.3.
        v.time = std::fmod(std::max(v.time - length, 0.0), length);
      }
    }
    v.fresh = false;
    backend_->Update(v.handle, ParamsFor(v));
    return false;
  });
  backend_->EndUpdate();
}

}  // namespace platform
