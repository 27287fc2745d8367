// The laboratory's trigger events, ids 50 to 71: their rows join the one
// catalogue of Tr_Events. They read and write the laboratory director's
// flags (`sel.events`) and its count of recorded symbols.
#include <string>

#include "audio/FadeAudio.h"
#include "audio/SoundsAmbient.h"
#include "enemies/Alien_00.h"
#include "enemies/SpawnObj.h"
#include "hud/UI.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "player/Death_Event_Lab.h"
#include "player/FirstPersonController.h"
#include "saucers/AbductionEnd.h"
#include "story/Doors.h"
#include "story/Tr_Events.h"
#include "story/Tr_EventsRows.h"

namespace zarn {

struct Tr_Events::LabEvents {
  static Scene_Events_Lab& Lab(Tr_Events& t) {
    if (!t.sel) throw GameFault("no laboratory director (Scene_Events_Lab on \"SME\")");
    return *t.sel.get();
  }
  static bool Flag(Tr_Events& t, int k) { return at(Lab(t).events, k, "Scene_Events_Lab.events"); }
  static void Raise(Tr_Events& t, int k) { at(Lab(t).events, k, "Scene_Events_Lab.events") = true; }
  static bool Once(Tr_Events& t, bool condition = true) {
    if (t.used || !condition) return false;
    t.used = true;
    return true;
  }
  static Death_Event_Lab* Death(Tr_Events& t) {
    return t.gm ? t.gm->GetComponent<Death_Event_Lab>() : nullptr;
  }
  static void AnimBool(Tr_Events& t, int i, const char* param, bool val) {
    Need(t.Own(i).GetComponent<Animator>(), t.Own(i), "Animator").SetBool(param, val);
  }
  template <class T>
  static T& Need(T* c, SceneObject& o, const char* what) {
    if (!c) throw GameFault(o.path() + " has no " + what);
    return *c;
  }
  static void Ambient(Tr_Events& t, int i, int clip) {
    Need(t.Own(i).GetComponent<SoundsAmbient>(), t.Own(i), "SoundsAmbient").PlaySound(clip);
  }
  static void StopEmitter(const ObjectRef& o) {
    if (auto* au = o ? o->GetComponent<AudioSource>() : nullptr) au->Stop();
  }
  static void RedImage(Tr_Events& t, bool val) {
    if (auto* ui = t.gm ? t.gm->GetComponent<UI>() : nullptr)
      if (ui->redIMG) ui->redIMG->SetActive(val);
  }

  // 50, each entry (never marked): the wheel turned, the door shuts and
  // stays shut; its own flag keeps it from acting twice.
  static void Event50(Tr_Events& t) {
    if (!Flag(t, 1) || Flag(t, 2)) return;
    Raise(t, 2);
    t.SnapDoorShut(1);
    t.DoorOn(1).block = true;
  }

  // 51, once.
  static void Event51(Tr_Events& t) {
    if (!Once(t)) return;
    Ambient(t, 0, 0);
    t.SnapDoorShut(1);
  }

  // 52, once after the event on o1: door 31 starts the camera door now.
  static void Event52(Tr_Events& t) {
    if (!Once(t, t.EventOn(1).used && !Flag(t, 3))) return;
    Raise(t, 3);
    t.EmitterOn(0).Stop();
    Ambient(t, 0, 1);
  }

  // 53, once after the camera door: its door half opens.
  static void Event53(Tr_Events& t) {
    if (!Once(t, Flag(t, 4) && !Flag(t, 5))) return;
    Raise(t, 5);
    t.EmitterOn(0).Play();
    t.Own(2).SetActive(true);
    AnimBool(t, 1, "isSemiOpen", true);
  }

  // 54, once: that door closes again and the way on opens.
  static void Event54(Tr_Events& t) {
    if (!Once(t, Flag(t, 5) && !Flag(t, 6))) return;
    Raise(t, 6);
    AnimBool(t, 0, "isSemiOpen", false);
    AnimBool(t, 0, "isSemiOpenClose", true);
    t.SnapDoorOpen(2);
    t.DoorOn(2).block = false;
    t.Own(3).SetActive(true);
    t.StartRoutine(t.DestroyKidAlien(2));
  }

  // 55, once at the seventh symbol.
  static void Event55(Tr_Events& t) {
    if (!Once(t, Lab(t).signsRecorded == 7)) return;
    t.Sound(43);
    Destroy(ObjectRef(&t.Own(0)));
  }

  // 56, 61, once: marks only, read by other events and objects.
  static void Event56(Tr_Events& t) { Once(t); }
  static void Event61(Tr_Events& t) { Once(t, Flag(t, 8)); }

  // 57, once at the eighth symbol.
  static void Event57(Tr_Events& t) {
    if (!Once(t, Lab(t).signsRecorded == 8)) return;
    if (auto* death = Death(t)) death->SetRespawnPosition(1);
  }

  // 58, once.
  static void Event58(Tr_Events& t) {
    if (!Once(t)) return;
    Need(t.gameObject().GetComponent<AudioSource>(), t.gameObject(), "AudioSource").Play();
  }

