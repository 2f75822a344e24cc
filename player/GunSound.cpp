/*
 * Exposes ReloadClick by name and plays the clip once, adding a sound source when the object has
 * none.
 */
#include "player/GunSound.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Entity.h"

namespace game {

void GunSound::OnCreate() { Expose("ReloadClick", &GunSound::ReloadClick); }

void GunSound::ReloadClick() {
  if (!reloadClick) return;
  auto* source = entity().Get<platform::SoundSource>();
  if (!source) source = &entity().Add<platform::SoundSource>();
  source->PlayOneShot(reloadClick);
}

}  // namespace game
