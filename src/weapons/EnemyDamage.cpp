/*
 * Turns a hit into damage in two stages: DamageByTag checks the object's tag against the caller's
 * list, then runs the kRules entry for that tag. The entry looks up its component and reports
 * whether it was there.
 */
#include "weapons/EnemyDamage.h"

#include <algorithm>

#include "enemies/Alien_Patrol_00.h"
#include "enemies/Stalker_Patrol_00.h"
#include "player/Interactive_Objects.h"
#include "saucers/Zarn_Patrol_00.h"
#include "saucers/Zarn_Patrol_02.h"

namespace zarn {

namespace {

template <class Enemy>
bool Damage(SceneObject& o, int dmg) {
  auto* e = o.GetComponent<Enemy>();
  if (!e) return false;
  e->TakeDamage(dmg);
  return true;
}

bool KnockOver(SceneObject& o, int) {
  auto* prop = o.GetComponent<Interactive_Objects>();
  if (!prop) return false;
  prop->TakeImpact();
  return true;
}

struct TagRule {
  std::string_view tag;
  bool (*apply)(SceneObject&, int);
};

// A newly damageable tag needs a row here as well as a place in the caller's list; without the row
// DamageByTag returns false.
constexpr TagRule kRules[] = {
    {kAlienTag, Damage<Alien_Patrol_00>},
    {kStalkerTag, Damage<Stalker_Patrol_00>},
    {kBossTag, Damage<Zarn_Patrol_00>},
    {kSubBossTag, Damage<Zarn_Patrol_02>},
    {kPropTag, KnockOver},
};

}  // namespace

bool DamageByTag(SceneObject* hit, int dmg, std::initializer_list<std::string_view> hurts) {
  if (!hit) return false;
  const std::string_view tag = hit->tag();
  if (std::find(hurts.begin(), hurts.end(), tag) == hurts.end()) return false;
  for (const TagRule& rule : kRules)
    if (rule.tag == tag) return rule.apply(*hit, dmg);
  return false;
}

}  // namespace zarn
