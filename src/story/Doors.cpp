#include "story/Doors.h"

#include <string>

#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "cinematics/CamDoorEvent.h"
#include "enemies/Alien_Vigilant.h"
#include "hud/MissionWaypoint.h"
#include "hud/Notifications.h"
#include "hud/Subtitles.h"
#include "hud/UI.h"
#include "platform/physics/BoxCollider.h"
#include "player/Death_Event_Lab.h"
#include "player/Inventory.h"
#include "player/Objects.h"
#include "state/GameManager.h"
#include "story/StoryLookups.h"
#include "story/Tr_Events.h"

namespace zarn {

ZARN_REGISTER(Doors);

// --- The rules -----------------------------------------------------------------
//
// One function per id, each doing what its rule says. "If closed" rules do
// nothing while the door is open; a refusal is the locked clip (clip 1) and,
// for a few rules, a hint.

struct Doors::Rules {
  using Rule = void (*)(Doors&);

  // 0: the hotel door of the prologue, by the island director's evCount.
  static void Rule0(Doors& d) {
    if (d.block) {
      d.Locked();
      return;
    }
    if (!d.se) return;  // the hotel's rule needs the island director
    Scene_Events& se = *d.se;
    // o0 is a corridor event: at 1 the door waits for its tr_ev.
    const bool corridorReady = d.evCount != 1 || Need<Tr_Events>(d.Own(0), "Tr_Events").tr_ev == 1;
    if (!d.isOpen) {
      if (d.evCount == 0) {
        d.OpenDoor();
        se.ATCObject(0, false);
      } else if (d.evCount == 1 && corridorReady) {
        d.OpenDoor();
      }
    }
    if (!corridorReady) d.Locked();
    if (d.isOpen) return;
    switch (d.evCount) {
      case 2:
      case 6:
        d.LightsATC(d.evCount == 6);
        d.OpenDoor();
        break;
      case 3:
        d.LightsATC(true);
        d.OpenDoor();
        break;
      case 4:
        if (!at(se.alien_event, 2, "alien_event")) {
          d.Locked();  // until the alien event is over
          break;
        }
        d.LightsATC(false);
        d.OpenDoor();
        break;
      case 5:
        d.OpenDoor();
        d.LightsATC(false);
        break;
      case 7:
      case 8:
        d.LightsATC(false);
        d.OpenDoor();
        break;
      case 9:
        Ambush(d);
        break;
      case 10:
        d.Locked();
        break;
      default:
        break;
    }
  }

  // At 9 the aliens come through the start room: once, then locked until
  // they have been dealt with.
  static void Ambush(Doors& d) {
    Scene_Events& se = *d.se;
    if (at(se.evs, 3, "evs")) {
      d.OpenDoor();
      return;
    }
    if (d.evDoors != 0) {
      d.Locked();
      return;
    }
    d.evDoors = 1;
    se.Spawn(3, 2, 0);
    d.Locked();
    d.StopMusic(0);
    Need<Doors>(d.Own(1), "Doors").OpenDoorQuickly();
    d.StopMusic(0);
    d.PlayMusic(0.5f, 1.2f, 3);
    Need<AudioSource>(d.Own(2), "AudioSource").Play();
    d.Own(3).SetActive(true);
    SwitchHotelLights(se, false);
  }

  // 1: the door of the alien event, only at evCount 4.
  static void Rule1(Doors& d) {
    if (d.isOpen) return;
    if (d.evCount != 4 || !d.se) {
      d.Locked();
      return;
    }
    Scene_Events& se = *d.se;
    const bool begun = at(se.alien_event, 0, "alien_event");
    const bool ended = at(se.alien_event, 1, "alien_event");
    const bool over = at(se.alien_event, 2, "alien_event");
    if (!begun) {
      d.OpenDoor();
      d.StopMusic(2);
    } else if (!ended && d.evDoors == 0) {
      d.evDoors = 1;
      se.AlienEvent00();
      d.PlayMusic(0.5f, 2, 15);
      d.StartRoutine(d.ATCLighp(false, 0));
      se.DisableLightp(true);
      const GameManager* game = FindGameManager(d.gm);
      if (auto* ui = On<UI>(d.gm)) ui->SetTxt_Message(game && game->lang == 0 ? 0 : 1, 3, 8);
    } else if (over) {
      d.OpenDoor();
    } else {
      d.Locked();
    }
  }

