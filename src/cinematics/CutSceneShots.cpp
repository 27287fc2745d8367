#include "cinematics/CutSceneShots.h"

#include "audio/Music.h"
#include "hud/Subtitles.h"
#include "menus/Menu_Game.h"
#include "state/FadeRoutine.h"
#include "state/PlayerManager.h"
#include "story/Scene_Events.h"

namespace zarn {

namespace {
// The shots' fades are quick: half a second in and out.
constexpr float kShotFade = 0.5f;
// The first shot clears the screen one second after it comes on, so that
// the camera has settled behind the black.
constexpr float kFirstShotFadeIn = 1;
// The song under every cut scene.
constexpr float kSongVolume = 0.5f;
constexpr float kSongDelay = 1;
constexpr int kSong = 3;
}  // namespace

void CutSceneShots::OnStart() {
  StartRoutine(StartCinematic(1));
  gm = FindWithTag("GM");
  if (Music* music = GameMusic()) {
    if (shots().stopMusicAtStart) music->StopMusic(0);
    music->PlayMusic(kSongVolume, kSongDelay, kSong);
  }
  if (PlayerManager::instance) player = PlayerManager::instance->player;
}

Music* CutSceneShots::GameMusic() const {
  return gm ? gm->GetComponent<Music>() : nullptr;
}

void CutSceneShots::ShowSubtitles(int i, float sec, float time) {
  if (auto* subtitles = gm ? gm->GetComponent<Subtitles>() : nullptr)
    subtitles->SetSubtitle(i, sec, time);
}

Routine CutSceneShots::StartCinematic(int seg) {
  co_await Wait(static_cast<float>(seg));
  SetCameras(0);
}

Routine CutSceneShots::DelaySwitch(int seg, int id) {
  co_await Wait(static_cast<float>(seg));
  SetCameras(id);
}

Routine CutSceneShots::Fade(float sec, bool val, float time) {
  return FadeAfter(sec, val, time);
}

void CutSceneShots::RunShot(int id) {
  // The new shot's camera on and the previous one off in the same step, so
  // that no frame shows both or neither.
  at(cameras, id, "cameras")->SetActive(true);
  if (id > 0) at(cameras, id - 1, "cameras")->SetActive(false);
  if (id == 0) StartRoutine(Fade(kFirstShotFadeIn, false, kShotFade));
  const ShotList& list = shots();
  if (static_cast<std::size_t>(id) < list.next.size()) {
    StartRoutine(DelaySwitch(list.next[static_cast<std::size_t>(id)], id + 1));
    return;
  }
  StartRoutine(Fade(list.fadeOut, true, kShotFade));
  if (Music* music = GameMusic()) music->StopMusic(list.end);
  StartRoutine(EndCinematic(list.end));
}

Scene_Events* CutSceneShots::FindDirector() {
  sm = FindWithTag("SME");
  return sm ? sm->GetComponent<Scene_Events>() : nullptr;
}

void CutSceneShots::AllowPauseMenu() {
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = true;
}

ObjectRef CutSceneShots::Root() const {
  SceneObject* o = &gameObject();
  while (o->parentObject()) o = o->parentObject();
  return ObjectRef(o);
}

}  // namespace zarn
