#pragma once
namespace platform {

// Smooth 2-D gradient noise in [0, 1]; 0.5 at every integer lattice point, repeating
// every 256 units.
float PerlinNoise(float x, float y);

}  // namespace platform
