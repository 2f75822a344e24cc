// The scene spawners: every item once at its own random point, and templates placed pair
// by pair at their positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/NavMeshItemSpawner.h"
#include "level/SpawnPrefabsAtPositions.h"
#include "platform/core/Random.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"

using namespace platform;
using game::NavMeshItemSpawner;
using game::SpawnPrefabsAtPositions;

namespace {

// The log checks compare whole strings, so both texts must match the spawner's output character
// for character.
constexpr const char* kStart = "Starting Spawn Process...";
constexpr const char* kShort = "Not enough spawn points for all items!";

// A template whose own build renames its copy: the spawners must put the name back.
Template Item(const std::string& name) {
  return Template(name, [](Entity& root) {
    root.SetName("renamed by its build");
    root.world().CreateEntity("Part", &root);
  });
}

std::vector<Template> Items(std::initializer_list<const char*> names) {
  std::vector<Template> out;
  for (const char* n : names) out.push_back(Item(n));
  return out;
}

// Points spread out, each with a pose of its own, the third on an awkward value for the log.
struct Points {
  std::vector<Entity*> entities;
  std::vector<Ref<Entity>> refs;
};

// Point i stands at (1 + 3i, 0.5, -3.25 + i). Neighbours are 3 apart in x, so a position match
// within 1e-4 can mean one point at most. `entities` serves for reading poses in the tests, `refs`
// for filling the spawners' fields.
Points MakePoints(World& w, int n) {
  Points p;
  for (int i = 0; i < n; ++i) {
    Entity& e = w.CreateEntity("Point " + std::to_string(i));
    e.SetPosition({1.f + 3.f * static_cast<float>(i), 0.5f, -3.25f + static_cast<float>(i)});
    e.SetRotation(Euler(0.f, 40.f * static_cast<float>(i), 5.f * static_cast<float>(i)));
    p.entities.push_back(&e);
    p.refs.emplace_back(e);
  }
  return p;
}

// The log lines with their levels.
struct LevelLog {
  // The sink captures `this`, so a LevelLog has to stay at its address for as long as the world
  // logs; a copy would not receive the lines.
  std::vector<std::pair<Log::Level, std::string>> lines;
  explicit LevelLog(World& w) {
    w.Logger().AddSink([this](Log::Level l, const std::string& s) { lines.emplace_back(l, s); });
  }
  int Warnings() const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const auto& l) { return l.first == Log::Level::Warning; }));
  }
};

// Member order matters here. `log` attaches before a frame runs, so it catches the spawner's first
// line, and `points` must be declared above `spawner`, because Make assigns to it while `spawner`
// is being initialised.
struct SpawnerScene {
  TestWorld tw;
  World& w = tw.world;
  LevelLog log{w};
  Entity& root = w.CreateEntity("Spawner");
  Points points;  // filled while the spawner is made
  NavMeshItemSpawner& spawner;

  SpawnerScene(std::vector<Template> items, int pointCount, uint32_t seed = 12345)
      : tw(seed), spawner(Make(std::move(items), pointCount)) {}

  // Runs inside the constructor's initialiser list, using members declared above `spawner`. The
  // fields are filled before the first frame, which is when the spawner acts.
  NavMeshItemSpawner& Make(std::vector<Template> items, int pointCount) {
    // The root is moved and turned, so a copy given its point's pose as a local pose would land in
    // the wrong place and fail the checks.
    root.SetPosition({-2.f, 1.f, 4.f});
    root.SetRotation(Euler(0.f, 70.f, 0.f));
    points = MakePoints(w, pointCount);
    auto& s = root.Add<NavMeshItemSpawner>();
    s.itemsToSpawn = std::move(items);
    s.spawnPoints = points.refs;
    return s;
  }
  // Which point each placed item stands on, by item name.
  std::map<std::string, int> Placement() const {
    // A child that stands on none of the points is left out, and children sharing a name fall into
    // one entry, so a map smaller than the child count reveals either case.
    std::map<std::string, int> out;
    for (const Entity* child : root.Children())
      for (size_t p = 0; p < points.entities.size(); ++p)
        if (glm::length(child->Position() - points.entities[p]->Position()) < 1e-4f) out[child->Name()] = static_cast<int>(p);
    return out;
  }
};

}  // namespace