  // 2, 3, 5, 6, 7: always locked, even when a story event opened them.
  static void AlwaysLocked(Doors& d) { d.Locked(); }

  // 4, 17: locked while closed.
  static void LockedIfClosed(Doors& d) {
    if (!d.isOpen) d.Locked();
  }

  // 8, 15: opens the leaf while closed.
  static void OpenLeaf(Doors& d) {
    if (!d.isOpen) d.OpenViaO0();
  }

  // 9, 14: the opening clip while the door on o0 is closed.
  static void ClipWhileO0Closed(Doors& d) {
    if (!Need<Doors>(d.Own(0), "Doors").isOpen) d.PlayClip(0);
  }

  // 10: the warehouse office, with item 2; without it the hints, until
  // object 11 has been used.
  static void Rule10(Doors& d) {
    if (d.Item(2)) {
      if (!d.isOpen) d.OpenViaO0();
      return;
    }
    if (d.isOpen) return;
    d.Locked();
    if (d.se && !at(d.se->evs, 5, "evs")) {
      d.NewTargetMission(0, 4);
      d.Notification(4, 3, 5);
      d.Subtitle(9, 0, 8);
    }
  }

  // 11, 12, 18, 19, 21, 25, 26: the leaf opens with the item; otherwise
  // locked while closed.
  template <int kItem>
  static void LeafWithItem(Doors& d) {
    if (d.Item(kItem))
      d.OpenViaO0();
    else if (!d.isOpen)
      d.Locked();
  }

  // 13: item 6; without it the opening clip and "closed".
  static void Rule13(Doors& d) {
    if (d.Item(6)) {
      d.OpenViaO0();
    } else if (!d.isOpen) {
      d.PlayClip(0);
      d.Subtitle(21, 0, 2);
    }
  }

  // 16: item 7; without it the opening clip.
  static void Rule16(Doors& d) {
    if (d.Item(7))
      d.OpenViaO0();
    else if (!d.isOpen)
      d.PlayClip(0);
  }

  // 20: item 12 removes the leaf o0.
  static void Rule20(Doors& d) {
    if (d.isOpen) return;
    if (!d.Item(12)) {
      d.Locked();
      return;
    }
    d.isOpen = true;
    Destroy(ObjectRef(&d.Own(0)));
    d.PlayClip(0);
  }

  // 22: the lock is the object on o0.
  static void Rule22(Doors& d) {
    if (Need<Objects>(d.Own(0), "Objects").used && !d.isOpen) {
      d.isOpen = true;
      d.PlayClip(1);
    } else {
      d.PlayClip(0);
    }
  }

  // 23, 24: the opening clip while closed.
  static void ClipIfClosed(Doors& d) {
    if (!d.isOpen) d.PlayClip(0);
  }

  // Opens while closed when `ok`; a guard may come to look.
  static void OpenIf(Doors& d, bool ok, bool alienChecks) {
    if (d.isOpen) return;
    if (!ok) {
      d.Locked();
      return;
    }
    d.Open();
    if (alienChecks) d.SendAlienTocheck();
  }
  // 30, 33, 36: the door's own leaf opens with the item.
  template <int kItem>
  static void OwnWithItem(Doors& d) {
    OpenIf(d, d.Item(kItem), false);
  }
  // 27, 34, 39: a laboratory event opens it, and the guard comes to look.
  template <int kEvent>
  static void LabEventAndGuard(Doors& d) {
    OpenIf(d, !d.isOpen && at(d.Lab().events, kEvent, "events"), true);
  }

  // 28, 37: opens unless blocked.
  static void UnlessBlocked(Doors& d) { OpenIf(d, !d.block, false); }

  // 31: the camera door of the laboratory.
  static void Rule31(Doors& d) {
    if (d.isOpen) return;
    Scene_Events_Lab& lab = d.Lab();
    const bool item = d.Item(23);
    const bool seen = at(lab.events, 3, "events");
    const bool done = at(lab.events, 6, "events");
    if (item && !seen && !d.block) {
      d.Open();
      d.StopMusic(0);
      d.Notification(23, 2, 6);
    } else if (item && seen && !done && !d.block) {
      CameraDoor(d);
    } else if (item && done && !d.block) {
      d.Open();
    } else {
      d.Locked();
    }
  }

