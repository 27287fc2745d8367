#include "hud/Subtitles.h"

#include "audio/SoundEffects.h"
#include "hud/SubtitleTexts.h"
#include "player/LookAt.h"
#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(Subtitles);

namespace {
// What an id does when it appears, by language: the next line of its speech
// (an ordinary request, so it reads the language again), a sound, and the
// release of the camera's look target.
struct Extra {
  int id;
  int lang;
  int next;  // -1: no follow-up
  float nextSec;
  float nextTime;
  int sound;            // -1: none
  float releaseLookIn;  // < 0: no release
};

constexpr Extra kExtras[] = {
    {29, 0, 30, 4.3f, 5.5f, 32, -1}, {29, 1, 30, 4.3f, 6, -1, -1}, {30, 0, 31, 6, 6, -1, -1},
    {30, 1, 31, 6.5f, 6, -1, -1},    {31, 0, 32, 7, 7, -1, -1},    {31, 1, 32, 6.5f, 6, -1, -1},
    {32, 0, 33, 8, 7, -1, -1},       {32, 1, 33, 12, 9, -1, -1},   {33, 1, -1, 0, 0, -1, 5},
    {56, 0, 64, 7, 15, -1, -1},      {56, 1, 64, 7, 15, -1, -1},   {57, 0, 6, 8, 5, -1, -1},
    {57, 1, 6, 8, 5, -1, -1},
};
}  // namespace

void Subtitles::SetSubtitle(int text, float sec, float time) {
  GameManager* game = FindGameManager(gm);
  if (!game) return;
  lang = game->lang;
  if (lang == 1)
    StartRoutine(ShowSubtitleEsp(text, sec, time));
  else if (lang == 0)
    StartRoutine(ShowSubtitleEng(text, sec, time));
}

Routine Subtitles::Show(int language, int text, float sec, float time) {
  co_await Wait(sec);
  if (text >= 0 && text < kSubtitleCount) {
    subtitle->SetText(std::string(SubtitleText(language, text)));
    RunExtras(language, text);
  }
  // Cleared in every case, even for an id outside the table.
  StartRoutine(RemoveSubtitle(time));
}

void Subtitles::RunExtras(int language, int text) {
  for (const Extra& e : kExtras) {
    if (e.id != text || e.lang != language) continue;
    if (e.next >= 0) SetSubtitle(e.next, e.nextSec, e.nextTime);
    if (e.sound >= 0) PlaySound(e.sound);
    if (e.releaseLookIn >= 0) StartRoutine(DisableLookTarget(e.releaseLookIn));
  }
}

Routine Subtitles::RemoveSubtitle(float sec) {
  co_await Wait(sec);
  subtitle->SetText("");
}

void Subtitles::PlaySound(int i) {
  auto* fx = gm ? gm->GetComponent<SoundEffects>() : FindWithTag<SoundEffects>("GM");
  if (fx) fx->PlaySound(i);
}

Routine Subtitles::DisableLookTarget(float sec) {
  co_await Wait(sec);
  if (auto* look = FindWithTag<LookAt>("MainCamera")) look->block = true;
}

}  // namespace zarn
