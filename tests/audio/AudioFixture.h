/*
 * Gives the audio tests a small world and two helpers. `audio` stays null until the first helper
 * has installed the sound service, so a test or its SetUp picks the backend before reading it.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Listener.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/TestWorld.h"

// A world at 50 frames a second with the audio backend chosen by the test.
struct AudioFixture : ::testing::Test {
  platform::TestWorld tw{1, 50.f};
  platform::AudioSystem* audio = nullptr;

  platform::AudioSystem& UseBackend(platform::AudioBackendKind kind) {
    audio = &tw.world.InstallService(std::make_unique<platform::AudioSystem>(tw.world, kind));
    return *audio;
  }
  // Sets only the clip and the position; other settings and the call to play are left to the test.
  platform::SoundSource& MakeSource(std::shared_ptr<const platform::SoundClip> clip, platform::Vec3 at = {}) {
    auto& e = tw.world.CreateEntity("source");
    e.SetPosition(at);
    auto& s = e.Add<platform::SoundSource>();
    s.clip = std::move(clip);
    return s;
  }
};
