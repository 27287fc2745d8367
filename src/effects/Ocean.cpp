#include "effects/Ocean.h"

#include "player/Death_Event.h"
#include "state/PlayerManager.h"

namespace zarn {

ZARN_REGISTER(Ocean);

namespace {
constexpr float kAir = 15;  // seconds

// The registry's rig; the island's title-menu path leaves the registry as
// the base scene has it, so without one the rig that is on (tagged
// "Player") is the player.
ObjectRef CurrentPlayer() {
  ObjectRef rig = PlayerManager::instance ? PlayerManager::instance->player : ObjectRef();
  return rig ? rig : FindWithTag("Player");
}
}  // namespace

void Ocean::OnStart() {
  au = EmittersOf(gameObject());
  player = CurrentPlayer();
  gm = FindWithTag("GM");
  timeUW = kAir;
  underwater = kAir;
}

void Ocean::OnUpdate() {
  // A sea that started before any rig was on takes the one on now.
  if (!player) player = CurrentPlayer();
  if (!player) return;
  if (under && timeUW > 0) timeUW -= Time::deltaTime();
  const float height = player->position().y;
  if (height > surfaceHeight && under)
    Surface();
  else if (height < surfaceHeight && !under)
    DiveIn();
  // Asked again every frame until the player is out: the death handler
  // ignores the calls that come while the player is already dead.
  if (timeUW <= 0 && under) StartRoutine(Drowning(0));
}

void Ocean::Surface() {
  under = false;
  // The air first: a sea short of an emitter or its overlay still lets the
  // player breathe again.
  timeUW = underwater;
  at(au, 0, "au")->PlayOneShot(at(clips, 1, "clips"), 1.0f);
  at(au, 1, "au")->Stop();
  at(obj, 1, "obj")->SetActive(false);
}

void Ocean::DiveIn() {
  under = true;
  at(au, 0, "au")->PlayOneShot(at(clips, 0, "clips"), 1.0f);
  at(au, 1, "au")->Play();
  at(obj, 1, "obj")->SetActive(true);
}

Routine Ocean::Drowning(float sec) {
  co_await Wait(sec);
  // The respawn may have put the player on land, alive again, in the frame
  // between the ask and this call: an ask that arrives then is stale and
  // would start a second death for the one drowning.
  if (!player || player->position().y > surfaceHeight) co_return;
  Ref<Death_Event> death(gm ? gm->GetComponent<Death_Event>() : nullptr);
  death->Death_Events();
}

}  // namespace zarn