  // The door camera takes over from the player until its close button.
  static void CameraDoor(Doors& d) {
    d.block = true;
    d.PlaySound(19);
    d.playerObj = FindWithTag("Player");
    SceneObject& view = d.Own(1);
    view.SetActive(true);
    Need<CamDoorEvent>(view, "CamDoorEvent").player = d.playerObj;
    SceneObject& hum = d.Own(3);
    Need<AudioSource>(hum, "AudioSource").Stop();
    Destroy(ObjectRef(&hum));
    if (d.playerObj) d.playerObj->SetActive(false);
    if (auto* ui = On<UI>(d.gm))
      if (ui->closeButton) ui->closeButton->SetActive(true);
    d.RestoreUI(false);
    if (auto* death = On<Death_Event_Lab>(d.gm)) death->ResetJoystick();
  }

  // 35: item 25 shows o0 and opens; without it the locked clip and a hint.
  static void Rule35(Doors& d) {
    if (d.isOpen) return;
    if (!d.Item(25)) {
      d.PlayClip(1);
      d.Subtitle(63, 0, 5);
      return;
    }
    d.isOpen = true;
    d.Own(0).SetActive(true);
    d.PlayClip(0);
    if (d.an) d.an->SetBool("isOpen", true);
    d.Notification(24, 2, 6);
  }

  // 38: the laboratory's event 0; the guard comes to look and o1 goes.
  static void Rule38(Doors& d) {
    if (d.isOpen) return;
    if (!at(d.Lab().events, 0, "events")) {
      d.Locked();
      return;
    }
    d.Open();
    d.SendAlienTocheck();
    Destroy(ObjectRef(&d.Own(1)));
  }

