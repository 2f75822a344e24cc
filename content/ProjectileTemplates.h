#pragma once
// The launchers' projectiles and the effects they leave. Each effect copy ends itself once
// its particles have died.
#include <memory>

#include "platform/core/Template.h"

namespace platform {
class SoundClip;
}

namespace content {

const platform::Template& GrenadeTemplate();
const platform::Template& RocketTemplate();  // with a glowing exhaust trail
const platform::Template& SpikeTemplate();
// Fireball, smoke and a flash, with the explosion sound.
const platform::Template& ExplosionTemplate();

std::shared_ptr<const platform::SoundClip> ExplosionSound();
std::shared_ptr<const platform::SoundClip> SpikeThudSound();

}  // namespace content
