// The enemy templates' bodies: part meshes made once per template, not per spawn.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/EnemyTemplates.h"
#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

TEST(TemplateMeshes, EveryEnemyOfATemplateDrawsTheSamePartMeshes) {
  TestWorld tw(4);
  World& w = tw.world;
  auto parts = [](Entity& root) {
    std::vector<std::vector<std::shared_ptr<const Mesh>>> skins;
    for (SkinRenderer* s : root.GetAllInChildren<SkinRenderer>(true)) {
      auto& meshes = skins.emplace_back();
      for (size_t i = 0; i < s->bones.size(); ++i) meshes.push_back(s->MeshFor(i));
    }
    return skins;
  };
  const auto zombieA = parts(w.Spawn(content::ZombieTemplate(), Vec3(0.f), kIdentity));
  const auto zombieB = parts(w.Spawn(content::ZombieTemplate(), Vec3(3.f, 0.f, 0.f), kIdentity));
  const auto skeleton = parts(w.Spawn(content::SkeletonTemplate(), Vec3(6.f, 0.f, 0.f), kIdentity));
  ASSERT_EQ(zombieA.size(), 2u);
  ASSERT_EQ(zombieA[0].size(), 7u);
  for (const auto& m : zombieA[0]) {
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->indices.empty());
  }
  // Both skins and both zombies share one set; the skeleton's body is its own.
  EXPECT_EQ(zombieA[1], zombieA[0]);
  EXPECT_EQ(zombieB[0], zombieA[0]);
  EXPECT_EQ(zombieB[1], zombieA[0]);
  ASSERT_EQ(skeleton.size(), 2u);
  EXPECT_EQ(skeleton[1], skeleton[0]);
  for (size_t i = 0; i < skeleton[0].size(); ++i) EXPECT_NE(skeleton[0][i], zombieA[0][i]);
}