  static const Rule kRules[40];
};

const Doors::Rules::Rule Doors::Rules::kRules[40] = {
    /* 0 */ Rule0,
    /* 1 */ Rule1,
    /* 2 */ AlwaysLocked,
    /* 3 */ AlwaysLocked,
    /* 4 */ LockedIfClosed,
    /* 5 */ AlwaysLocked,
    /* 6 */ AlwaysLocked,
    /* 7 */ AlwaysLocked,
    /* 8 */ OpenLeaf,
    /* 9 */ ClipWhileO0Closed,
    /* 10 */ Rule10,
    /* 11 */ LeafWithItem<4>,
    /* 12 */ LeafWithItem<4>,
    /* 13 */ Rule13,
    /* 14 */ ClipWhileO0Closed,
    /* 15 */ OpenLeaf,
    /* 16 */ Rule16,
    /* 17 */ LockedIfClosed,
    /* 18 */ LeafWithItem<12>,
    /* 19 */ LeafWithItem<12>,
    /* 20 */ Rule20,
    /* 21 */ LeafWithItem<9>,
    /* 22 */ Rule22,
    /* 23 */ ClipIfClosed,
    /* 24 */ ClipIfClosed,
    /* 25 */ LeafWithItem<20>,
    /* 26 */ LeafWithItem<21>,
    /* 27 */ LabEventAndGuard<0>,
    /* 28 */ UnlessBlocked,
    /* 29 */ AlwaysLocked,
    /* 30 */ OwnWithItem<22>,
    /* 31 */ Rule31,
    /* 32 */ LockedIfClosed,
    /* 33 */ OwnWithItem<24>,
    /* 34 */ LabEventAndGuard<7>,
    /* 35 */ Rule35,
    /* 36 */ OwnWithItem<26>,
    /* 37 */ UnlessBlocked,
    /* 38 */ Rule38,
    /* 39 */ LabEventAndGuard<7>,
};

// --- Creation and use --------------------------------------------------------

void Doors::OnCreate() {
  // Taken here rather than at start: story events may open or close a door
  // whose object has not started yet.
  au = GetComponent<AudioSource>();
  an = GetComponent<Animator>();
  if (au) au->volume = 0.5f;
}

void Doors::OnStart() {
  gm = FindWithTag("GM");
  playerobj = FindWithTag("Player");
  chp = 1;
  SetSceneManager();
  // A door the scene sets open shows open from the first frame.
  if (isOpen && an) {
    an->SetBool("isOpen", true);
    an->Play("Open", -1, 1);
  }
}

void Doors::SetSceneManager() {
  GameManager* game = FindGameManager(gm);
  chp = game ? game->chapter : 0;
  ObjectRef sme = FindWithTag("SME");
  if (!sme) return;
  if (chp == 2)
    sel = sme->GetComponent<Scene_Events_Lab>();
  else if (chp == 1)
    sem2 = sme->GetComponent<SEM2>();
  else if (chp == 0)
    se = sme->GetComponent<Scene_Events>();
}

void Doors::Door_Event() {
  if (chp == 0 && se) evCount = se->evCount;
  if (id < 0 || id > 39) return;
  Rules::kRules[id](*this);
}

// --- Operations --------------------------------------------------------------

void Doors::OpenDoor() {
  isOpen = true;
  if (an) an->SetBool("isOpen", true);
  PlayClip(0);
  if (chp == 0 && se) se->mainDoor = true;
  block = false;
}

void Doors::OpenDoorQuickly() {
  isOpen = true;
  block = false;
  if (an) an->SetBool("isOpen", true);
}

void Doors::CloseDoors() {
  if (an) {
    an->SetBool("isOpen", false);
    an->SetBool("isClosing", true);
  }
  PlayClip(2);
  isOpen = false;
  if (chp == 0 && se) se->mainDoor = false;
}

void Doors::CloseDoorsQuicly() {
  if (an) {
    an->SetBool("isOpen", false);
    an->SetBool("isClosing", true);
  }
  isOpen = false;
}

void Doors::ResetAnim() {
  if (an) an->SetBool("isClosing", false);
  if (id == 39)
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void Doors::Door_17(bool op) {
  Animator& leaf = Need<Animator>(Own(0), "Animator");
  if (op) {
    isOpen = true;
    leaf.SetBool("isOpen", true);
    PlayClip(0);
  } else {
    leaf.SetBool("isOpen", false);
    leaf.SetBool("isClosing", true);
  }
}

void Doors::LightsATC(bool val) {
  if (!se) return;
  se->SetLights(1, val);
  se->SetRPS(0, val);
  se->SetLamps(0, val ? 0 : 1);
}

Routine Doors::ATCLighp(bool val, float sec) {
  co_await Wait(sec);
  if (se) se->ATClp(val);
}

void Doors::SendAlienTocheck() {
  ObjectRef alien = FindWithTag("Alien");
  if (!alien || !player) return;
  if (auto* guard = alien->GetComponent<Alien_Vigilant>())
    guard->SetDestinationCheck(at(objects, 0, "objects"));
}

void Doors::CheckWhoOpenDoor(bool val) {
  player = val;
}

void Doors::NewTargetMission(float sec, int i) {
  if (auto* waypoint = FindWithTag<MissionWaypoint>("MainCamera")) waypoint->SetTarget(sec, i);
}

void Doors::PlaySound(int i) {
  if (auto* fx = On<SoundEffects>(gm)) fx->PlaySound(i);
}

void Doors::PlayMusic(float val, float sec, int i) {
  if (auto* m = On<Music>(gm)) m->PlayMusic(val, sec, i);
}

void Doors::StopMusic(float sec) {
  if (auto* m = On<Music>(gm)) m->StopMusic(sec);
}

void Doors::RestoreUI(bool val) {
  auto* ui = On<UI>(gm);
  if (!ui) return;
  for (int i = 0; i < kControls; ++i)
    if (ObjectRef c = at(ui->controls, i, "UI.controls")) c->SetActive(val);
}

// --- The words of the rule table ----------------------------------------------

void Doors::PlayClip(int k) {
  if (au) au->PlayOneShot(at(sounds, k, "sounds"));
}

void Doors::Locked() {
  PlayClip(1);
}

void Doors::Open() {
  isOpen = true;
  PlayClip(0);
  if (an) an->SetBool("isOpen", true);
}

void Doors::OpenViaO0() {
  isOpen = true;
  PlayClip(0);
  Need<Animator>(Own(0), "Animator").SetBool("isOpen", true);
}

bool Doors::Item(int i) const {
  auto* inventory = On<Inventory>(gm);
  return inventory && at(inventory->items, i, "items");
}

SceneObject& Doors::Own(int i) const {
  ObjectRef o = at(objects, i, "objects");
  if (!o) throw GameFault("objects[" + std::to_string(i) + "] is none");
  return *o;
}

Scene_Events_Lab& Doors::Lab() const {
  if (!sel) throw GameFault("no laboratory director (Scene_Events_Lab on \"SME\")");
  return *sel.get();
}

void Doors::Subtitle(int n, float s, float t) {
  if (auto* sub = On<Subtitles>(gm)) sub->SetSubtitle(n, s, t);
}

void Doors::Notification(int n, float s, float t) {
  if (auto* note = On<Notifications>(gm)) note->SetNotification(n, s, t);
}

}  // namespace zarn
