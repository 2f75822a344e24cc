#include "level/NavMeshItemSpawner.h"

#include <charconv>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/World.h"

using namespace platform;

namespace game {

namespace {
// Two decimals and a decimal point whatever the locale; a value that rounds to zero
// prints without a sign. The sign is dropped from the text, not decided from the value:
// the float nearest -0.005 lies just short of it and still rounds to zero.
std::string TwoDecimals(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  std::string text(buf, r.ptr);
  if (text == "-0.00") text.erase(0, 1);
  return text;
}

std::string Written(Vec3 p) {
  return "(" + TwoDecimals(p.x) + ", " + TwoDecimals(p.y) + ", " + TwoDecimals(p.z) + ")";
}
}  // namespace

void NavMeshItemSpawner::SpawnItems() {
  Log& log = world().Logger();
  log.Info("Starting Spawn Process...");
  if (spawnPoints.size() < itemsToSpawn.size()) {
    log.Warning("Not enough spawn points for all items!");
    return;
  }
  std::vector<Template> items;
  for (const Template& t : itemsToSpawn)
    if (t) items.push_back(t);
  std::vector<Ref<Entity>> points;
  for (const Ref<Entity>& p : spawnPoints)
    if (p) points.push_back(p);
  Random& rand = world().Rand();
  while (!items.empty() && !points.empty()) {
    // The item is always drawn first.
    const size_t i = static_cast<size_t>(rand.Int(0, static_cast<int>(items.size())));
    const size_t p = static_cast<size_t>(rand.Int(0, static_cast<int>(points.size())));
    const Template& item = items[i];
    Entity& point = *points[p];
    const Vec3 at = point.Position();
    Entity& copy = world().Spawn(item, at, point.Rotation(), &entity());
    copy.SetName(item.Name());
    log.Info("Spawned " + item.Name() + " at " + Written(at));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(p));
  }
}

std::vector<Vec3> NavMeshItemSpawner::GetSpawnedPositions() const {
  std::vector<Vec3> out;
  for (const Entity* child : entity().Children()) out.push_back(child->Position());
  return out;
}

}  // namespace game