TEST(NavMeshItemSpawner, PlacesEveryItemOnceAtItsOwnPointOrNothingWhenPointsAreShort) {
  struct Case {
    std::vector<const char*> items;
    int points;
    bool placed;  // every item placed, else nothing
  };
  // Equal counts are enough, as the 3 and 3 case shows, and so are 0 and 0. With 3 items for 2
  // points nothing is placed, not even the two that would fit.
  const std::vector<Case> cases = {
      {{"Idol", "Key", "Gem"}, 3, true},
      {{"Idol", "Key"}, 5, true},
      {{"Idol", "Key", "Gem"}, 2, false},
      {{}, 0, true},
      {{}, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items.size() << " items, " << c.points << " points");
    std::vector<Template> items;
    for (const char* n : c.items) items.push_back(Item(n));
    SpawnerScene s(items, c.points);
    // The second frame would reveal a spawner that acts again after its start.
    s.tw.RunFrames(2);
    ASSERT_FALSE(s.log.lines.empty());
    EXPECT_EQ(s.log.lines.front().second, kStart);
    EXPECT_EQ(s.log.lines.front().first, Log::Level::Info);
    if (!c.placed) {
      ASSERT_EQ(s.log.lines.size(), 2u);
      EXPECT_EQ(s.log.lines[1], std::make_pair(Log::Level::Warning, std::string(kShort)));
      EXPECT_EQ(s.root.ChildCount(), 0u);
      continue;
    }
    EXPECT_EQ(s.log.Warnings(), 0);
    ASSERT_EQ(s.root.ChildCount(), c.items.size());
    // One starting line and then one line per item: 3 items give 4 lines.
    ASSERT_EQ(s.log.lines.size(), 1 + c.items.size());
    // Each name once, each on a point of its own, with that point's world pose.
    const auto placement = s.Placement();
    EXPECT_EQ(placement.size(), c.items.size());
    std::set<int> used;
    for (const auto& [name, p] : placement) used.insert(p);
    // Together with the size of `placement` this gives one point per item; two items on one point
    // would shrink `used` but not `placement`.
    EXPECT_EQ(used.size(), c.items.size()) << "no point receives two items";
    for (size_t i = 0; i < c.items.size(); ++i) {
      const Entity& copy = *s.root.Child(i);
      // Must stop the test here, because placement.at() below throws for a name that is missing.
      ASSERT_TRUE(placement.count(copy.Name())) << copy.Name() << " is not one of the items, or not on a point";
      const Entity& point = *s.points.entities[static_cast<size_t>(placement.at(copy.Name()))];
      // Compared in world space, so the spawner's own 70 degree yaw must not show in the copy.
      EXPECT_LT(Angle(copy.Rotation(), point.Rotation()), 0.01f);
      EXPECT_EQ(copy.Parent(), &s.root);
      EXPECT_NE(copy.FindChild("Part"), nullptr) << "a copy of the template";
    }
    // The fields keep their contents.
    EXPECT_EQ(s.spawner.itemsToSpawn.size(), c.items.size());
    EXPECT_EQ(s.spawner.spawnPoints.size(), static_cast<size_t>(c.points));
  }
}

TEST(NavMeshItemSpawner, LogsEachPlacementWithThePointsPositionToTwoDecimals) {
  SpawnerScene s(Items({"Idol", "Key", "Gem"}), 3);
  s.tw.RunFrame();
  // Points at (1, 0.5, -3.25), (4, 0.5, -2.25), (7, 0.5, -1.25).
  const char* written[] = {"(1.00, 0.50, -3.25)", "(4.00, 0.50, -2.25)", "(7.00, 0.50, -1.25)"};
  const auto placement = s.Placement();
  ASSERT_EQ(s.log.lines.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    const std::string name = s.root.Child(i)->Name();
    EXPECT_EQ(s.log.lines[i + 1].second, "Spawned " + name + " at " + written[placement.at(name)]);
  }
}

TEST(NavMeshItemSpawner, WritesEachCoordinateWithTwoDecimalsAndNoSignOnZero) {
  struct Case {
    Vec3 at;
    const char* written;
  };
  // -0.005f is stored just short of -0.005, so it rounds to zero like -0.004 does.
  for (const Case& c : {Case{{-0.005f, -0.004f, -0.f}, "(0.00, 0.00, 0.00)"},
                        Case{{-0.006f, 0.006f, 0.005f}, "(-0.01, 0.01, 0.00)"},
                        Case{{1234.5678f, -98.766f, 10.f}, "(1234.57, -98.77, 10.00)"}}) {
    SCOPED_TRACE(c.written);
    SpawnerScene s(Items({"Idol"}), 1);
    // Moving the point after the scene is made still counts, since the spawner reads its points
    // when the first frame runs.
    s.points.entities[0]->SetPosition(c.at);
    s.tw.RunFrame();
    ASSERT_EQ(s.log.lines.size(), 2u);
    EXPECT_EQ(s.log.lines[1].second, std::string("Spawned Idol at ") + c.written);
  }
}

