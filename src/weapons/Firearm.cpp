#include "weapons/Firearm.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

void Firearm::CheckAmmoInventory() {
  NotBuilt(*this, "CheckAmmoInventory");
}
void Firearm::UpdateMagUI(int) {
  NotBuilt(*this, "UpdateMagUI");
}
void Firearm::UpdateMagSizeUI(int) {
  NotBuilt(*this, "UpdateMagSizeUI");
}
void Firearm::DamageToEnemy() {
  NotBuilt(*this, "DamageToEnemy");
}
void Firearm::LoadMag() {
  NotBuilt(*this, "LoadMag");
}
void Firearm::LoadSingle() {
  NotBuilt(*this, "LoadSingle");
}
void Firearm::RemoveAmmo() {
  NotBuilt(*this, "RemoveAmmo");
}
void Firearm::NoAmmo(bool) {
  NotBuilt(*this, "NoAmmo");
}
void Firearm::r_Single() {
  NotBuilt(*this, "r_Single");
}
void Firearm::rFinish() {
  NotBuilt(*this, "rFinish");
}
void Firearm::Eject() {
  NotBuilt(*this, "Eject");
}

}  // namespace zarn
