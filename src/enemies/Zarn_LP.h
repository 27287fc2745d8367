#pragma once
// A stalker shooter with small differences: it acts even when dead (its
// going down stops it), logs each run at the player and what it collides
// with, and its death counts as an alien's (AliensDeadCount).
// No tag addresses it.
#include "enemies/ShootingStalker.h"

namespace zarn {

class Zarn_LP : public ShootingStalker {
 public:
  using AlienBehaviour::TakeDamage;

  void OnCollisionEnter(const Collision& c) override;
  void CheckHP(int dmg) override;

  static void describe(Describe<Zarn_LP>& d) { d.base<ShootingStalker>(); }

 protected:
  [[nodiscard]] bool Acts() const override { return static_cast<bool>(nv); }
  void OnRun() override;

 private:
  int lastRunFrame_ = -2;  // the last frame it ran at the player
};

}  // namespace zarn
