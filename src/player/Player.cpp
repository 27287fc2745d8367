/*
 * Keeps the player's health and carries out crouching, running and the use of the video camera.
 * `id` selects which death handler on the GM object runs, and only id 2 can crouch or raise the
 * camera. OnStart gathers the emitters, the GM and the controller that the other methods work
 * with, and steps whose object is absent are skipped.
 */
#include "player/Player.h"

#include "audio/SoundEffects.h"
#include "cinematics/CamDoorEvent.h"
#include "hud/UI.h"
#include "menus/MenuTools.h"
#include "player/Death_Event.h"
#include "player/Death_Event_Lab.h"
#include "player/Death_Event_SH.h"
#include "player/FirstPersonController.h"
#include "player/Inventory.h"
#include "player/VideoCamera.h"
#include "story/Scene_Events_Lab.h"

namespace zarn {

ZARN_REGISTER(Player);

namespace {
constexpr int kCameraSlot = 28;  // the video camera's inventory slot
constexpr int kRecordControl = 8;
constexpr int kCameraSound = 50;
constexpr int kCameraDoorView = 33;  // the laboratory director's door-camera view

void ShowControl(SceneObject* gm, int i, bool val) {
  auto* ui = gm ? gm->GetComponent<UI>() : nullptr;
  if (!ui) return;
  if (ObjectRef c = at(ui->controls, i, "controls")) c->SetActive(val);
}
}  // namespace

void Player::OnStart() {
  au = EmittersOf(gameObject());
  character = Ref<CharacterController>(GetComponent<CharacterController>());
  gm = FindWithTag("GM");
  // Id 2 takes the controller from its own object even if one was assigned; other ids keep an
  // assigned one.
  if (id == 2 || !fpc) fpc = Ref<FirstPersonController>(GetComponent<FirstPersonController>());
}

// Zero counts as dead: 10 hp minus 10 runs the death handler, while 1 hp left returns early. The
// GM is sought again in case none was found before.
void Player::TakeDamage(int dmg) {
  hp -= dmg;
  if (hp > 0) return;
  if (!gm) gm = FindWithTag("GM");
  if (!gm) return;
  switch (id) {
    case 0:
      if (auto* d = gm->GetComponent<Death_Event>()) d->Death_Events();
      break;
    case 1:
      if (auto* d = gm->GetComponent<Death_Event_SH>()) d->Death_Events();
      break;
    case 2:
      if (auto* d = gm->GetComponent<Death_Event_Lab>()) d->Death_Events();
      break;
    default:
      break;
  }
}

// Standing up writes fixed speeds of 5, not the ones held before crouching.
void Player::Crouch() {
  if (!atc_Crouch || id != 2 || !fpc) return;
  if (crouch) {
    gameObject().SetLocalScale({1, 1, 1});
    fpc->m_WalkSpeed = 5;
    fpc->m_RunSpeed = 5;
    crouch = false;
  } else {
    gameObject().SetLocalScale({0.4f, 0.4f, 0.4f});
    fpc->m_WalkSpeed = 1;
    fpc->m_RunSpeed = 2;
    crouch = true;
  }
}

void Player::Setrun() {
  if (!fpc || !fpc->runAtc) return;
  if (runing) {
    runing = false;
    fpc->Walking();
  } else {
    runing = true;
    fpc->Runing();
  }
}

void Player::PlaySound(int i) {
  PlaySoundOnGM(i);
}

void Player::SetCamera() {
  if (id != 2) return;
  auto* inv = gm ? gm->GetComponent<Inventory>() : nullptr;
  if (!inv || !at(inv->items, kCameraSlot, "items")) return;
  if (!camera) return;
  // Toggles first; the branches below then read the new state.
  camera->SetActive(!camera->activeSelf());
  if (camcanvas) camcanvas->SetActive(!(datecam && datecam->activeInHierarchy()));
  if (camera->activeSelf()) {
    ShowControl(gm.get(), kRecordControl, true);
    PlaySoundOnGM(kCameraSound);
  } else {
    PlaySoundOnGM(kCameraSound);
    if (auto* vc = camara ? camara->GetComponent<VideoCamera>() : nullptr)
      if (vc->rec_ui) vc->rec_ui->SetActive(false);
    ShowControl(gm.get(), kRecordControl, false);
  }
}

void Player::CloseCameraDoor() {
  auto* lab = FindWithTag<Scene_Events_Lab>("SME");
  if (!lab) return;
  ObjectRef view = menu::Entry(lab->objects, kCameraDoorView);
  if (auto* door = view ? view->GetComponent<CamDoorEvent>() : nullptr) door->Close();
}

// Index 1 is the second emitter, so with fewer than two there is no noise.
void Player::PlayNoiseSound() {
  if (au.size() > 1 && au[1]) au[1]->Play();
}

void Player::StopNoiseSound() {
  if (au.size() > 1 && au[1]) au[1]->Stop();
}

}  // namespace zarn
