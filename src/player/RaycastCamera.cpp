/*
 * OnUpdate runs rc_time down while the ray hits a symbol. When it runs out, Record switches this
 * object off, destroys the symbol, raises the director's count and hands the new count to
 * StoryStep, which looks it up in kStory. The steps work on numbered entries of the director's
 * objects, through helpers that skip an empty entry or one without the needed component.
 */
#include "player/RaycastCamera.h"

#include <array>

#include "audio/Music.h"
#include "hud/Subtitles.h"
#include "hud/UI.h"
#include "menus/MenuTools.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "player/Symbol.h"
#include "story/Doors.h"

namespace zarn {

ZARN_REGISTER(RaycastCamera);

namespace {
constexpr int kRecordSound = 42;

Doors* DoorAt(const Scene_Events_Lab& sel, int i) {
  ObjectRef o = menu::Entry(sel.objects, i);
  return o ? o->GetComponent<Doors>() : nullptr;
}
// The member pointer lets one helper serve both opening and closing.
void Door(const Scene_Events_Lab& sel, int i, void (Doors::*op)()) {
  if (Doors* door = DoorAt(sel, i)) (door->*op)();
}
void DoorBlock(const Scene_Events_Lab& sel, int i, bool val) {
  if (Doors* door = DoorAt(sel, i)) door->block = val;
}
void Activate(const Scene_Events_Lab& sel, int i) {
  if (ObjectRef o = menu::Entry(sel.objects, i)) o->SetActive(true);
}
template <class T>
T* OnGM(const RaycastCamera& rc) {
  return rc.gm ? rc.gm->GetComponent<T>() : nullptr;
}

void SixthSymbol(RaycastCamera& rc, Scene_Events_Lab& sel) {
  sel.KillAliens(0);
  if (ObjectRef o = menu::Entry(sel.objects, 22))
    if (auto* au = o->GetComponent<AudioSource>()) au->Play();
  if (auto* music = OnGM<Music>(rc)) music->StopMusic(1);
  sel.PlayRadio();
  if (auto* subtitles = OnGM<Subtitles>(rc)) subtitles->SetSubtitle(60, 2, 6);
}

void SeventhSymbol(RaycastCamera&, Scene_Events_Lab& sel) {
  Door(sel, 5, &Doors::CloseDoorsQuicly);
  Door(sel, 7, &Doors::OpenDoorQuickly);
  DoorBlock(sel, 8, false);
  DoorBlock(sel, 20, false);
  DoorBlock(sel, 5, true);
  Activate(sel, 9);
}

void EighthSymbol(RaycastCamera& rc, Scene_Events_Lab& sel) {
  if (auto* music = OnGM<Music>(rc)) music->PlayMusic(0.2f, 0, 21);
  sel.secondSection = true;
  sel.EventsAfterSymbol8();
  Door(sel, 18, &Doors::OpenDoorQuickly);
  DoorBlock(sel, 18, false);
  Door(sel, 19, &Doors::OpenDoorQuickly);
  DoorBlock(sel, 19, false);
  Door(sel, 24, &Doors::CloseDoorsQuicly);
  DoorBlock(sel, 24, true);
}

void TenthSymbol(RaycastCamera& rc, Scene_Events_Lab& sel) {
  sel.OpenDoorsElevtaor();
  sel.thirdSection = true;
  DoorBlock(sel, 19, false);
  Door(sel, 19, &Doors::OpenDoorQuickly);
  Activate(sel, 21);
  if (auto* music = OnGM<Music>(rc)) music->StopMusic(0);
  sel.KillAliens(0);
  // Record has already passed this count to UISymbols by the time the symbol display is hidden.
  if (auto* ui = OnGM<UI>(rc); ui && ui->symbolUI) ui->symbolUI->SetActive(false);
  Activate(sel, 32);
}

struct StoryAt {
  int count;
  void (*run)(RaycastCamera&, Scene_Events_Lab&);
};
// Rows match the exact count: 9 has no step, and a count that is jumped over is not caught up
// later.
constexpr std::array<StoryAt, 4> kStory{{
    {6, SixthSymbol},
    {7, SeventhSymbol},
    {8, EighthSymbol},
    {10, TenthSymbol},
}};
}  // namespace

void RaycastCamera::OnStart() {
  gm = FindWithTag("GM");
  // A director already set is kept, while gm is looked up anew.
  if (!sel) sel = FindWithTag<Scene_Events_Lab>("SME");
}

void RaycastCamera::OnUpdate() {
  SceneObject& self = gameObject();
  RaycastHit hit;
  if (!Physics::Raycast(self.position(), self.forward(), &hit, distanceMax,
                        static_cast<std::uint32_t>(hitLayer)))
    return;
  if (!hit.gameObject) return;
  if (!hit.gameObject->CompareTag("R_Object")) {
    // Another object in the way costs all progress: after 1.5 s on a symbol and a glance at a
    // wall, the full rc_secs is needed again.
    rc_time = rc_secs;
    return;
  }
  // A timer at zero or below has already fired, so it must be refilled before anything can be
  // recorded again.
  if (rc_time <= 0) return;
  rc_time -= Time::deltaTime();
  if (rc_time <= 0) Record(*hit.gameObject);
}

void RaycastCamera::Record(SceneObject& symbol) {
  if (recui) recui->SetActive(false);
  gameObject().SetActive(false);
  ObjectRef point;
  // Read before Destroy, because the symbol takes its component with it.
  if (auto* s = symbol.GetComponent<Symbol>()) point = s->point;
  Destroy(ObjectRef(&symbol));
  // Without a director the count starts over at one each time and no story moves.
  Scene_Events_Lab* lab = sel.get();
  const int count = lab ? ++lab->signsRecorded : 1;
  if (auto* ui = gm ? gm->GetComponent<UI>() : nullptr) ui->UISymbols(count);
  if (!lab) return;
  lab->PlaySound(kRecordSound);
  // Counts 7, 8 and 10 have only their own steps; 6 gets this general event first and then
  // SixthSymbol.
  if (count != 7 && count != 8 && count != 10) lab->EventAfterSymbolRecorded(point);
  StoryStep(count);
}

void RaycastCamera::StoryStep(int count) {
  Scene_Events_Lab* lab = sel.get();
  if (!lab) return;
  for (const StoryAt& s : kStory)
    if (s.count == count) s.run(*this, *lab);
}

}  // namespace zarn
