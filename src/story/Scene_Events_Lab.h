#pragma once
// The laboratory's scene director, on the object tagged "SME" of "Lab". It
// counts the symbols the video camera records, holds the chapter's event
// and section flags and story objects by index, starts the chapter, and
// carries the player to the underground base, back, and on to the second
// island with fades, scene loads, teleports and an advert. Doors, triggers,
// objects, the camera ray and the death handler read and write its fields.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Scene_Events_Lab : public Component {
 public:
  // Story object 32 bars the way on to the house: it goes up after the
  // sixth symbol and on the return from the underground base, and comes
  // down at the wheel that adds "House".
  static constexpr int kHouseBarrier = 32;

  int signsRecorded = 0;                                    // symbols recorded so far
  std::vector<bool> events = std::vector<bool>(11, false);  // laboratory event flags
  std::vector<ObjectRef> objects;  // the laboratory's story objects, by index; set in the scene
  bool firstSection = false;       // six symbols recorded and the laboratory doors open
  bool secondSection = false;      // the eighth symbol is recorded
  bool thirdSection = false;       // the tenth symbol is recorded
  // set by the code
  ObjectRef player;  // the object tagged "Player", found when the scene starts
  ObjectRef gm;      // the object tagged "GM"
  ObjectRef sm;      // the object tagged "SME": this director's own

  void OnStart() override;

  // The recording ray's calls on each symbol; virtual so that its tests
  // can watch them pass through.
  virtual void PlaySound(int i);
  // Sends the first alien, if any, to check the place of the symbol.
  virtual void EventAfterSymbolRecorded(ObjectRef point);
  virtual void KillAliens(float sec);
  virtual void PlayRadio();
  void EventsAfterSymbol8();
  void OpenDoorsElevtaor();
  void CloseDoorsElevtaor();
  void OpenDoors();
  void CloseDoorsLab();
  void TeleportToUndeground();
  void TeleportToLab();
  void TeleportPlayerToIsland2();
  void ShowCredits();
  // The touch controls 0 and 2 to 7 at once; 1 and 8 stay as they are.
  void RestoreUI(bool val);

  // One-step routines: each waits its delay once and acts once.
  Routine StartScene(float sec);
  Routine StartPlayer(float sec);
  Routine Fade(float sec, bool val, float time);
  Routine ATCControls(float sec, bool val);
  Routine DelayRadio(float sec);
  Routine DelayAmbientSound(float sec);
  Routine DelayEventsAfterSymbol8(float sec);
  Routine DelayEventsDelirio(float sec);
  Routine DelayEventsSymbol8(float sec);
  Routine DestroyAliens(float sec);
  Routine LoadUndergroundScene(float sec);
  Routine DownLoadUndergroundScene(float sec);
  Routine TeleportPlayerTolab(float sec);
  Routine TeleportPlayerTolabEvents(float sec);
  Routine LoadIsland2(float sec);
  Routine DownLoadLabScene(float sec);
  Routine DisplayCredit(float sec, int val);
  Routine DisableCredit(float sec, int val);
  Routine RestartGame(float sec);

  // Destroys the barrier on the way to the house, if the scene has one.
  void RemoveHouseBarrier();

  static void describe(Describe<Scene_Events_Lab>& d) {
    d.field("signsRecorded", &Scene_Events_Lab::signsRecorded)
        .field("events", &Scene_Events_Lab::events)
        .field("objects", &Scene_Events_Lab::objects)
        .field("firstSection", &Scene_Events_Lab::firstSection)
        .field("secondSection", &Scene_Events_Lab::secondSection)
        .field("thirdSection", &Scene_Events_Lab::thirdSection)
        .field("player", &Scene_Events_Lab::player)
        .field("gm", &Scene_Events_Lab::gm)
        .field("sm", &Scene_Events_Lab::sm)
        .op("PlaySound", &Scene_Events_Lab::PlaySound)
        .op("EventAfterSymbolRecorded", &Scene_Events_Lab::EventAfterSymbolRecorded)
        .op("KillAliens", &Scene_Events_Lab::KillAliens)
        .op("PlayRadio", &Scene_Events_Lab::PlayRadio)
        .op("EventsAfterSymbol8", &Scene_Events_Lab::EventsAfterSymbol8)
        .op("OpenDoorsElevtaor", &Scene_Events_Lab::OpenDoorsElevtaor)
        .op("CloseDoorsElevtaor", &Scene_Events_Lab::CloseDoorsElevtaor)
        .op("OpenDoors", &Scene_Events_Lab::OpenDoors)
        .op("CloseDoorsLab", &Scene_Events_Lab::CloseDoorsLab)
        .op("TeleportToUndeground", &Scene_Events_Lab::TeleportToUndeground)
        .op("TeleportToLab", &Scene_Events_Lab::TeleportToLab)
        .op("TeleportPlayerToIsland2", &Scene_Events_Lab::TeleportPlayerToIsland2)
        .op("ShowCredits", &Scene_Events_Lab::ShowCredits)
        .op("RestoreUI", &Scene_Events_Lab::RestoreUI)
        .op("StartScene", &Scene_Events_Lab::StartScene)
        .op("StartPlayer", &Scene_Events_Lab::StartPlayer)
        .op("Fade", &Scene_Events_Lab::Fade)
        .op("ATCControls", &Scene_Events_Lab::ATCControls)
        .op("DelayRadio", &Scene_Events_Lab::DelayRadio)
        .op("DelayAmbientSound", &Scene_Events_Lab::DelayAmbientSound)
        .op("DelayEventsAfterSymbol8", &Scene_Events_Lab::DelayEventsAfterSymbol8)
        .op("DelayEventsDelirio", &Scene_Events_Lab::DelayEventsDelirio)
        .op("DelayEventsSymbol8", &Scene_Events_Lab::DelayEventsSymbol8)
        .op("DestroyAliens", &Scene_Events_Lab::DestroyAliens)
        .op("LoadUndergroundScene", &Scene_Events_Lab::LoadUndergroundScene)
        .op("DownLoadUndergroundScene", &Scene_Events_Lab::DownLoadUndergroundScene)
        .op("TeleportPlayerTolab", &Scene_Events_Lab::TeleportPlayerTolab)
        .op("TeleportPlayerTolabEvents", &Scene_Events_Lab::TeleportPlayerTolabEvents)
        .op("LoadIsland2", &Scene_Events_Lab::LoadIsland2)
        .op("DownLoadLabScene", &Scene_Events_Lab::DownLoadLabScene)
        .op("DisplayCredit", &Scene_Events_Lab::DisplayCredit)
        .op("DisableCredit", &Scene_Events_Lab::DisableCredit)
        .op("RestartGame", &Scene_Events_Lab::RestartGame)
        .op("RemoveHouseBarrier", &Scene_Events_Lab::RemoveHouseBarrier);
  }
};

}  // namespace zarn