TEST(NavMeshItemSpawner, DrawsTheItemBeforeThePointOverWhatIsLeft) {
  // Items A, B and points P, Q, R: item over (0, 2), point over (0, 3), then item over
  // (0, 1) and point over (0, 2). A replica of the world's generator predicts the placement.
  int differsFromPointFirst = 0;
  // Several seeds are tried because for a single one both draw orders might happen to predict the
  // same placement.
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    SpawnerScene s(Items({"A", "B"}), 3, seed);
    s.tw.RunFrame();
    // Replays the spawner's draws on a generator with the same seed, in either order, and returns
    // the placement by name with the sequence in which items were drawn. The sequence is kept
    // apart because a std::map sorts its keys.
    auto predict = [seed](bool itemFirst) {
      Random r(seed);
      std::vector<std::string> items = {"A", "B"};
      std::vector<int> points = {0, 1, 2};
      std::map<std::string, int> out;
      std::vector<std::string> order;
      while (!items.empty()) {
        int i, p;
        if (itemFirst) {
          // The upper bound is exclusive: with two items left this gives 0 or 1, so the index
          // stays in range.
          i = r.Int(0, static_cast<int>(items.size()));
          p = r.Int(0, static_cast<int>(points.size()));
        } else {
          p = r.Int(0, static_cast<int>(points.size()));
          i = r.Int(0, static_cast<int>(items.size()));
        }
        out[items[static_cast<size_t>(i)]] = points[static_cast<size_t>(p)];
        order.push_back(items[static_cast<size_t>(i)]);
        // Erasing keeps the rest in order, which the next index depends on. Taking index 0 from
        // points {0, 1, 2} leaves {1, 2}; swapping in the last one would leave {2, 1} and change
        // what the next draw means.
        items.erase(items.begin() + i);
        points.erase(points.begin() + p);
      }
      return std::make_pair(out, order);
    };
    const auto [expected, order] = predict(true);
    EXPECT_EQ(s.Placement(), expected);
    ASSERT_EQ(s.root.ChildCount(), 2u);
    // Children must appear in the order in which the items were drawn, not in that of the item
    // list.
    EXPECT_EQ(s.root.Child(0)->Name(), order[0]);
    EXPECT_EQ(s.root.Child(1)->Name(), order[1]);
    // Where both orders predict the same placement, the seed says nothing about which one the
    // spawner uses. At least one seed must differ, or the comparison above would pass for either.
    if (predict(false).first != expected) ++differsFromPointFirst;
  }
  EXPECT_GT(differsFromPointFirst, 0) << "the seeds tell the two orders apart";
}