  // 59, once: the alarm sounds after 6 s and running is allowed.
  static void Event59(Tr_Events& t) {
    if (!Once(t)) return;
    Raise(t, 9);
    if (auto* death = Death(t)) death->SetRespawnPosition(2);
    t.StartRoutine(t.DelayAlarm(6));
  }

  // 60, each entry after the event on o0, until the section's alien is out;
  // the laboratory respawn opens it again.
  static void Event60(Tr_Events& t) {
    if (!t.EventOn(0).used || Flag(t, 10)) return;
    Raise(t, 10);
    t.StopMusic(0);
    t.PlayMusic(0.4f, 1, 20);
    t.EmitterOn(1).Play();
    if (auto* spawner = t.sm ? t.sm->GetComponent<SpawnObj>() : nullptr) spawner->Spawn(1, 3, 0);
  }

  // 62, once: the laboratory shuts behind the player.
  static void Event62(Tr_Events& t) {
    if (!Once(t)) return;
    Scene_Events_Lab& lab = Lab(t);
    lab.CloseDoorsLab();
    for (int i : {12, 13, 14})
      if (ObjectRef o = at(lab.objects, i, "Scene_Events_Lab.objects")) Destroy(o);
  }

  // 63, once the section's alien is out: it shields itself and goes.
  static void Event63(Tr_Events& t) {
    if (!Once(t, Flag(t, 10))) return;
    if (auto* alien = FindWithTag<Alien_00>("Alien"))
      if (alien->shield) alien->shield->SetActive(true);
    t.Sound(70);
    t.StartRoutine(t.DestroyAliens(1.5f));
  }

  // 64, in parts: the first entry starts a 15 s count, an entry after it
  // starts the final abduction.
  static void Event64(Tr_Events& t) {
    if (!t.used && t.evs == 0) {
      t.used = true;
      t.StartRoutine(t.DelayEvsPlus(15));
    } else if (t.evs == 1) {
      t.evs = 2;
      Need(t.Own(0).GetComponent<AbductionEnd>(), t.Own(0), "AbductionEnd").StartAbduction();
      t.StartRoutine(t.ATCControls(0, false));
    }
  }

  // 65, each entry.
  static void Event65(Tr_Events& t) { t.StartRoutine(t.DestroyAliens(0)); }

  // 66, each entry while its emitter is quiet.
  static void Event66(Tr_Events& t) {
    AudioSource& au = t.EmitterOn(0);
    if (au.isPlaying()) return;
    au.volume = 0.2f;
    au.Play();
    Need(t.Own(1).GetComponent<FadeAudio>(), t.Own(1), "FadeAudio").FadeAudioClip(0);
  }

  // 67, 68, once: walking only, then running again.
  static void Event67(Tr_Events& t) {
    if (!Once(t)) return;
    if (FirstPersonController* fpc = t.Controller()) {
      fpc->runAtc = false;
      fpc->m_WalkSpeed = 2;
      fpc->m_RunSpeed = 2;
    }
  }
  static void Event68(Tr_Events& t) {
    if (!Once(t)) return;
    if (FirstPersonController* fpc = t.Controller()) {
      fpc->runAtc = true;
      fpc->m_RunSpeed = 6;
    }
  }

  // 69, once at the sixth symbol: the first section ends and the
  // laboratory's doors open.
  static void Event69(Tr_Events& t) {
    Scene_Events_Lab& lab = Lab(t);
    if (!Once(t, lab.signsRecorded == 6)) return;
    StopEmitter(LabObject(lab.objects, 22));
    StopEmitter(LabObject(lab.objects, 29));
    RedImage(t, true);
    if (ObjectRef o = LabObject(lab.objects, 32)) o->SetActive(true);
    lab.OpenDoors();
    lab.firstSection = true;
    t.Sound(0);
    for (int i : {2, 3, 4, 5}) Destroy(ObjectRef(&t.Own(i)));
    t.PlayMusic(0.4f, 1, 18);
  }

  // 70: nothing.
  static void Event70(Tr_Events&) {}

  // 71, once after the event on o0.
  static void Event71(Tr_Events& t) {
    if (!Once(t, t.EventOn(0).used)) return;
    RedImage(t, false);
    t.Own(4).SetActive(true);
    t.Sound(43);
  }

  static ObjectRef LabObject(const std::vector<ObjectRef>& list, int i) {
    return at(list, i, "Scene_Events_Lab.objects");
  }
};

std::span<const TrEventRow> LabTrEventRows() {
  using L = Tr_Events::LabEvents;
  static const TrEventRow rows[] = {
      {50, L::Event50}, {51, L::Event51}, {52, L::Event52}, {53, L::Event53}, {54, L::Event54},
      {55, L::Event55}, {56, L::Event56}, {57, L::Event57}, {58, L::Event58}, {59, L::Event59},
      {60, L::Event60}, {61, L::Event61}, {62, L::Event62}, {63, L::Event63}, {64, L::Event64},
      {65, L::Event65}, {66, L::Event66}, {67, L::Event67}, {68, L::Event68}, {69, L::Event69},
      {70, L::Event70}, {71, L::Event71},
  };
  return rows;
}

}  // namespace zarn
