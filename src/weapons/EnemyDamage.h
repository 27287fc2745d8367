#pragma once
// What a shot, a missile or a plasma ball does to the object it hit: the
// object's tag picks the enemy component that takes the damage. Each weapon
// names the tags it can hurt; any other tag, or a tagged object without
// that component, takes nothing and the weapon carries on.
#include <initializer_list>
#include <string_view>

#include "platform/core/Core.h"

namespace zarn {

// "Alien" Alien_Patrol_00, "Stalker" Stalker_Patrol_00, "Boss"
// Zarn_Patrol_00, "SubBoss" Zarn_Patrol_02, "Interactive_Object"
// Interactive_Objects (knocked over; the damage is not used).
inline constexpr std::string_view kAlienTag = "Alien";
inline constexpr std::string_view kStalkerTag = "Stalker";
inline constexpr std::string_view kBossTag = "Boss";
inline constexpr std::string_view kSubBossTag = "SubBoss";
inline constexpr std::string_view kPropTag = "Interactive_Object";

// Damages `hit` when its tag is one of `hurts`; true when a component took it.
bool DamageByTag(SceneObject* hit, int dmg, std::initializer_list<std::string_view> hurts);

}  // namespace zarn
