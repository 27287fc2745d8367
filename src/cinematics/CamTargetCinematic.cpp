#include "cinematics/CamTargetCinematic.h"

#include "audio/Music.h"
#include "cinematics/Female_Cinematic.h"
#include "hud/UI.h"
#include "platform/input/Input.h"
#include "player/Objects.h"
#include "state/Fade.h"
#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(CamTargetCinematic);

namespace {
// Entries of `objects`.
constexpr int kVideo = 0;
constexpr int kWoman = 1;
constexpr int kDoor = 2;
constexpr int kShip = 3;

// The video runs from the start to the fade out at 60 s; it can be skipped
// from the moment the screen clears over it.
constexpr float kVideoEnd = 60;
constexpr float kSkipOffered = 1;
constexpr float kSkipHintShown = 15;
constexpr int kSkipButton = 3;  // Y on a game controller
}  // namespace

void CamTargetCinematic::OnStart() {
  gm = FindWithTag("GM");
  camPlayer = FindWithTag("MainCamera");
  if (camPlayer) camPlayer->SetActive(false);
  skipUntil_ = Time::time() + kVideoEnd;
  // The full timeline, in seconds from now.
  StartRoutine(Fade1(1, false, 1));         // 1: the video shows
  StartRoutine(Fade1(kVideoEnd, true, 1));  // 60: black
  StartRoutine(FinalFades(0));              // 64: clear; 103: black
  StartRoutine(SetBlock(66, false));        // 66: the camera turns
  StartRoutine(DestroyVidePlayer(62));      // 62: the tour; 77, 90: targets; 89: door
  StartRoutine(EndCinematicShip(106));      // 106: the director; 108: the ship goes
  StartRoutine(ATCCut(kSkipOffered));
}

void CamTargetCinematic::OnUpdate() {
  if (cut && !atcCut &&
      (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter) ||
       Input::GetJoystickButtonDown(kSkipButton)))
    CutScene();
  if (block || current < 0 || static_cast<std::size_t>(current) >= targets.size()) return;
  const ObjectRef& target = targets[static_cast<std::size_t>(current)];
  if (!target) return;
  SceneObject& cam = gameObject();
  const Vec3 to = target->position() - cam.position();
  if (glm::length(to) < 1e-5f) return;
  // Turns in place toward the target, easing in as it gets there.
  cam.SetRotation(Slerp(cam.rotation(), LookRotation(to), Time::deltaTime() * speed));
}

void CamTargetCinematic::PlayMusic(float val, float sec, int i) {
  if (auto* music = gm ? gm->GetComponent<Music>() : nullptr) music->PlayMusic(val, sec, i);
}

void CamTargetCinematic::CutScene() {
  if (!cut || atcCut || Time::time() > skipUntil_) return;
  atcCut = true;
  cut = false;
  ++timeline_;
  if (auto* ui = gm ? gm->GetComponent<UI>() : nullptr) ui->AtcButtonsMessage(false);
  // The short timeline, in seconds from the skip.
  StartRoutine(Fade(1, true, 1));      // 1: black over the video
  StartRoutine(DestroyVidePlayer(3));  // 3: the tour; 18, 31: targets; 30: door
  StartRoutine(Fade(4, false, 1));     // 4: clear
  StartRoutine(SetBlock(5, false));    // 5: the camera turns
  StartRoutine(Fade(42, true, 1));     // 42: black
  StartRoutine(EndCinematicShip(44));  // 44: the director; 46: the ship goes
}

void CamTargetCinematic::FadeNow(bool val, float time) {
  if (auto* fade = gm ? gm->GetComponent<zarn::Fade>() : nullptr) fade->CustomeFade(val, time);
}

Routine CamTargetCinematic::Fade1(float sec, bool val, float time) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t) || atcCut) co_return;
  FadeNow(val, time);
}

Routine CamTargetCinematic::Fade(float sec, bool val, float time) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t)) co_return;
  FadeNow(val, time);
}

Routine CamTargetCinematic::FinalFades(float sec) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t) || atcCut) co_return;
  StartRoutine(Fade(64, false, 1));
  StartRoutine(Fade(103, true, 1));
}

Routine CamTargetCinematic::SetBlock(float sec, bool val) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t)) co_return;
  block = val;
}

Routine CamTargetCinematic::SetTarget(float sec, int tg) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t)) co_return;
  current = tg;
}

Routine CamTargetCinematic::DestroyVidePlayer(float sec) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t)) co_return;
  cut = false;  // nothing left to skip
  Destroy(at(objects, kVideo, "objects"));
  if (ObjectRef woman = at(objects, kWoman, "objects"))
    if (auto* f = woman->GetComponent<Female_Cinematic>()) f->SetWalk();
  PlayMusic(0.3f, 4, 9);
  StartRoutine(SetTarget(15, 1));
  StartRoutine(SetTarget(28, 2));
  StartRoutine(OpenDoor(27));
}

Routine CamTargetCinematic::OpenDoor(float sec) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t)) co_return;
  if (ObjectRef door = at(objects, kDoor, "objects"))
    if (auto* o = door->GetComponent<Objects>()) o->Object_Event();
}

Routine CamTargetCinematic::EndCinematicShip(float sec) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t)) co_return;
  // The ship's removal is on its timer before the director runs, so that a
  // fault in the hand-back cannot leave the ship on screen. The director
  // gives the player and the player's camera back.
  StartRoutine(DestroyShip(2));
  if (auto* director = FindWithTag<Scene_Events>("SME")) director->EventsAfterAbduction00();
}

Routine CamTargetCinematic::DestroyShip(float sec) {
  const int t = timeline_;
  co_await Wait(sec);
  if (Stale(t)) co_return;
  Destroy(at(objects, kShip, "objects"));
}

Routine CamTargetCinematic::ATCCut(float sec) {
  co_await Wait(sec);
  if (atcCut || Time::time() > skipUntil_) co_return;
  cut = true;
  if (auto* ui = gm ? gm->GetComponent<UI>() : nullptr) ui->AtcButtonsMessage(true);
  StartRoutine(HideSkipHint(kSkipHintShown));
}

Routine CamTargetCinematic::HideSkipHint(float sec) {
  co_await Wait(sec);
  if (auto* ui = gm ? gm->GetComponent<UI>() : nullptr) ui->AtcButtonsMessage(false);
}

Routine CamTargetCinematic::SetATCCut(float sec, bool val) {
  co_await Wait(sec);
  atcCut = val;
}

}  // namespace zarn
