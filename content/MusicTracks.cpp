#include "content/MusicTracks.h"

#include <cmath>
#include <string>

#include "platform/audio/Synth.h"
#include "platform/core/Random.h"

namespace content {
using namespace platform;
using synth::Wave;

namespace {
// Music needs no more than this, and half the CD rate halves the memory of every track.
constexpr int kMusicRate = 22050;

float Hz(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

// One piece: a progression of chords (semitones from A4 of the root, and minor or major),
// a beat length, and the voices' colours.
struct Piece {
  const char* name;
  std::vector<int> roots;  // one chord a bar
  std::vector<bool> minor;
  float beatSeconds;
  int beatsPerBar;
  int repeats;        // passes over the progression
  Wave padWave, bassWave, leadWave;
  float padLevel, bassLevel, leadLevel;
  int leadEvery;      // a melody note on every n-th beat
  uint32_t seed;      // the melody's draws
};

void AddNote(std::vector<float>& out, float start, float seconds, float hz, float amplitude, Wave wave,
             synth::Envelope env) {
  auto clip = synth::Tone(hz, seconds, amplitude, wave, env, kMusicRate);
  const auto& s = clip->Samples();
  const size_t at = static_cast<size_t>(start * kMusicRate);
  for (size_t i = 0; i < s.size() && at + i < out.size(); ++i) out[at + i] += s[i];
}

std::shared_ptr<const SoundClip> Render(const Piece& p) {
  const float bar = p.beatSeconds * static_cast<float>(p.beatsPerBar);
  const float total = bar * static_cast<float>(p.roots.size() * static_cast<size_t>(p.repeats));
  std::vector<float> out(static_cast<size_t>(total * kMusicRate), 0.f);
  Random rand(p.seed);
  float t = 0.f;
  for (int pass = 0; pass < p.repeats; ++pass) {
    for (size_t c = 0; c < p.roots.size(); ++c, t += bar) {
      const int root = p.roots[c];
      const int third = p.minor[c] ? 3 : 4;
      const int chord[3] = {root, root + third, root + 7};
      for (int n : chord) AddNote(out, t, bar, Hz(n - 12), p.padLevel, p.padWave, {0.3f, 0.2f, 0.8f, 0.4f});
      for (int beat = 0; beat < p.beatsPerBar; ++beat) {
        const float at = t + p.beatSeconds * static_cast<float>(beat);
        const int bassNote = (beat % 2 == 0 ? root : root + 7) - 24;
        AddNote(out, at, p.beatSeconds * 0.9f, Hz(bassNote), p.bassLevel, p.bassWave, {0.01f, 0.15f, 0.5f, 0.1f});
        if (beat % p.leadEvery != 0) continue;
        // The melody walks the chord's notes an octave up, now and then a step off them.
        int note = chord[rand.Int(0, 3)] + 12;
        if (rand.Int(0, 4) == 0) note += 2;
        AddNote(out, at, p.beatSeconds * static_cast<float>(p.leadEvery) * 0.8f, Hz(note), p.leadLevel, p.leadWave,
                {0.01f, 0.2f, 0.4f, 0.2f});
      }
    }
  }
  // A short fade at both ends so the loop point does not click.
  synth::ApplyEnvelope(out, kMusicRate, {0.05f, 0.f, 1.f, 0.05f});
  return SoundClip::FromSamples(std::move(out), kMusicRate, p.name);
}

const Piece kVillagePieces[] = {
    // C major, I V vi IV, a bright walking tune.
    {"Village Green", {-9, -2, 0, -4}, {false, false, true, false}, 0.6f, 4, 3, Wave::Triangle, Wave::Sine,
     Wave::Triangle, 0.06f, 0.22f, 0.16f, 1, 11},
    // G major, I IV I V, slower, a tune on every other beat.
    {"Market Day", {-2, 3, -2, 5}, {false, false, false, false}, 0.75f, 4, 3, Wave::Sine, Wave::Triangle,
     Wave::Sine, 0.08f, 0.2f, 0.18f, 2, 23},
};

const Piece kDungeonPieces[] = {
    // A minor, i VI iv v, a low saw drone with sparse bells.
    {"Deep Halls", {0, -4, -7, -5}, {true, false, true, true}, 0.9f, 4, 2, Wave::Saw, Wave::Sine, Wave::Sine,
     0.035f, 0.25f, 0.12f, 4, 37},
    // D minor, i iv i VII, a square heartbeat under it.
    {"Crypt Pulse", {-7, -2, -7, -9}, {true, true, true, false}, 1.f, 4, 2, Wave::Triangle, Wave::Square,
     Wave::Sine, 0.05f, 0.08f, 0.12f, 2, 41},
};

MusicList RenderAll(const Piece* pieces, size_t count) {
  MusicList out;
  for (size_t i = 0; i < count; ++i) out.push_back(Render(pieces[i]));
  return out;
}
}  // namespace

const MusicList& VillageTracks() {
  static const MusicList tracks = RenderAll(kVillagePieces, std::size(kVillagePieces));
  return tracks;
}

const MusicList& DungeonTracks() {
  static const MusicList tracks = RenderAll(kDungeonPieces, std::size(kDungeonPieces));
  return tracks;
}

}  // namespace content
