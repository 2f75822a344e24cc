#pragma once
// A dungeon-generator prototype: every press of the space key replaces its root object
// with a new, empty one. It lays out a grid of random cells and places nothing from it
// yet: how cells turn into rooms is not built, and m_Spacing and m_Tiles are not read.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform {
class Entity;
}

namespace game {

class RandomDungeon : public platform::Component {
 public:
  static constexpr int kTileKinds = 16;
  int m_Width = 10;
  int m_Height = 10;
  float m_Spacing = 15.f;
  std::array<platform::Template, kTileKinds> m_Tiles{};

  void OnFrame() override;

 private:
  void GenerateDungeon();
  platform::Ref<platform::Entity> dungeonRoot;
};

}  // namespace game
