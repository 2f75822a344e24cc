/*
 * Prepares a silent sound source at the start step, then swaps the material and plays the scream
 * once.
 */
#include "level/WindowJumpScare.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Entity.h"
#include "platform/geometry/MeshRenderer.h"

namespace game {

void WindowJumpScare::OnStart() {
  thisRenderer = platform::Ref<platform::MeshRenderer>(entity().Get<platform::MeshRenderer>());
  auto& source = entity().Add<platform::SoundSource>();
  source.loop = false;
  source.playOnStart = false;
  source.clip = scream;
  thisAudioSource = platform::Ref<platform::SoundSource>(source);
}

// OnStart must have run: before it, both references are unset and a call would use up the scare
// without effect.
void WindowJumpScare::JumpScare() {
  if (called) return;
  if (thisRenderer) thisRenderer->material = scaryImage;
  if (thisAudioSource) thisAudioSource->Play();
  called = true;
}

}  // namespace game