TEST(NavMeshItemSpawner, SpawnedPositionsFollowTheChildrenWhereverTheyMove) {
  SpawnerScene s(Items({"Idol", "Key"}), 4);
  // As child 0 it shifts the copies to indices 1 and 2, and it is reported like them: two items
  // and the marker make three positions.
  Entity& marker = s.w.CreateEntity("Marker", &s.root);  // another child, made first
  marker.SetLocalPosition({0.f, 2.f, 0.f});
  s.tw.RunFrame();
  ASSERT_EQ(s.root.ChildCount(), 3u);
  // Both copies are moved after spawning, so positions remembered from the time of placement would
  // fail the comparison.
  s.root.Child(1)->Translate({0.f, 0.f, 10.f});
  s.root.Child(2)->SetPosition({-8.f, 3.f, 2.f});
  const auto positions = s.spawner.GetSpawnedPositions();
  ASSERT_EQ(positions.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_LT(glm::length(positions[i] - s.root.Child(i)->Position()), 1e-4f) << i;
  EXPECT_LT(glm::length(positions[2] - Vec3(-8.f, 3.f, 2.f)), 1e-4f);
  // The spawner acted once: items added later are not placed.
  s.spawner.itemsToSpawn.push_back(Item("Late"));
  s.tw.RunFrames(3);
  EXPECT_EQ(s.root.ChildCount(), 3u);
  EXPECT_EQ(s.spawner.GetSpawnedPositions().size(), 3u);
}

TEST(NavMeshItemSpawner, UnsetEntriesAreLeftOutOfTheDraws) {
  struct Case {
    const char* name;
    std::vector<bool> itemSet, pointSet;
    size_t placed;
  };
  // In the first case two items and two points remain, so two are placed. In the second, two set
  // items share one set point: the first item drawn takes it and placing ends there, without a
  // warning, because two entries for two items pass the count test.
  const std::vector<Case> cases = {
      {"one of each unset", {true, false, true}, {true, false, true}, 2},
      {"set points run out first", {true, true}, {false, true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Template> items;
    for (size_t i = 0; i < c.itemSet.size(); ++i) items.push_back(c.itemSet[i] ? Item("Item " + std::to_string(i)) : Template());
    SpawnerScene s(items, static_cast<int>(c.pointSet.size()));
    // Entries are cleared in the spawner's list alone. `points` still knows every position, so an
    // item put on a cleared point would be found by Placement and caught below.
    for (size_t p = 0; p < c.pointSet.size(); ++p)
      if (!c.pointSet[p]) s.spawner.spawnPoints[p] = nullptr;
    s.tw.RunFrame();
    EXPECT_EQ(s.log.Warnings(), 0) << "the count test counts entries, set or not";
    const auto placement = s.Placement();
    EXPECT_EQ(s.root.ChildCount(), c.placed);
    EXPECT_EQ(placement.size(), c.placed);
    for (const auto& [name, p] : placement) EXPECT_TRUE(c.pointSet[static_cast<size_t>(p)]) << name;
  }
}

namespace {

// The copies at the scene root named `name`.
std::vector<Entity*> RootCopies(World& w, const std::string& name) {
  // A null parent marks an entity at the scene root, so a copy attached to the spawner would not
  // be counted. The pointers are borrowed from the world and last only as long as their entities.
  std::vector<Entity*> out;
  for (const auto& e : w.Entities())
    if (!e->Parent() && e->Name() == name) out.push_back(e.get());
  return out;
}

}  // namespace

TEST(SpawnPrefabsAtPositions, PlacesPairByPairAtTheSceneRootAndSkipsUnsetPairs) {
  // An index of -1 means that no entry is unset or destroyed. `placed` lists pair indices, which
  // are both the number in the template's name and the index of its point.
  struct Case {
    const char* name;
    int templates, positions;
    int unsetTemplate = -1, unsetPosition = -1, destroyedPosition = -1;
    std::vector<int> placed;  // the pairs that get a copy
  };
  // The shorter list decides how many pairs there are: four templates with two positions, or the
  // reverse, fill pairs 0 and 1.
  const std::vector<Case> cases = {
      {"four templates, two positions", 4, 2, -1, -1, -1, {0, 1}},
      {"two templates, four positions", 2, 4, -1, -1, -1, {0, 1}},
      {"unset position 0", 2, 2, -1, 0, -1, {1}},
      {"unset template 1", 3, 3, 1, -1, -1, {0, 2}},
      {"position destroyed before the start", 3, 3, -1, -1, 2, {0, 1}},
      {"no positions", 3, 0, -1, -1, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld tw;
    World& w = tw.world;
    const Points points = MakePoints(w, c.positions);
    if (c.destroyedPosition >= 0) {
      // The frame after this runs before the spawner exists, so the point is already gone when the
      // spawner starts and its Ref no longer leads to an entity.
      w.Destroy(*points.entities[static_cast<size_t>(c.destroyedPosition)]);
      tw.RunFrame();
    }
    Entity& holder = w.CreateEntity("Prop Spawner");
    // Away from the origin, so that a copy placed relative to the holder would miss its point.
    holder.SetPosition({5.f, 0.f, 5.f});
    auto& s = holder.Add<SpawnPrefabsAtPositions>();
    for (int i = 0; i < c.templates; ++i)
      s.prefabs.push_back(i == c.unsetTemplate ? Template() : Item("Prop " + std::to_string(i)));
    s.spawnPositions = points.refs;
    if (c.unsetPosition >= 0) s.spawnPositions[static_cast<size_t>(c.unsetPosition)] = nullptr;
    // Counted just before the spawner's first frame, so lines logged earlier do not matter.
    const size_t linesBefore = tw.lines.size();
    tw.RunFrames(2);
    EXPECT_EQ(tw.lines.size(), linesBefore) << "reports nothing";
    for (int i = 0; i < c.templates; ++i) {
      SCOPED_TRACE(i);
      const bool expected = std::find(c.placed.begin(), c.placed.end(), i) != c.placed.end();
      const auto copies = RootCopies(w, "Prop " + std::to_string(i));
      // A skipped pair must not shift the later ones: with template 1 unset, Prop 2 still goes to
      // point 2 and not to point 1.
      ASSERT_EQ(copies.size(), expected ? 1u : 0u);
      // Needed before the lookup below: a template without a copy may have no point at its index,
      // as Prop 2 with two positions, or one that has been destroyed.
      if (!expected) continue;
      const Entity& at = *points.entities[static_cast<size_t>(i)];
      EXPECT_LT(glm::length(copies[0]->Position() - at.Position()), 1e-4f);
      EXPECT_LT(Angle(copies[0]->Rotation(), at.Rotation()), 0.01f);
    }
    EXPECT_EQ(holder.ChildCount(), 0u) << "copies go to the scene root";
    // A copy that kept the name set by its build would escape the search by "Prop" names, so it is
    // looked for here.
    EXPECT_TRUE(RootCopies(w, "renamed by its build").empty());
  }
}
