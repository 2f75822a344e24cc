#pragma once
// The whole-game stress scene: a 5 x 5 grid of the first level's rooms, joined by doorways,
// with the first level's dungeon manager and navigation surface, `enemies` zombies and
// skeletons spread over the rooms, and the player scene that the manager brings in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/World.h"

namespace bench {

inline constexpr int kGridSide = 5;
inline constexpr int kStressScene = 2;  // build index, after the player scene

// A world seeded 1 with silent sound, so the machine's sound device plays no part.
std::unique_ptr<platform::World> HeadlessWorld();

// Registers the player scene and the stress grid with `enemies` enemies.
void RegisterStressScenes(platform::World& world, int enemies);
void BuildStressGrid(platform::World& world, int enemies);

// Frames until the dungeon manager has brought in the player scene (a second of game time).
void RunUntilPlayerLoaded(platform::World& world, float dt);

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b);
// The value below which the fraction `p` of the samples lie.
double Percentile(std::vector<double> samples, double p);

// Once the player is in and 30 frames have settled the scene, times one World::Frame an
// iteration and reports the median and p90, in milliseconds.
void TimeFramesWithThePlayerIn(benchmark::State& state, platform::World& world, float dt);

}  // namespace bench
