#include "platform/render/DrawList.h"

#include <algorithm>
#include <array>

#include <glm/glm.hpp>

namespace platform {

size_t DrawList::LightsReaching(const Bounds& box, std::span<int> out) const {
  size_t n = 0;
  for (size_t i = 0; i < lights.size() && n < out.size(); ++i)
    if (lights[i].type == Light::Type::Directional) out[n++] = static_cast<int>(i);
  // Local lights ranked by their strength at the box's nearest point, with the shader's
  // falloff; the ones out of reach never count.
  struct Candidate {
    float strength;
    int index;
  };
  std::array<Candidate, 32> found{};
  size_t count = 0;
  for (size_t i = 0; i < lights.size() && count < found.size(); ++i) {
    const LightData& l = lights[i];
    if (l.type == Light::Type::Directional) continue;
    const float reach = std::max(l.range, 0.01f);
    const float gap = Distance(glm::clamp(l.position, box.min, box.max), l.position);
    if (gap >= reach) continue;
    const float x = 1.f - (gap * gap) / (reach * reach);
    const float bright = std::max({l.color.r, l.color.g, l.color.b}) * l.intensity;
    found[count++] = {bright * x * x, static_cast<int>(i)};
  }
  const size_t room = out.size() - n;
  const size_t take = std::min(count, room);
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(take),
                    found.begin() + static_cast<std::ptrdiff_t>(count),
                    [](const Candidate& a, const Candidate& b) { return a.strength > b.strength; });
  for (size_t k = 0; k < take; ++k) out[n++] = found[k].index;
  // In list order, so a draw that every light reaches sums them as a full loop would.
  std::sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
  return n;
}

}  // namespace platform
