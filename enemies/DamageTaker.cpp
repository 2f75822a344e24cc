#include "enemies/DamageTaker.h"

#include "enemies/Enemy.h"
#include "platform/core/Entity.h"

namespace game {

Enemy* DamageTaker::GetEnemy() const { return entity().GetInParent<Enemy>(); }

}  // namespace game
