#pragma once
// The level music, synthesized once per process: looping tracks for the village and for
// the dungeons, each a chord progression with a bass line and a melody.
#include <memory>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace content {

using MusicList = std::vector<std::shared_ptr<const platform::SoundClip>>;

const MusicList& VillageTracks();
const MusicList& DungeonTracks();

}  // namespace content
