#pragma once
#include <functional>
#include <vector>

#include "player/FPS_Player_Controller.h"

namespace fixtures {

// Stands in for the player: does none of the player's own start-up (so it stays where the
// test puts it) and records the damage and kills reported to it.
class RecordingPlayer : public game::FPS_Player_Controller {
 public:
  struct Hit {
    int damage;
    double time;
  };
  std::vector<Hit> hits;
  int kills = 0;
  std::function<void()> onKill;
  std::function<void()> onFrame;  // runs in the player's frame step, after the enemies'

  void OnStart() override {}
  void OnFrame() override {
    if (onFrame) onFrame();
  }
  void TakeDamage(int damage) override { hits.push_back({damage, world().Now()}); }
  void DeductZombie() override {
    ++kills;
    if (onKill) onKill();
  }
};

}  // namespace fixtures
