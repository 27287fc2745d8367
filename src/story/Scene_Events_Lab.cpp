#include "story/Scene_Events_Lab.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Scene_Events_Lab);

void Scene_Events_Lab::RemoveHouseBarrier() {
  if (kHouseBarrier >= static_cast<int>(objects.size())) return;
  if (ObjectRef barrier = objects[kHouseBarrier]) Destroy(barrier);
}

void Scene_Events_Lab::PlaySound(int) {
  NotBuilt(*this, "PlaySound");
}

void Scene_Events_Lab::EventAfterSymbolRecorded(ObjectRef) {
  NotBuilt(*this, "EventAfterSymbolRecorded");
}

void Scene_Events_Lab::KillAliens(float) {
  NotBuilt(*this, "KillAliens");
}

void Scene_Events_Lab::PlayRadio() {
  NotBuilt(*this, "PlayRadio");
}

void Scene_Events_Lab::EventsAfterSymbol8() {
  NotBuilt(*this, "EventsAfterSymbol8");
}

void Scene_Events_Lab::OpenDoorsElevtaor() {
  NotBuilt(*this, "OpenDoorsElevtaor");
}

void Scene_Events_Lab::CloseDoorsElevtaor() {
  NotBuilt(*this, "CloseDoorsElevtaor");
}

void Scene_Events_Lab::OpenDoors() {
  NotBuilt(*this, "OpenDoors");
}

void Scene_Events_Lab::CloseDoorsLab() {
  NotBuilt(*this, "CloseDoorsLab");
}

void Scene_Events_Lab::TeleportToUndeground() {
  NotBuilt(*this, "TeleportToUndeground");
}

void Scene_Events_Lab::TeleportToLab() {
  NotBuilt(*this, "TeleportToLab");
}

void Scene_Events_Lab::TeleportPlayerToIsland2() {
  NotBuilt(*this, "TeleportPlayerToIsland2");
}

void Scene_Events_Lab::ShowCredits() {
  NotBuilt(*this, "ShowCredits");
}

void Scene_Events_Lab::RestoreUI(bool) {
  NotBuilt(*this, "RestoreUI");
}

Routine Scene_Events_Lab::StartScene(float) {
  NotBuilt(*this, "StartScene");
  co_return;
}

Routine Scene_Events_Lab::StartPlayer(float) {
  NotBuilt(*this, "StartPlayer");
  co_return;
}

Routine Scene_Events_Lab::Fade(float, bool, float) {
  NotBuilt(*this, "Fade");
  co_return;
}

Routine Scene_Events_Lab::ATCControls(float, bool) {
  NotBuilt(*this, "ATCControls");
  co_return;
}

Routine Scene_Events_Lab::DelayRadio(float) {
  NotBuilt(*this, "DelayRadio");
  co_return;
}

Routine Scene_Events_Lab::DelayAmbientSound(float) {
  NotBuilt(*this, "DelayAmbientSound");
  co_return;
}

Routine Scene_Events_Lab::DelayEventsAfterSymbol8(float) {
  NotBuilt(*this, "DelayEventsAfterSymbol8");
  co_return;
}

Routine Scene_Events_Lab::DelayEventsDelirio(float) {
  NotBuilt(*this, "DelayEventsDelirio");
  co_return;
}

Routine Scene_Events_Lab::DelayEventsSymbol8(float) {
  NotBuilt(*this, "DelayEventsSymbol8");
  co_return;
}

Routine Scene_Events_Lab::DestroyAliens(float) {
  NotBuilt(*this, "DestroyAliens");
  co_return;
}

Routine Scene_Events_Lab::LoadUndergroundScene(float) {
  NotBuilt(*this, "LoadUndergroundScene");
  co_return;
}

Routine Scene_Events_Lab::DownLoadUndergroundScene(float) {
  NotBuilt(*this, "DownLoadUndergroundScene");
  co_return;
}

Routine Scene_Events_Lab::TeleportPlayerTolab(float) {
  NotBuilt(*this, "TeleportPlayerTolab");
  co_return;
}

Routine Scene_Events_Lab::TeleportPlayerTolabEvents(float) {
  NotBuilt(*this, "TeleportPlayerTolabEvents");
  co_return;
}

Routine Scene_Events_Lab::LoadIsland2(float) {
  NotBuilt(*this, "LoadIsland2");
  co_return;
}

Routine Scene_Events_Lab::DownLoadLabScene(float) {
  NotBuilt(*this, "DownLoadLabScene");
  co_return;
}

Routine Scene_Events_Lab::DisplayCredit(float, int) {
  NotBuilt(*this, "DisplayCredit");
  co_return;
}

Routine Scene_Events_Lab::DisableCredit(float, int) {
  NotBuilt(*this, "DisableCredit");
  co_return;
}

Routine Scene_Events_Lab::RestartGame(float) {
  NotBuilt(*this, "RestartGame");
  co_return;
}

}  // namespace zarn
