#pragma once
// A hit zone on an enemy body part: weapons hand it their damage, and it passes the damage
// to its enemy. It classes itself by its object's name: "Head" is the head, "Hips" or
// "Spine1" the torso, anything else a limb; a pellet shoots off a head, or a limb whose
// name holds "Arm", leaving a blood gush that spins around the stump.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace game {

class Enemy;

class DamageTaker : public platform::Component {
 public:
  platform::Template bloodGush;  // editor; zones that the enemy's start step adds have none

  void OnStart() override;

  // Pellets pass false, grenade and rocket hits and blasts true.
  void TakeDamage(float incDamage, bool explosion);
  Enemy* GetEnemy() const;
  // Lets scene data wake the zone's enemy.
  void Detect();

  bool IsHead() const { return isHead; }
  bool IsTorso() const { return isTorso; }

 private:
  platform::Ref<Enemy> thisEnemy;
  bool isHead = false;
  bool isTorso = false;

  void DestroyLimbAddBlood();
};

}  // namespace game
