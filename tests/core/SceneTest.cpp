/*
 * Checks how scenes are loaded, replaced and added, and which scene an entity belongs to.
 * AddScenes registers builders under build indices, and loading an index runs its builder.
 * LoadSingle and LoadAdditive take effect at the end of a frame, so they are followed by RunFrame,
 * while LoadSingleNow works at once and serves as set-up.
 */
#include <gtest/gtest.h>

#include "platform/core/TestWorld.h"

using namespace platform;

namespace {
// Has no data; it is there to be counted by type.
struct Marker : Component {};

void AddScenes(World& w) {
  w.Builds().Add(0, "menu", [](World& world) { world.CreateEntity("menu root").Add<Marker>(); });
  w.Builds().Add(1, "player", [](World& world) { world.CreateEntity("player root").Add<Marker>(); });
  // The level has two entities but one Marker, so counts of entities and of markers differ.
  w.Builds().Add(2, "level", [](World& world) {
    auto& root = world.CreateEntity("level root");
    root.Add<Marker>();
    world.CreateEntity("level child", &root);
  });
}
}  // namespace

TEST(Scenes, LoadsWaitForTheEndOfTheFrame) {
  TestWorld tw;
  AddScenes(tw.world);
  tw.world.LoadSingle(2);
  EXPECT_EQ(tw.world.FindByName("level root"), nullptr);
  tw.RunFrame();
  ASSERT_NE(tw.world.FindByName("level root"), nullptr);
  EXPECT_EQ(tw.world.ActiveBuildIndex(), 2);
  EXPECT_EQ(tw.world.SceneCount(), 1);
}

TEST(Scenes, AdditiveLoadKeepsTheActiveScene) {
  TestWorld tw;
  AddScenes(tw.world);
  tw.world.LoadSingleNow(2);
  tw.world.LoadAdditive(1);
  tw.RunFrame();
  EXPECT_EQ(tw.world.SceneCount(), 2);
  // An additive load leaves the active scene alone, which matters for where new entities go.
  EXPECT_EQ(tw.world.ActiveBuildIndex(), 2);
  Entity* player = tw.world.FindByName("player root");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetScene()->BuildIndex(), 1);
  EXPECT_EQ(tw.world.FindByName("level child")->GetScene()->BuildIndex(), 2);
  // One Marker from each of the two loaded scenes; the level child has none.
  EXPECT_EQ(tw.world.FindAll<Marker>().size(), 2u);
}

TEST(Scenes, SingleLoadRemovesEveryLoadedScene) {
  TestWorld tw;
  AddScenes(tw.world);
  tw.world.LoadSingleNow(2);
  tw.world.LoadAdditive(1);
  tw.RunFrame();
  Ref<Entity> player(tw.world.FindByName("player root"));
  tw.world.LoadSingle(0);
  // The swap removes the additive player scene along with the level, so the menu's single entity
  // is all that remains.
  tw.RunFrame();
  EXPECT_FALSE(player);
  EXPECT_EQ(tw.world.SceneCount(), 1);
  EXPECT_EQ(tw.world.ActiveBuildIndex(), 0);
  EXPECT_EQ(tw.world.Entities().size(), 1u);
  EXPECT_EQ(tw.world.ActiveScene().Name(), "menu");
}

TEST(Scenes, ComponentsOfALoadedSceneStartTheNextFrame) {
  TestWorld tw;
  struct Starter : Component {
    bool started = false;
    void OnStart() override { started = true; }
  };
  tw.world.Builds().Add(3, "x", [](World& w) { w.CreateEntity().Add<Starter>(); });
  tw.world.LoadAdditive(3);
  tw.RunFrame();
  auto* s = tw.world.FindFirst<Starter>();
  ASSERT_NE(s, nullptr);
  // The load happens at the end of the frame, after that frame's starts, so the component exists
  // but waits for the next frame to start.
  EXPECT_FALSE(s->started);
  tw.RunFrame();
  EXPECT_TRUE(s->started);
}

TEST(Scenes, UnknownBuildIndexIsLoggedAndIgnored) {
  TestWorld tw;
  AddScenes(tw.world);
  tw.world.LoadSingleNow(2);
  // An unknown index must not unload what is there: the level stays active and one line is logged.
  tw.world.LoadSingle(9);
  tw.RunFrame();
  EXPECT_EQ(tw.world.ActiveBuildIndex(), 2);
  EXPECT_EQ(tw.LinesWith("Scene 9 is not in the build list").size(), 1u);
}

TEST(Scenes, SpawnedEntitiesJoinTheActiveSceneOrTheirParentsScene) {
  TestWorld tw;
  AddScenes(tw.world);
  tw.world.LoadSingleNow(2);
  tw.world.LoadAdditive(1);
  tw.RunFrame();
  Template t("copy", [](Entity&) {});
  // Without a parent the copy joins the active scene, 2; with a parent it joins the parent's
  // scene, 1, although that scene is not active.
  EXPECT_EQ(tw.world.Spawn(t).GetScene()->BuildIndex(), 2);
  Entity* player = tw.world.FindByName("player root");
  EXPECT_EQ(tw.world.Spawn(t, player).GetScene()->BuildIndex(), 1);
}
