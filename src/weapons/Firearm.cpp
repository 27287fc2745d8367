/*
 * Runs the shared cycle of a gun: OnUpdate counts down the timer, reads aim and fire, handles
 * reload requests and then passes the state to the animator. A reload request only raises
 * reloading; the cartridges move later, when LoadMag or LoadSingle is called. Shoot and the firing
 * conditions come from the derived gun, and ammoInventory is a working copy refreshed by
 * CheckAmmoInventory.
 */
#include "weapons/Firearm.h"

#include "platform/input/Input.h"
#include "player/Inventory.h"
#include "weapons/EnemyDamage.h"
#include "weapons/UI_Weapons.h"

namespace zarn {

namespace {
constexpr int kMuzzleParticles = 10;
constexpr float kShootTransition = 0.02f;

UI_Weapons* AmmoTexts() {
  return FindWithTag<UI_Weapons>("GM");
}

// A trigger axis counts only at full pull.
bool Pulled(const char* axis) {
  return Input::GetAxisRaw(axis) == 1.0f;
}
}  // namespace

void Firearm::OnStart() {
  a = Ref<Animator>(gameObject().GetComponentInChildren<Animator>(true));
  au = Ref<AudioSource>(GetComponent<AudioSource>());
  UpdateMagSizeUI(magSize);
  UpdateMagUI(mag);
  CheckAmmoInventory();
  // Emptied first because ps is also a described field; entries already there would otherwise emit
  // twice.
  ps.clear();
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    ps.emplace_back(p);
}

void Firearm::OnUpdate() {
  if (shotTimer > 0) shotTimer -= Time::deltaTime();
  if (!co) co = Ref<CharacterController>(gameObject().GetComponentInParent<CharacterController>());
  const bool moving = Input::GetAxisRaw("Horizontal") != 0 || Input::GetAxisRaw("Vertical") != 0;
  aiming = Input::GetMouseButton(1) || Pulled("Left Trigger");
  if (shotTimer <= 0 && FireInput()) {
    Shoot();
    shotTimer = DelayAfterShot();
  }
  ReloadInput();
  // Covers a share of the remaining gap each frame: at 0.02 s and 1.3 that is 0.026 of it.
  curSpeed = Lerp(curSpeed, moving ? 1.0f : 0.0f, Time::deltaTime() * acceleration);
  WriteAnimator();
}

bool Firearm::FireButton() const {
  return automatic ? Input::GetMouseButton(0) : Input::GetMouseButtonDown(0);
}

void Firearm::ReloadInput() {
  const bool request = Input::GetKey(Key::R) || Input::GetButtonDown("X");
  // The interrupt test comes after the request, so R with a full magazine raises reloading and
  // drops it again before WriteAnimator sees it.
  if (loadType == ReloadType::Single) {
    if (request) {
      CheckAmmoInventory();
      if (ammoInventory > 0 && ReloadsShellByShell()) reloading = true;
    }
    // Shooting or aiming interrupts a shell-by-shell reload.
    if (mag >= magSize || ammoInventory <= 0 || Input::GetMouseButton(0) ||
        Input::GetMouseButton(1) || Pulled("Left Trigger") || Pulled("Right Trigger"))
      reloading = false;
    return;
  }
  if (!request) return;
  CheckAmmoInventory();
  if (ammoInventory > 0 && mag < magSize) reloading = true;
}

void Firearm::WriteAnimator() {
  if (!a) return;
  a->SetBool("aiming", aiming);
  a->SetFloat("curSpeed", curSpeed);
  a->SetBool("jumping", false);
  a->SetBool("reloading", reloading);
  a->SetBool("grounded", co ? co->isGrounded() : true);
}

Inventory* Firearm::Cartridges() const {
  return inventory ? inventory->GetComponent<Inventory>() : nullptr;
}

// When no Inventory is found, ammoInventory keeps its last value.
void Firearm::CheckAmmoInventory() {
  inventory = FindWithTag("GM");
  Inventory* inv = Cartridges();
  if (!inv) return;
  ammoInventory = inv->ammoShotgun;
  inv->ShowAmmoShotGun();
}

void Firearm::UpdateMagUI(int rounds) {
  if (auto* texts = AmmoTexts()) texts->UpdateAmmoWeapon(rounds);
}

void Firearm::UpdateMagSizeUI(int size) {
  if (auto* texts = AmmoTexts()) texts->UpdateMagSize(size);
}

// Takes a round without checking the magazine, so the caller must know that one is left.
void Firearm::FinishShot() {
  if (a) a->CrossFade(aiming ? "AimShoot" : "Shoot", kShootTransition, 0, 0);
  --mag;
  UpdateMagUI(mag);
  if (au_shot && au) au->PlayOneShot(au_shot);
  for (const Ref<ParticleSystem>& p : ps)
    if (p) p->Emit(kMuzzleParticles);
}

// The boss tags are not listed, so a boss takes nothing from this call.
void Firearm::DamageToEnemy() {
  DamageByTag(target.get(), dmg, {kAlienTag, kPropTag, kStalkerTag});
}

// Callers check for room and stock first. Lowering the copy along with the inventory is what lets
// LoadMag's loop end: 2 of 6 loaded and 3 carried ends at 5 and 0.
void Firearm::MoveCartridge(Inventory& inv) {
  inv.RemoveShotgunAmmo();
  ++mag;
  UpdateMagUI(mag);
  --ammoInventory;
}

void Firearm::LoadMag() {
  CheckAmmoInventory();
  Inventory* inv = Cartridges();
  if (inv && ammoInventory > 0 && mag < magSize) {
    while (mag < magSize && ammoInventory > 0) MoveCartridge(*inv);
    reloading = false;
  }
  NoAmmo(false);
}

void Firearm::LoadSingle() {
  CheckAmmoInventory();
  Inventory* inv = Cartridges();
  if (inv && ammoInventory > 0 && mag < magSize) MoveCartridge(*inv);
  // Reloading stays up between calls until the magazine is full or the cartridges run out.
  if (mag >= magSize || ammoInventory <= 0) reloading = false;
}

void Firearm::RemoveAmmo() {
  if (!inventory) inventory = FindWithTag("GM");
  Inventory* inv = Cartridges();
  // A clip that calls this with nothing carried must not leave a debt of
  // cartridges for the next box to pay off.
  if (inv && inv->ammoShotgun > 0) inv->RemoveShotgunAmmo();
}

void Firearm::NoAmmo(bool s) {
  if (a) a->SetLayerWeight(1, s ? 1.0f : 0.0f);
}

void Firearm::r_Single() {
  if (au && rSingle) au->PlayOneShot(rSingle);
}

void Firearm::rFinish() {
  if (au && au_rFinish) au->PlayOneShot(au_rFinish);
}

void Firearm::Eject() {}

}  // namespace zarn
