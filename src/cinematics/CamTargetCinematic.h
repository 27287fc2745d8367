#pragma once
// The cinematic inside the space ship after the first abduction, on the
// cinematic camera: the player's camera off, a video behind fades, then the
// camera turns from one look target to the next while a woman walks and a
// door opens; at the end the island director takes over and the ship goes.
// A fixed timeline of timers started when it starts; a shortened timeline
// skips the video.
//
// Skipping: from 1 s, while the video still runs (until 60 s), the HUD
// shows the skip hint for 15 s and Enter or the Y button skip the video
// once (CutScene). Steps of the full timeline still waiting when the video
// is skipped do nothing; the short timeline takes over from there.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class CamTargetCinematic : public Component {
 public:
  std::vector<ObjectRef> targets;  // look targets 0, 1, 2 (set in the scene)
  float speed = 0;                 // turning rate factor (set in the scene)
  // 0 the video player; 1 the walking woman (Female_Cinematic); 2 the door
  // (its Objects event opens it); 3 the ship, removed at the end (set in the scene)
  std::vector<ObjectRef> objects;
  // set by the code
  int current = 0;      // index of the current look target
  ObjectRef gm;         // the object tagged "GM"
  bool block = true;    // the camera does not turn (cleared at 66 s)
  ObjectRef camPlayer;  // the player's camera (tag "MainCamera"), switched off at start
  bool cut = false;     // skipping is offered (ATCCut ran): CutScene acts
  bool atcCut = false;  // the video was skipped: later Fade1 and FinalFades steps do nothing

  // Song i at volume val after sec, through the Music on "GM".
  void PlayMusic(float val, float sec, int i);
  // The shortened timeline; acts only after ATCCut.
  void CutScene();

  Routine Fade1(float sec, bool val, float time);
  Routine Fade(float sec, bool val, float time);
  Routine FinalFades(float sec);
  Routine SetBlock(float sec, bool val);
  Routine SetTarget(float sec, int tg);
  Routine DestroyVidePlayer(float sec);
  Routine OpenDoor(float sec);
  Routine EndCinematicShip(float sec);
  Routine DestroyShip(float sec);
  // Skipping on and the HUD's buttons message shown, hidden again 15 s later.
  Routine ATCCut(float sec);
  Routine SetATCCut(float sec, bool val);

  void OnStart() override;
  void OnUpdate() override;

  static void describe(Describe<CamTargetCinematic>& d) {
    d.field("targets", &CamTargetCinematic::targets)
        .field("speed", &CamTargetCinematic::speed)
        .field("objects", &CamTargetCinematic::objects)
        .field("current", &CamTargetCinematic::current)
        .field("gm", &CamTargetCinematic::gm)
        .field("block", &CamTargetCinematic::block)
        .field("camPlayer", &CamTargetCinematic::camPlayer)
        .field("cut", &CamTargetCinematic::cut)
        .field("atcCut", &CamTargetCinematic::atcCut)
        .op("PlayMusic", &CamTargetCinematic::PlayMusic)
        .op("CutScene", &CamTargetCinematic::CutScene)
        .op("Fade1", &CamTargetCinematic::Fade1)
        .op("Fade", &CamTargetCinematic::Fade)
        .op("FinalFades", &CamTargetCinematic::FinalFades)
        .op("SetBlock", &CamTargetCinematic::SetBlock)
        .op("SetTarget", &CamTargetCinematic::SetTarget)
        .op("DestroyVidePlayer", &CamTargetCinematic::DestroyVidePlayer)
        .op("OpenDoor", &CamTargetCinematic::OpenDoor)
        .op("EndCinematicShip", &CamTargetCinematic::EndCinematicShip)
        .op("DestroyShip", &CamTargetCinematic::DestroyShip)
        .op("ATCCut", &CamTargetCinematic::ATCCut)
        .op("SetATCCut", &CamTargetCinematic::SetATCCut);
  }

 private:
  // A step of the timeline it was started on: once the video has been
  // skipped, steps started before the skip find the timeline moved on and
  // do nothing.
  [[nodiscard]] bool Stale(int timeline) const { return timeline != timeline_; }
  void FadeNow(bool val, float time);
  Routine HideSkipHint(float sec);

  int timeline_ = 0;      // 0 the full timeline, 1 once the video was skipped
  double skipUntil_ = 0;  // game time after which the video can no longer be skipped
};

}  // namespace zarn
