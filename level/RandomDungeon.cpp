#include "level/RandomDungeon.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace platform;

namespace game {

namespace {
constexpr const char* kRootName = "Dungeon Root";
constexpr int kRoomKinds = 3;  // the draw that will pick a cell's room
constexpr int kCellStates = 2; // open or closed
}  // namespace

void RandomDungeon::OnFrame() {
  if (world().Service<Input>().KeyPressed(Key::Space)) GenerateDungeon();
}

void RandomDungeon::GenerateDungeon() {
  if (dungeonRoot) world().Destroy(*dungeonRoot);
  dungeonRoot = Ref<Entity>(world().CreateEntity(kRootName));
  // The cells the rooms will come from (cell = row x width + column): a room kind and an
  // open-or-closed state each, drawn as the finished generator will draw them. Nothing is
  // placed from them yet.
  const int cells = std::max(m_Width, 0) * std::max(m_Height, 0);
  Random& rand = world().Rand();
  for (int c = 0; c < cells; ++c) rand.Int(0, kRoomKinds);
  for (int c = 0; c < cells; ++c) rand.Int(0, kCellStates);
}

}  // namespace game
