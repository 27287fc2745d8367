#pragma once
// What both hand-held guns share (WeaponScript, PlasmaGun): one pool of
// cartridges in the inventory, a magazine, a rate of fire, aiming, and a
// reload driven by the weapon's animator, whose clips call back into the
// gun to move cartridges. Not placed in scenes by itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Layers.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"

namespace zarn {

// Magazine: the whole magazine refilled at the end of the reload clip.
// Single: one cartridge per clip callback, as with shells.
enum class ReloadType { Magazine = 0, Single = 1 };
// Declared with the gun; nothing reads it.
enum class WeaponName { Handgun = 0, Shotgun = 1, Machinegun = 2 };

class Inventory;

class Firearm : public Component {
 public:
  int magSize = 6;                                // magazine capacity
  int mag = 0;                                    // rounds in the magazine (set in the scene)
  int dmg = 40;                                   // damage per hit
  float rof = 0.1f;                               // seconds between shots
  bool automatic = false;                         // hold to fire, or one shot per press
  ReloadType loadType = ReloadType::Magazine;     // set in the scene
  float acceleration = 1.3f;                      // how fast curSpeed follows the input
  std::uint32_t hitLayer = Layers::kDefaultMask;  // layers the shot ray tests
  ObjectRef camera;                               // origin and direction of the shot (the view)
  AssetRef<AudioClip> au_shot;                    // shot (set in the scene)
  AssetRef<AudioClip> rSingle;                    // one cartridge inserted (set in the scene)
  AssetRef<AudioClip> au_rFinish;                 // reload finished (set in the scene)
  WeaponName weaponName = WeaponName::Handgun;    // not read
  // set by the code
  int ammoInventory = 0;                // copy of the cartridges carried, from CheckAmmoInventory
  ObjectRef inventory;                  // the object carrying the Inventory ("GM")
  float shotTimer = 0;                  // seconds until the next shot is allowed
  bool aiming = false;                  // animator input: aiming down the sights
  bool reloading = false;               // animator input: a reload is under way
  float curSpeed = 0;                   // smoothed movement value for the animator
  std::string targetTag;                // tag of the last hit
  ObjectRef target;                     // object of the last hit
  Ref<Animator> a;                      // the animator in the weapon's children
  Ref<AudioSource> au;                  // its sound emitter
  Ref<CharacterController> co;          // the mover of its parents
  std::vector<Ref<ParticleSystem>> ps;  // muzzle effects in its children

  void OnStart() override;
  // Timer, aiming, firing, reload requests and the animator's inputs.
  void OnUpdate() override;

  // Refreshes ammoInventory from Inventory.ammoShotgun and shows it.
  void CheckAmmoInventory();
  void UpdateMagUI(int mag);
  void UpdateMagSizeUI(int magSize);
  virtual void Shoot() = 0;
  // Damage to what the last shot hit, by its tag.
  void DamageToEnemy();

  // Key-frame callbacks of the reload and shot clips.
  void LoadMag();
  void LoadSingle();
  void RemoveAmmo();
  void NoAmmo(bool s);
  void r_Single();
  void rFinish();
  void Eject();

  static void describe(Describe<Firearm>& d) {
    d.field("magSize", &Firearm::magSize)
        .field("mag", &Firearm::mag)
        .field("dmg", &Firearm::dmg)
        .field("rof", &Firearm::rof)
        .field("automatic", &Firearm::automatic)
        .field("loadType", &Firearm::loadType)
        .field("acceleration", &Firearm::acceleration)
        .field("hitLayer", &Firearm::hitLayer)
        .field("camera", &Firearm::camera)
        .field("au_shot", &Firearm::au_shot)
        .field("rSingle", &Firearm::rSingle)
        .field("au_rFinish", &Firearm::au_rFinish)
        .field("weaponName", &Firearm::weaponName)
        .field("ammoInventory", &Firearm::ammoInventory)
        .field("inventory", &Firearm::inventory)
        .field("shotTimer", &Firearm::shotTimer)
        .field("aiming", &Firearm::aiming)
        .field("reloading", &Firearm::reloading)
        .field("curSpeed", &Firearm::curSpeed)
        .field("targetTag", &Firearm::targetTag)
        .field("target", &Firearm::target)
        .field("a", &Firearm::a)
        .field("au", &Firearm::au)
        .field("co", &Firearm::co)
        .field("ps", &Firearm::ps)
        .op("CheckAmmoInventory", &Firearm::CheckAmmoInventory)
        .op("UpdateMagUI", &Firearm::UpdateMagUI)
        .op("UpdateMagSizeUI", &Firearm::UpdateMagSizeUI)
        .op("Shoot", &Firearm::Shoot)
        .op("DamageToEnemy", &Firearm::DamageToEnemy)
        .op("LoadMag", &Firearm::LoadMag)
        .op("LoadSingle", &Firearm::LoadSingle)
        .op("RemoveAmmo", &Firearm::RemoveAmmo)
        .op("NoAmmo", &Firearm::NoAmmo)
        .op("r_Single", &Firearm::r_Single)
        .op("rFinish", &Firearm::rFinish)
        .op("Eject", &Firearm::Eject);
  }

 protected:
  // What the two guns do differently every frame.
  // Whether this frame's input fires (the timer already allows a shot).
  [[nodiscard]] virtual bool FireInput() const = 0;
  // shotTimer after a shot.
  [[nodiscard]] virtual float DelayAfterShot() const = 0;
  // Whether a reload request raises "reloading" for a shell-by-shell gun.
  [[nodiscard]] virtual bool ReloadsShellByShell() const = 0;

  // The fire button as `automatic` reads it: held, or gone down this frame.
  [[nodiscard]] bool FireButton() const;
  [[nodiscard]] Inventory* Cartridges() const;
  // Steps 3 to 6 of a shot, after what hits: the shot state, one round
  // fewer, the sound and the muzzle effects.
  void FinishShot();

 private:
  void ReloadInput();
  void WriteAnimator();
  // One cartridge from the inventory into the magazine.
  void MoveCartridge(Inventory& inv);
};

}  // namespace zarn
