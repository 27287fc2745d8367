#include "player/RaycastCamera.h"

#include <array>

#include "audio/Music.h"
#include "hud/Subtitles.h"
#include "hud/UI.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "player/ByName.h"
#include "player/Symbol.h"

namespace zarn {

ZARN_REGISTER(RaycastCamera);

namespace {
// Entry i of the director's object list.
SceneObject* Entry(Component* sel, int i) {
  auto v = byname::GetAt(sel, "objects", i);
  return v ? v->AsObject().get() : nullptr;
}
void Door(Component* sel, int i, const char* op) {
  byname::Call(Entry(sel, i), "Doors", op);
}
void DoorBlock(Component* sel, int i, bool val) {
  SceneObject* o = Entry(sel, i);
  if (!o) return;
  if (Component* door = byname::On(o, "Doors"))
    byname::Set(door, "block", Value(val));
  else
    byname::AskedOnce("Doors.block (no Doors on " + o->path() + ")");
}
void Activate(Component* sel, int i) {
  if (SceneObject* o = Entry(sel, i)) o->SetActive(true);
}
template <class T>
T* OnGM(const RaycastCamera& rc) {
  return rc.gm ? rc.gm->GetComponent<T>() : nullptr;
}

void SixthSymbol(RaycastCamera& rc, Component* sel) {
  byname::Call(sel, "KillAliens", {Value(0.0)});
  if (SceneObject* o = Entry(sel, 22))
    if (auto* au = o->GetComponent<AudioSource>()) au->Play();
  if (auto* music = OnGM<Music>(rc)) music->StopMusic(1);
  byname::Call(sel, "PlayRadio");
  if (auto* subtitles = OnGM<Subtitles>(rc)) subtitles->SetSubtitle(60, 2, 6);
}

void SeventhSymbol(RaycastCamera&, Component* sel) {
  Door(sel, 5, "CloseDoorsQuicly");
  Door(sel, 7, "OpenDoorQuickly");
  DoorBlock(sel, 8, false);
  DoorBlock(sel, 20, false);
  DoorBlock(sel, 5, true);
  Activate(sel, 9);
}

void EighthSymbol(RaycastCamera& rc, Component* sel) {
  if (auto* music = OnGM<Music>(rc)) music->PlayMusic(0.2f, 0, 21);
  byname::Set(sel, "secondSection", Value(true));
  byname::Call(sel, "EventsAfterSymbol8");
  Door(sel, 18, "OpenDoorQuickly");
  DoorBlock(sel, 18, false);
  Door(sel, 19, "OpenDoorQuickly");
  DoorBlock(sel, 19, false);
  Door(sel, 24, "CloseDoorsQuicly");
  DoorBlock(sel, 24, true);
}

void TenthSymbol(RaycastCamera& rc, Component* sel) {
  byname::Call(sel, "OpenDoorsElevtaor");
  byname::Set(sel, "thirdSection", Value(true));
  DoorBlock(sel, 19, false);
  Door(sel, 19, "OpenDoorQuickly");
  Activate(sel, 21);
  if (auto* music = OnGM<Music>(rc)) music->StopMusic(0);
  byname::Call(sel, "KillAliens", {Value(0.0)});
  if (auto* ui = OnGM<UI>(rc); ui && ui->symbolUI) ui->symbolUI->SetActive(false);
  Activate(sel, 32);
}

struct StoryAt {
  int count;
  void (*run)(RaycastCamera&, Component*);
};
constexpr std::array<StoryAt, 4> kStory{{
    {6, SixthSymbol},
    {7, SeventhSymbol},
    {8, EighthSymbol},
    {10, TenthSymbol},
}};
}  // namespace

void RaycastCamera::OnStart() {
  gm = FindWithTag("GM");
  if (!sel) {
    ObjectRef sme = FindWithTag("SME");
    if (Component* lab = byname::On(sme.get(), "Scene_Events_Lab")) sel = Ref<Component>(lab);
  }
}

void RaycastCamera::OnUpdate() {
  SceneObject& self = gameObject();
  RaycastHit hit;
  if (!Physics::Raycast(self.position(), self.forward(), &hit, distanceMax,
                        static_cast<std::uint32_t>(hitLayer)))
    return;
  if (!hit.gameObject) return;
  if (!hit.gameObject->CompareTag("R_Object")) {
    rc_time = rc_secs;
    return;
  }
  if (rc_time <= 0) return;
  rc_time -= Time::deltaTime();
  if (rc_time <= 0) Record(*hit.gameObject);
}

void RaycastCamera::Record(SceneObject& symbol) {
  if (recui) recui->SetActive(false);
  gameObject().SetActive(false);
  ObjectRef point;
  if (auto* s = symbol.GetComponent<Symbol>()) point = s->point;
  Destroy(ObjectRef(&symbol));
  Component* lab = sel.get();
  int count = 1;
  if (auto seen = byname::Get(lab, "signsRecorded")) count = static_cast<int>(seen->AsNumber()) + 1;
  byname::Set(lab, "signsRecorded", Value(count));
  if (auto* ui = gm ? gm->GetComponent<UI>() : nullptr) ui->UISymbols(count);
  byname::Call(lab, "PlaySound", {Value(42)});
  if (count != 7 && count != 8 && count != 10)
    byname::Call(lab, "EventAfterSymbolRecorded", {Value(point)});
  StoryStep(count);
}

void RaycastCamera::StoryStep(int count) {
  for (const StoryAt& s : kStory)
    if (s.count == count) s.run(*this, sel.get());
}

}  // namespace zarn
