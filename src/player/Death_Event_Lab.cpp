/*
 * Adds the laboratory's own steps to the shared death timeline through its hooks. At the death it
 * schedules an advert and hides the touch controls; at the recovery it resets speeds and input and
 * schedules the chaser. The respawn shows the controls again. The three section flags of the
 * director decide both the facing and what is spawned, and sm must be found at the death because
 * the later steps read the director and the spawner from it.
 */
#include "player/Death_Event_Lab.h"

#include "ads/Admob.h"
#include "enemies/SpawnObj.h"
#include "hud/UI.h"
#include "platform/input/Input.h"
#include "player/FirstPersonController.h"

namespace zarn {

ZARN_REGISTER(Death_Event_Lab);

namespace {
constexpr float kAdAt = 7;  // the screen is black by then
// 7.2 + 3 = 10.2 s, just as the fade in begins at 8.2 + 2.
constexpr float kSpawnAfterRecover = 3;
constexpr float kAdDelay = 0.1f;
constexpr int kTouchControls = 9;
constexpr float kWalkSpeed = 2.3f;
constexpr float kRunSpeed = 5;
constexpr int kChaseSong = 22;
constexpr int kChaseEvent = 10;  // the chase of trigger 60, open again after a death

bool AdvertDeath(int dCount) {
  return dCount == 2 || dCount == 4 || dCount == 6 || dCount == 8;
}
}  // namespace

void Death_Event_Lab::OnStart() {
  // With no points the value set in the scene stays.
  if (!positions.empty()) respawnPos = positions.front();
}

void Death_Event_Lab::Death_Events() {
  Die();
}

Routine Death_Event_Lab::RestorePlayer(float sec, int i) {
  return Recover(sec, i);
}

Routine Death_Event_Lab::SetPlayerPosition(float sec, int i) {
  return Respawn(sec, i);
}

void Death_Event_Lab::OnFadeScheduled() {
  StartRoutine(ShowAD(kAdAt));
}

void Death_Event_Lab::OnLookUps() {
  sm = FindWithTag("SME");
}

void Death_Event_Lab::OnDeathDone() {
  RestoreUI(false);
}

void Death_Event_Lab::OnScaleReset() {
  // StopMovement may have left both speeds at 0 or at other values, so a respawn starts from the
  // normal ones.
  if (FirstPersonController* c = Controller()) {
    c->m_WalkSpeed = kWalkSpeed;
    c->m_RunSpeed = kRunSpeed;
  }
}

void Death_Event_Lab::OnRecovered() {
  StartRoutine(SpawnEnemy(kSpawnAfterRecover));
  ResetJoystick();
  // Taken again from the sm found at this death. Without a director the chase event and the facing
  // are left alone.
  sel = Ref<Scene_Events_Lab>(sm ? sm->GetComponent<Scene_Events_Lab>() : nullptr);
  if (!sel) return;
  if (kChaseEvent < static_cast<int>(sel->events.size())) sel->events[kChaseEvent] = false;
  // Past the third section the chase comes from the side.
  if (sel->firstSection && sel->secondSection && sel->thirdSection) SetRotation(0, 90, 0);
}

void Death_Event_Lab::OnRespawned() {
  RestoreUI(true);
}

void Death_Event_Lab::RestoreUI(bool val) {
  auto* ui = gm ? gm->GetComponent<UI>() : FindWithTag<UI>("GM");
  if (!ui) return;
  // A shorter list ends the loop early, and empty entries are skipped.
  for (int i = 0; i < kTouchControls && i < static_cast<int>(ui->controls.size()); ++i)
    if (ObjectRef c = ui->controls[static_cast<std::size_t>(i)]) c->SetActive(val);
}

void Death_Event_Lab::ResetJoystick() {
  Input::ResetInputAxes();
  // Switching the stick off and on lets go of any finger on it.
  if (fj && fj->enabled()) {
    fj->SetEnabled(false);
    fj->SetEnabled(true);
  }
}

Routine Death_Event_Lab::ShowAD(float sec) {
  co_await Wait(sec);
  // dCount cannot have moved on during the wait: the player is not alive again until 8.2 s.
  if (!AdvertDeath(dCount)) co_return;
  if (auto* ads = gm ? gm->GetComponent<Admob>() : FindAdmob()) ads->ShowAD(kAdDelay);
}

Routine Death_Event_Lab::SpawnEnemy(float sec) {
  Scene_Events_Lab* lab = FindWithTag<Scene_Events_Lab>("SME");
  sel = Ref<Scene_Events_Lab>(lab);
  co_await Wait(sec);
  if (!sel) co_return;
  auto* spawner = sm ? sm->GetComponent<SpawnObj>() : nullptr;
  // The flags are read after the wait. With none set the chaser spawns and the player faces 180;
  // with the first two set it uses other spawn arguments and faces -90. With just the first set
  // nothing happens, and with all three OnRecovered has already turned the player to 90.
  if (!sel->firstSection) {
    if (spawner) spawner->Spawn(0, 0, 0);
    SetRotation(0, 180, 0);
    PlayMusic(0.3f, 0, kChaseSong);
  } else if (sel->secondSection && !sel->thirdSection) {
    if (spawner) spawner->Spawn(0, 2, 0);
    SetRotation(0, -90, 0);
    PlayMusic(0.3f, 0, kChaseSong);
  }
}

}  // namespace zarn
