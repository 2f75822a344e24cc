/*
 * Moves a sample point through 2-D noise and adds the noise to the light's base intensity.
 */
#include "level/TorchAnimatedLight.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/PerlinNoise.h"

namespace game {

namespace {
constexpr float kIntensityMin = 1.5f, kIntensityMax = 1.9f;
constexpr float kSampleXMin = 0.134f, kSampleXMax = 543.4567f;
constexpr float kSampleYMin = 2.334f, kSampleYMax = 3787.4568f;
constexpr float kNoiseGain = 2.f;
}  // namespace

void TorchAnimatedLight::OnStart() {
  auto& random = world().Rand();
  startingIntensity = random.Float(kIntensityMin, kIntensityMax);
  // A random starting point puts each torch in its own stretch of the noise.
  x = random.Float(kSampleXMin, kSampleXMax);
  y = random.Float(kSampleYMin, kSampleYMax);
}

void TorchAnimatedLight::OnFrame() {
  const float t = DeltaTime();
  angle += t;
  x += std::sin(angle) * t;
  // One radian ahead of x, so the path is a loop and not a line. From angle 0, x drifts about 2
  // units out and back in each turn.
  y += std::sin(angle + 1.f) * t;
  if (auto* light = entity().Get<platform::Light>())
    light->intensity = startingIntensity + kNoiseGain * platform::PerlinNoise(x, y);
}

}  // namespace game
