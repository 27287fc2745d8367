/*
 * Runs the story beats that fire when the player walks into a trigger volume. At start the
 * component finds the GM object, the player and the chapter's director; on entry it copies the
 * island director's loop count, looks its id up in the catalogue and runs that one function. The
 * functions depend on each other through state: used, tr_ev and subed on the triggers, and flags
 * such as endWalk and noSpawnZarn on the shared island director. Later effects are started as
 * routines that wait and then act, so an event lays out its whole sequence before it returns.
 */
#include "story/Tr_Events.h"
#include "story/Tr_EventsRows.h"

#include <string>

#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "enemies/Alien_Patrol_00.h"
#include "enemies/Alien_Vigilant.h"
#include "enemies/SpawnObj.h"
#include "enemies/Stalker_Patrol_00.h"
#include "hud/MissionWaypoint.h"
#include "hud/Notifications.h"
#include "hud/Subtitles.h"
#include "hud/UI.h"
#include "menus/Menu_Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/NotBuilt.h"
#include "player/Death_Event.h"
#include "player/Death_Event_Lab.h"
#include "player/FPSPlayer.h"
#include "player/FirstPersonController.h"
#include "player/Inventory.h"
#include "player/LookAt.h"
#include "player/Player.h"
#include "player/Radio_Objects.h"
#include "saucers/Zarn_Patrol.h"
#include "state/FadeRoutine.h"
#include "state/GameManager.h"
#include "story/Doors.h"
#include "story/StoryLookups.h"
#include "weapons/WeaponControl.h"

namespace zarn {

ZARN_REGISTER(Tr_Events);

void SwitchHotelLights(Scene_Events& se, bool on) {
  se.ATCLights(on);
  // The lamps take a number that runs against the bool: 0 goes with on and 1 with off.
  se.ATCLamps(on ? 0 : 1);
  se.ATCRP(on);
}

// --- The catalogue ---------------------------------------------------------
//
// One function per id, named by its id, each doing what its row says in the
// order the row gives. "Once" events act while `used` is false and set it when
// they act. Ids 38 to 90 belong to the house, the laboratory and the later
// scenes; until their functions are in, each says so on the console once.

struct Tr_Events::Catalogue {
  using Event = void (*)(Tr_Events&);

  // The corridor's three events by the director's evCount: what the far end
  // (2), the way back (1) and the return point (0) do at each count. A null
  // step does nothing.
  struct CorridorStep {
    // Runs from event 2, which needs no flag because it is the one that sets endWalk.
    Event farEnd;
    Event onTheWay;
    bool onTheWayAlways;  // event 1 acts even without the far end reached
    // Runs from event 0, and only when endWalk is set. These are the steps that move the loop on,
    // since each of them calls EventCount.
    Event back;
  };
  static const CorridorStep kCorridor[11];

  // The count is the row number, so the check keeps 0 to 10 inside the eleven rows. Another count
  // gives null; the callers then run no step but still update endWalk.
  static const CorridorStep* Corridor(int evCount) {
    if (evCount < 0 || evCount > 10) return nullptr;
    return &kCorridor[evCount];
  }

  // A once-only event whose condition holds: marks itself and acts.
  static bool Once(Tr_Events& t, bool condition = true) {
    // A failed condition leaves used false, so a later entry can still fire the event: event 8
    // entered before tower 0 is on does nothing and tries again next time. The mark is set before
    // the event's steps run, so a GameFault halfway through still leaves the event spent.
    if (t.used || !condition) return false;
    t.used = true;
    return true;
  }

  // 0, 1, 2: the hotel corridor (see kCorridor).
  static void Event0(Tr_Events& t) {
    Scene_Events& se = t.Director();
    // The flag is copied to the trigger, tested, and cleared on the director only after the step.
    // Clearing it means a second entry here does nothing until event 2 has set it again, so one
    // walk to the far end counts the loop once.
    t.endWalk = se.endWalk;
    const CorridorStep* step = Corridor(t.evCount);
    if (t.endWalk && step && step->back) step->back(t);
    se.endWalk = false;
  }
  static void Event1(Tr_Events& t) {
    Scene_Events& se = t.Director();
    const CorridorStep* step = Corridor(t.evCount);
    // Count 2 is the one row with onTheWayAlways, so there Way2 runs even if the far end was not
    // reached; the other rows with a step need endWalk.
    if (step && step->onTheWay && (se.endWalk || step->onTheWayAlways)) step->onTheWay(t);
    // Cleared whether or not a step ran, so event 0 entered next finds the flag down unless event
    // 2 has been entered again.
    se.endWalk = false;
  }
  static void Event2(Tr_Events& t) {
    // Set before the table is consulted, so counts 8 and 9, which have no far-end step, still let
    // event 0 run Back8 and Back9.
    t.Director().endWalk = true;
    const CorridorStep* step = Corridor(t.evCount);
    if (step && step->farEnd) step->farEnd(t);
  }

  // The corridor's cells. Far end:
  static void Far0(Tr_Events& t) { t.Director().ATCObject(0, false); }
  static void Far1(Tr_Events& t) {
    if (t.tr_ev == 0) t.tr_ev = 1;  // event 3 and door 0 wait for it
  }
  // Shared by counts 2, 4 and 7, so a change here shows in three loops.
  static void Far2(Tr_Events& t) {
    Scene_Events& se = t.Director();
    se.ATCObject(0, false);
    se.SetLights(1, false);
    se.SetRPS(0, false);
    se.SetLamps(0, 1);
  }
  // Shared by counts 3 and 6. Lights 6 come on here and Way3 does not put them out again.
  static void Far3(Tr_Events& t) {
    Scene_Events& se = t.Director();
    se.SetLights(1, true);
    se.SetLights(6, true);
    se.SetRPS(0, true);
    se.SetLamps(0, 0);
  }
  static void Far5(Tr_Events& t) {
    Scene_Events& se = t.Director();
    se.ATCObject(0, false);
    se.SetLights(6, true);
    se.SetRPS(0, true);
    se.SetLamps(0, 0);
  }
  // On the way back:
  static void Way0(Tr_Events& t) { t.Director().ATCObject(0, true); }
  static void Way2(Tr_Events& t) {
    Scene_Events& se = t.Director();
    se.SetLights(1, true);
    se.SetRPS(0, true);
    se.SetLamps(0, 1);
  }
  // Undoes Far3 for lights 1, the RPS group and the lamps, at the same counts 3 and 6.
  static void Way3(Tr_Events& t) {
    Scene_Events& se = t.Director();
    se.SetLights(1, false);
    se.SetRPS(0, false);
    se.SetLamps(0, 1);
  }
  // Undoes the light changes of Far2 at counts 4 and 7, but leaves object 0 as Far2 set it.
  static void Way4(Tr_Events& t) {
    Scene_Events& se = t.Director();
    se.SetLights(1, true);
    se.SetRPS(0, true);
    se.SetLamps(0, 0);
  }
  // At the return point, where the loop counts:
  static void Back0(Tr_Events& t) {
    t.CloseDoor(0);
    t.Director().EventCount();
  }
  static void Back1(Tr_Events& t) {
    t.CloseDoor(0);
    // Event 3 switches director object 5 on during this same count, so it lasts only until the
    // player returns here.
    Destroy(ObjectRef(&t.DirectorObject(5)));
    Destroy(ObjectRef(&t.DirectorObject(6)));
    t.StopMusic(0);
    t.Director().EventCount();
  }
  static void Back2(Tr_Events& t) {
    // EventCount moves the director's counter, not the copy in t.evCount, and the row has already
    // been picked, so calling it first does not change which step is running.
    t.Director().EventCount();
    t.LightsOff();
    t.EmitterOn(4).Stop();
    t.EmitterOn(5).Stop();
    t.CloseDoor(0);
    t.PlayMusic(0.5f, 0, 0);
  }
  // Reverses Back2: lights on again and the emitters on o4 and o5 playing again.
  static void Back3(Tr_Events& t) {
    t.LightsOn();
    t.EmitterOn(4).Play();
    t.EmitterOn(5).Play();
    t.CloseDoor(0);
    t.Director().EventCount();
  }
  static void Back4(Tr_Events& t) {
    t.LightsOff();
    t.EmitterOn(4).Stop();
    t.EmitterOn(5).Stop();
    t.CloseDoor(0);
    t.Director().EventCount();
    t.SnapDoorShut(3);
  }
  static void Back5(Tr_Events& t) {
    t.Director().EventCount();
    t.CloseDoor(0);
    t.StopMusic(0);
    t.LightsOff();
    // Here the emitters start as the lights go out, the opposite of Back2 and Back4, where both
    // stop together. Back6 turns both round again.
    t.EmitterOn(4).Play();
    t.EmitterOn(5).Play();
  }
  static void Back6(Tr_Events& t) {
    t.LightsOn();
    t.PlayMusic(0.3f, 0.3f, 7);
    t.EmitterOn(4).Stop();
    t.EmitterOn(5).Stop();
    t.CloseDoor(0);
    t.Director().EventCount();
    t.SnapDoorShut(3);
  }
  static void Back7(Tr_Events& t) {
    t.Director().EventCount();
    t.LightsOff();
    // Stays on for one loop: Back8 destroys this object.
    t.DirectorObject(26).SetActive(true);
    t.StopMusic(0);
    t.PlayMusic(0.3f, 0.5f, 13);
    t.Sound(43);
    // Sound 43 plays at once and sound 33 follows 5 s later.
    t.StartRoutine(t.DelaySound(5, 33));
    t.CloseDoor(0);
    t.DoorOn(0).block = true;  // for 60 s, whatever the count does meanwhile
    t.StartRoutine(t.LockUnlockDoor(60, false));
    // The object dr is switched on together with the door's block, and LockUnlockDoor switches it
    // off when it lifts the block after 60 s.
    if (GameManager* game = FindGameManager(t.gm); game && game->dr) game->dr->SetActive(true);
  }
  static void Back8(Tr_Events& t) {
    t.Director().EventCount();
    t.LightsOff();
    t.Sound(43);
    Destroy(ObjectRef(&t.DirectorObject(26)));
    t.CloseDoor(0);
  }
  static void Back9(Tr_Events& t) {
    t.Director().EventCount();
    t.CloseDoor(0);
    // The last step of the loop: it raises the count from 9, and row 10 holds no steps, so the
    // corridor does nothing more after it.
    t.Own(2).SetActive(true);
    t.Director().Spawn(2, 0, 0);
  }

  // 3, each entry: the corridor's middle, by its own tr_ev.
  static void Event3(Tr_Events& t) {
    Scene_Events& se = t.Director();
    // Needs event 2's trigger on o0 to have reached the far end at count 1, where Far1 sets its
    // tr_ev to 1. Going through the middle before that changes nothing and can be repeated.
    if (t.evCount == 1 && t.tr_ev == 0 && t.EventOn(0).tr_ev == 1) {
      t.tr_ev = 1;
      t.DirectorObject(5).SetActive(true);
      t.Own(2).SetActive(false);
      t.Own(3).SetActive(true);
      t.Sound(0);
      t.PlayMusic(0.3f, 2, 2);
    } else if (t.evCount == 4 && t.tr_ev == 1) {
      t.tr_ev = 2;
      t.Sound(36);
    }
    // Separate from the two parts above: as long as the director's mainDoor is set, each entry
    // opens the door on o1.
    if (se.mainDoor) t.SnapDoorOpen(1);
  }

  // 4, each entry: near the start room; the jump scare at 6.
  static void Event4(Tr_Events& t) {
    // A chain in which each part asks for both a count and the tr_ev left by the part before: 0,
    // 2, 3, 6 and 7 take tr_ev from 0 to 5. The part at count 2 only advances the counter, yet if
    // the player does not enter at that count, the parts at 3, 6 and 7 can no longer match.
    if (t.evCount == 0 && t.tr_ev == 0) {
      t.tr_ev = 1;
      t.CloseDoor(1);
    } else if (t.evCount == 2 && t.tr_ev == 1) {
      t.tr_ev = 2;
    } else if (t.evCount == 3 && t.tr_ev == 2) {
      t.tr_ev = 3;
      t.Sound(8);
    } else if (t.evCount == 6 && t.tr_ev == 3) {
      t.tr_ev = 4;
      t.Own(2).SetActive(true);
      t.StartRoutine(t.ATCPlayer(0, false));
      // The target is set before block is lifted below, so the view has o3 to turn to from the
      // moment it is released.
      if (LookAt* view = t.View()) view->target = ObjectRef(&t.Own(3));
      if (FirstPersonController* fpc = t.Controller()) fpc->StopMovement(0, 0);
      if (LookAt* view = t.View()) view->block = false;
      t.Sound(19);
      // This routine ends the scare after 5 s: it gives back control, view, movement and menu, and
      // destroys o2, which was switched on above.
      t.StartRoutine(t.DestroyAlienJS());
      t.StartRoutine(t.ATCMenu(0, false));
    } else if (t.evCount == 7 && t.tr_ev == 4) {
      t.tr_ev = 5;
      // Director object 31 takes the place of 30, and DestroyWindowLight removes object 32 a tenth
      // of a second later.
      t.DirectorObject(30).SetActive(false);
      t.DirectorObject(31).SetActive(true);
      t.Sound(37);
      t.StartRoutine(t.DestroyWindowLight());
    }
    // Done at each entry whatever the count, so an open door on o0 is shut behind the player.
    if (t.DoorOn(0).isOpen) t.SnapDoorShut(0);
  }

  // 5, once by its tr_ev: the alien event begins.
  static void Event5(Tr_Events& t) {
    // Guarded by tr_ev instead of Once, so used stays false although the event has acted.
    if (t.evCount != 4 || t.tr_ev != 0) return;
    t.tr_ev = 1;
    t.CloseDoor(0);
    t.Director().Alien_Events(0, true);
    t.Director().Spawn(1, 1, 2);
  }

  // 6, each entry, in parts: the radio cabin; o2 is its radio.
  static Radio_Objects& Radio(Tr_Events& t, int i) {
    // A missing component is a fault that names the object, as the scene must supply the radio.
    // Event 6 keeps it on o2, events 28 to 30 on o1.
    return Need<Radio_Objects>(t.Own(i), "Radio_Objects");
  }
  static void Event6(Tr_Events& t) {
    Scene_Events& se = t.Director();
    // The three parts are separate ifs, not a chain, so one entry can run several. If towers 0 and
    // 3 are on and the saucers are destroyed at the first entry, subed goes 0, 1, 2 in that one
    // call, and the radio ends on sound 1 with its loop off.
    if (Once(t)) {
      t.StartRoutine(t.CabineEvent00());
      t.EmitterOn(2).loop = false;
      Radio(t, 2).PlaySound(2);
      // Opens the gate of event 9, which returns at once while this flag is true.
      se.noSpawnZarn = false;
      Need<AudioSource>(t.DirectorObject(33), "AudioSource").Stop();
      se.point = 1;
      t.Subtitle(37, 0, 10);
    }
    if (t.Tower(0) && t.subed == 0) {
      t.subed = 1;
      t.Subtitle(8, 0, 3);
      t.EmitterOn(2).loop = true;
      Radio(t, 2).PlaySound(0);
    }
    // Needs subed 1, so the tower 0 part has to have run first, in this entry or an earlier one.
    if (t.Tower(3) && t.subed == 1 && se.zarnsDestroyed) {
      t.subed = 2;
      t.EmitterOn(2).loop = false;
      Radio(t, 2).PlaySound(1);
      se.Spawn(8, 6, 1.5f);
      t.Notification(17, 71, 9);
      t.Target(8, 71);
      // Sofia's message, line by line.
      struct Line {
        int id;
        float at, time;
      };
      // Each line starts after the one before has ended: 45 runs from 5.5 for 12.5, to 18, and 46
      // starts at 19. The last runs from 62 to 73, so the notification and the new target at 71
      // arrive during it. Changing a time means checking its neighbours and those two 71s.
      constexpr Line kMessage[] = {{44, 0, 5},        {45, 5.5f, 12.5f}, {46, 19, 5},
                                   {47, 26, 4.5f},    {48, 31, 6.5f},    {49, 38, 5},
                                   {50, 43.5f, 7.5f}, {51, 51.5f, 9.5f}, {52, 62, 11}};
      for (const Line& l : kMessage) t.Subtitle(l.id, l.at, l.time);
    }
    // Outside the parts above, so each visit sets the respawn point and strikes the enemies, even
    // when no part has anything to do.
    t.RespawnPoint(1);
    t.DestroyAlEnemies();
  }

  // 7, once: the first saucer.
  static void Event7(Tr_Events& t) {
    // The director's flag guards as well as used, so another trigger with this id stays quiet once
    // firstZarn is set.
    if (!Once(t, !t.Director().firstZarn)) return;
    t.Sound(7);
    t.PlayMusic(0.5f, 0, 4);
    t.Director().FirstZarn();
  }

  // 8, once: the second saucer, once tower 0 is on.
  static void Event8(Tr_Events& t) {
    if (!Once(t, t.Tower(0) && !t.Director().secondZarn)) return;
    t.PauseMenu(false);
    t.StartRoutine(t.DestroyRandomElements(0));
    t.StartRoutine(t.DestroyAliens(0));
    t.Director().SecondZarn();
    t.Sound(7);
    t.Disarm();
  }

  // 9, each entry: the respawn zone around the communications building.
  static void Event9(Tr_Events& t) {
    Scene_Events& se = t.Director();
    // The flag doubles as a cooldown: a spawn below sets it true and SetNoSpawn clears it 5 s
    // later, so quick re-entries cannot bring a second enemy.
    if (se.noSpawnZarn) return;
    auto* spawner = On<SpawnObj>(t.gm);
    if (!t.Tower(1)) {
      t.aliensCount = static_cast<int>(FindAllWithTag("Alien").size());
      ObjectRef saucer = FindWithTag("Zarn");
      if (auto* patrol = On<Zarn_Patrol>(saucer)) t.goback = patrol->back;
      const bool noAlien = t.aliensCount == 0;
      // A new saucer comes only when no aliens are left and the old saucer is gone or withdrawing.
      // With a saucer still attacking and 0 aliens nothing happens; with the same saucer
      // withdrawing a new one is sent; with 2 aliens left nothing happens in either case.
      if ((!saucer && noAlien) || (saucer && t.goback && noAlien)) {
        se.noSpawnZarn = true;
        if (spawner) spawner->SpawnZarn(0, 0);
        t.StartRoutine(t.SetNoSpawn(5, false));
        t.StopMusic(1);
        t.PlayMusic(0.3f, 18, 8);
      }
    } else if (!FindWithTag("Stalker")) {
      // From tower 1 on the stalker replaces saucers and aliens, one at a time, under the same 5 s
      // cooldown.
      se.noSpawnZarn = true;
      t.StartRoutine(t.SetNoSpawn(5, false));
      if (spawner) spawner->Stalker(3, 0);
      t.StopMusic(1);
      t.PlayMusic(0.3f, 18, 8);
    }
    t.aliensCount = 0;
  }

  // 10, once: the first cut scene, with the island's first item.
  static void Event10(Tr_Events& t) {
    if (!Once(t, t.Item(0))) return;
    t.CutScene(5);
    if (auto* fx = On<SoundEffects>(t.gm)) fx->StopSound(1);
  }

  // 11, each entry: the warehouse door's respawn point.
  static void Event11(Tr_Events& t) {
    // Set without a test, as the event acts at each entry; the mark serves only readers of used.
    t.used = true;
    t.RespawnPoint(2);
  }

  // 12: the kill zone acts on enemies only (KillZone).
  static void Event12(Tr_Events&) {}

  // 13, once.
  static void Event13(Tr_Events& t) {
    if (Once(t)) t.Sound(13);
  }

  // 14, once: only marks itself, for other events to read.
  static void Event14(Tr_Events& t) { Once(t); }

  // 15, 16, 17, each entry: respawn points 4, 5, 6.
  static void Event15(Tr_Events& t) { t.RespawnPoint(4); }
  static void Event16(Tr_Events& t) { t.RespawnPoint(5); }
  static void Event17(Tr_Events& t) { t.RespawnPoint(6); }

  // 18, once by the director's flag: the antenna, once tower 1 is on.
  static void Event18(Tr_Events& t) {
    Scene_Events& se = t.Director();
    // The once-only mark is on the director, so it holds for each trigger with this id, and this
    // trigger's own used stays false.
    if (se.antena_ev || !t.Tower(1)) return;
    se.antena_ev = true;
    se.EventoAntena();
    t.Subtitle(15, 3, 3);
    t.Notification(7, 4, 9);
    t.PlayMusic(0.5f, 4, 12);
  }

  // 19, until it destroys itself.
  static void Event19(Tr_Events& t) {
    if (t.used) return;
    t.Subtitle(19, 0, 3);
    t.Notification(9, 2, 7);
    // Destroying the trigger is what makes this happen once. No routine is started on it, so no
    // wait of its own is left pending.
    Destroy(t.objectRef());
  }

  // 20, until it destroys itself, once tower 2 is on.
  static void Event20(Tr_Events& t) {
    // Before tower 2 is on the trigger returns without destroying itself, so it is still there for
    // a later visit.
    if (t.used || !t.Tower(2)) return;
    t.Sound(41);
    t.Subtitle(20, 7, 3);
    Destroy(t.objectRef());
  }

  // 21, once: the second cut scene, once tower 1 is on.
  static void Event21(Tr_Events& t) {
    if (Once(t, t.Tower(1))) t.CutScene(6);
  }

  // 22, once: tower 3 on, the way to the helipad.
  static void Event22(Tr_Events& t) {
    if (!Once(t, t.Tower(3))) return;
    Scene_Events& se = t.Director();
    se.Spawn(7, 5, 1.5f);
    t.Target(9, 4);
    t.DoorOn(0).Door_17(true);
    // Keeps event 9 from sending new enemies, while the two routines below remove those already
    // present.
    se.noSpawnZarn = true;
    t.StartRoutine(t.DestroyRandomElements(0));
    t.StartRoutine(t.DestroyAliens(0));
    t.Notification(14, 4, 9);
    t.PlayMusic(0.5f, 5, 12);
    t.Sound(30);
    t.DirectorObject(25).SetActive(false);
    t.Subtitle(35, 3, 4);
  }

  // 23, once: the third saucer, on the pier.
  static void Event23(Tr_Events& t) {
    if (!Once(t)) return;
    t.PauseMenu(false);
    t.StartRoutine(t.DestroyRandomElements(0));
    t.StartRoutine(t.DestroyAliens(0));
    t.Director().ThirdZarn();
    t.Sound(7);
    t.Disarm();
  }

  // 24, each entry while not used (nothing sets it: control goes at once):
  // the island's end.
  static void Event24(Tr_Events& t) {
    if (t.used) return;
    t.PauseMenu(false);
    t.LockWeapon();
    t.StartRoutine(t.ATCPlayer(0, false));
    t.StartRoutine(t.Fade(0, true, 0.2f));
    t.Sound(13);
    t.Director().ShowCredits();
  }

  // 25, once.
  static void Event25(Tr_Events& t) {
    if (Once(t)) t.PlayMusic(0.5f, 3, 11);
  }

  // 26, once: a staged look round o0, o1, o0 and o2 for 33 s.
  static void Event26(Tr_Events& t) {
    if (!Once(t)) return;
    t.PauseMenu(false);
    t.LockWeapon();
    // All these routines start now, each with its own delay, so the numbers are times from entry
    // and not gaps: o0 at 0, o1 at 4.3, o0 at 12, o2 at 26, and control back at 33. A longer scene
    // needs both 33s moved together.
    t.StartRoutine(t.ATCPlayer(0, false));
    t.StartRoutine(t.ATCPlayer(33, true));
    t.StartRoutine(t.StopLookAT(33));
    t.StartRoutine(t.ChangeTargetLookPlayer(0, 0));
    t.StartRoutine(t.ChangeTargetLookPlayer(4.3f, 1));
    t.StartRoutine(t.ChangeTargetLookPlayer(12, 0));
    t.StartRoutine(t.ChangeTargetLookPlayer(26, 2));
    t.Subtitle(29, 2, 4);
    // Switches on o3 at 8 s, while the view is still on o1.
    t.StartRoutine(t.DelayPortal(8));
    t.Own(4).SetActive(true);
  }

  // 27, once, after the boss: the last cut scene (the weapon is not locked).
  static void Event27(Tr_Events& t) {
    if (!Once(t, t.Director().bossZarn)) return;
    // StartCutScene and not CutScene, because CutScene ends with Disarm, which would also lock the
    // weapon.
    t.StartCutScene(9);
    t.HideHud();
    t.RemoveWeapon();
  }

  // 28, 29, 30, once: the radios' messages.
  static void Event28(Tr_Events& t) {
    if (!Once(t)) return;
    Radio(t, 1).PlaySound(1);
    t.Subtitle(39, 0, 7.5f);
    t.Subtitle(40, 8, 7);
  }
  static void Event29(Tr_Events& t) {
    if (!Once(t, t.Tower(2))) return;
    // The subtitles are timed by hand against this one sound, with pauses between them: the first
    // ends at 5.5 and the next starts at 9.
    Radio(t, 1).PlaySound(1);
    t.Subtitle(41, 0, 5.5f);
    t.Subtitle(42, 9, 7);
    t.Subtitle(43, 16.5f, 7.5f);
  }
  static void Event30(Tr_Events& t) {
    if (!Once(t)) return;
    Radio(t, 1).PlaySound(1);
    t.Subtitle(38, 0, 12);
  }

  // 31, once, with item 8.
  static void Event31(Tr_Events& t) {
    if (!Once(t, t.Item(8))) return;
    t.Sound(34);
    Destroy(ObjectRef(&t.Own(0)));
    t.Own(1).SetActive(true);
    t.PlayMusic(0.4f, 8, 7);
  }

  // 32, in parts: the way to the dock.
  static void Event32(Tr_Events& t) {
    // Two independent parts: the first waits for item 0, the second for the saucers to be
    // destroyed. Either may come first, and one entry can run both.
    if (Once(t, t.Item(0))) {
      t.StartRoutine(t.DelayNoSpawn(5, true));
      t.StartRoutine(t.DelaySound(5, 40));
    }
    if (t.subed == 0 && t.Director().zarnsDestroyed) {
      t.subed = 1;
      t.StopMusic(1);
    }
  }

  // 33, each entry.
  static void Event33(Tr_Events& t) { t.DestroyAlEnemies(); }

  // 34, once.
  static void Event34(Tr_Events& t) {
    if (Once(t)) t.PlayMusic(0.2f, 1, 14);
  }

  // 35, once.
  static void Event35(Tr_Events& t) {
    if (Once(t)) t.SnapDoorOpen(0);
  }

  // 36, once: only marks itself.
  static void Event36(Tr_Events& t) { Once(t); }

  // 37, once, after the event on o0 has acted.
  static void Event37(Tr_Events& t) {
    // Events 14 and 36 do nothing but set used, which makes them fit to stand on o0 here.
    if (!Once(t, t.EventOn(0).used)) return;
    t.EmitterOn(1).Play();
    t.SnapDoorOpen(2);
    t.Own(3).SetActive(true);
    t.Own(4).SetActive(true);
    // The object switched on just above lives for 10 s. Note the order of arguments, index first
    // and then seconds.
    t.StartRoutine(t.DestroyObject(4, 10));
  }

  // Pairs an id with its function. Find searches by id, so the order of rows is free, but an id
  // given twice would run only its first row.
  struct Row {
    int id;
    Event run;
  };
  static const Row kRows[];

  // The event of `id`; null for an id of the catalogue not built yet.
  static Event Find(int id);
};

// evCount | far end (2) | on the way back (1) | return point (0)
const Tr_Events::Catalogue::CorridorStep Tr_Events::Catalogue::kCorridor[11] = {
    /* 0 */ {Far0, Way0, false, Back0},
    /* 1 */ {Far1, nullptr, false, Back1},
    /* 2 */ {Far2, Way2, true, Back2},
    /* 3 */ {Far3, Way3, false, Back3},
    /* 4 */ {Far2, Way4, false, Back4},
    /* 5 */ {Far5, nullptr, false, Back5},
    /* 6 */ {Far3, Way3, false, Back6},
    /* 7 */ {Far2, Way4, false, Back7},
    /* 8 */ {nullptr, nullptr, false, Back8},
    /* 9 */ {nullptr, nullptr, false, Back9},
    /* 10 */ {nullptr, nullptr, false, nullptr},
};

const Tr_Events::Catalogue::Row Tr_Events::Catalogue::kRows[] = {
    {0, Event0},   {1, Event1},   {2, Event2},   {3, Event3},   {4, Event4},   {5, Event5},
    {6, Event6},   {7, Event7},   {8, Event8},   {9, Event9},   {10, Event10}, {11, Event11},
    {12, Event12}, {13, Event13}, {14, Event14}, {15, Event15}, {16, Event16}, {17, Event17},
    {18, Event18}, {19, Event19}, {20, Event20}, {21, Event21}, {22, Event22}, {23, Event23},
    {24, Event24}, {25, Event25}, {26, Event26}, {27, Event27}, {28, Event28}, {29, Event29},
    {30, Event30}, {31, Event31}, {32, Event32}, {33, Event33}, {34, Event34}, {35, Event35},
    {36, Event36}, {37, Event37},
};

Tr_Events::Catalogue::Event Tr_Events::Catalogue::Find(int id) {
  // Searched first, so an id here wins over the same id in the house or laboratory rows.
  for (const Row& r : kRows)
    if (r.id == id) return r.run;
  // The other scenes' ids live beside this file, one file a scene family.
  for (std::span<const TrEventRow> rows : {HouseTrEventRows(), LabTrEventRows()})
    for (const TrEventRow& r : rows)
      if (r.id == id) return r.run;
  // Null makes OnTriggerEnter report the id as not built.
  return nullptr;
}

// --- Creation and entry ------------------------------------------------------

void Tr_Events::OnStart() {
  // Found first, because the game manager is looked up on it. Without a game manager the chapter
  // counts as 0, the island.
  gm = FindWithTag("GM");
  player = FindWithTag("Player");
  GameManager* game = FindGameManager(gm);
  chp = game ? game->chapter : 0;
  sm = FindWithTag("SME");
  if (!sm) return;
  // Only the director of the current chapter is set and the others stay null. Outside chapter 0 a
  // call to Director therefore throws.
  if (chp == 2)
    sel = sm->GetComponent<Scene_Events_Lab>();
  else if (chp == 1)
    sem2 = sm->GetComponent<SEM2>();
  else if (chp == 0)
    se = sm->GetComponent<Scene_Events>();
}

void Tr_Events::OnTriggerEnter(Collider& other) {
  // A copy, so that an event that raises the director's counter sees the new
  // value only at the next entry: one step of a chain per entry.
  if (chp == 0 && se) evCount = se->evCount;
  SceneObject& o = other.gameObject();
  if (!o.CompareTag("Player")) {
    // Only id 12 reacts to anything but the player. Its catalogue function is empty, yet its row
    // is needed, or a player walking in would be reported as an event not built.
    if (id == 12) KillZone(o);
    return;
  }
  // Ids outside 0 to 90 are ignored silently, while an id inside the range without a function is
  // reported below.
  if (id < 0 || id > 90) return;
  if (Catalogue::Event run = Catalogue::Find(id)) {
    run(*this);
    return;
  }
  NotBuilt(*this, ("event " + std::to_string(id)).c_str());
}

void Tr_Events::KillZone(SceneObject& other) {
  if (other.CompareTag("Alien")) {
    // Goes through a routine with a wait of 0, unlike the stalker, which takes its damage
    // directly.
    StartRoutine(DestroyPerAlien(0, ObjectRef(&other)));
  } else if (other.CompareTag("Stalker")) {
    if (auto* stalker = other.GetComponent<Stalker_Patrol_00>()) stalker->TakeDamage(1000);
  }
}

// --- Shared steps ------------------------------------------------------------

void Tr_Events::LightsOff() {
  SwitchHotelLights(Director(), false);
}
void Tr_Events::LightsOn() {
  SwitchHotelLights(Director(), true);
}
void Tr_Events::CloseDoor(int i) {
  DoorOn(i).CloseDoors();
}
void Tr_Events::SnapDoorShut(int i) {
  DoorOn(i).CloseDoorsQuicly();
}
void Tr_Events::SnapDoorOpen(int i) {
  DoorOn(i).OpenDoorQuickly();
}

void Tr_Events::HideHud() {
  if (auto* ui = On<UI>(gm)) ui->UIElementsATC(0.5f, false);
}

void Tr_Events::RemoveWeapon() {
  if (auto* weapons = On<WeaponControl>(player)) weapons->SetRemoveWeapon();
}

void Tr_Events::LockWeapon() {
  if (auto* p = On<Player>(player)) p->lockWeapon = true;
}

void Tr_Events::Disarm() {
  // Takes away the controls on screen, the use of the weapon and the weapon itself. Event 27 calls
  // two of the three by hand to leave out the lock.
  HideHud();
  LockWeapon();
  RemoveWeapon();
}

// The cut scene plays behind a fade with the player object switched off; the
// template's own end brings the player back.
void Tr_Events::StartCutScene(int t) {
  PauseMenu(false);
  StartRoutine(DestroyRandomElements(0));
  StartRoutine(ATCPlayer(0, false));
  StartRoutine(Fade(0, true, 0.5f));
  // The player object goes off 3 s after the fade is started, so it does not vanish in plain view;
  // control is already taken away by ATCPlayer above.
  StartRoutine(DisablePlayer(3, false));
  Director().Spawn(t, 4, 1.5f);
}

void Tr_Events::CutScene(int t) {
  StartCutScene(t);
  Disarm();
}

void Tr_Events::PauseMenu(bool val) {
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = val;
}

void Tr_Events::Sound(int n) {
  PlaySoundOnGM(n);
}

void Tr_Events::PlayMusic(float v, float s, int n) {
  // Like the subtitle, notification and waypoint steps, this does nothing when the component is
  // absent, whereas a missing object or door of the event is a fault.
  if (auto* m = On<Music>(gm)) m->PlayMusic(v, s, n);
}

void Tr_Events::StopMusic(float s) {
  if (auto* m = On<Music>(gm)) m->StopMusic(s);
}

void Tr_Events::Subtitle(int n, float s, float t) {
  if (auto* sub = On<Subtitles>(gm)) sub->SetSubtitle(n, s, t);
}

void Tr_Events::Notification(int n, float s, float t) {
  if (auto* note = On<Notifications>(gm)) note->SetNotification(n, s, t);
}

void Tr_Events::Target(int n, float after) {
  // SetTarget takes the delay first, so the arguments change places: Target(8, 71) becomes
  // SetTarget(71, 8).
  if (auto* waypoint = FindWithTag<MissionWaypoint>("MainCamera")) waypoint->SetTarget(after, n);
}

void Tr_Events::RespawnPoint(int n) {
  if (auto* death = On<Death_Event>(gm)) death->SetRespawnPosition(n);
}

bool Tr_Events::Tower(int k) const {
  GameManager* game = FindGameManager(gm);
  // With no game manager the answer is false, so events that wait for a tower stay closed, while
  // event 9 takes its saucer branch.
  return game && at(game->atc_towers, k, "atc_towers");
}

bool Tr_Events::Item(int i) const {
  auto* inventory = On<Inventory>(gm);
  return inventory && at(inventory->items, i, "items");
}

SceneObject& Tr_Events::Own(int i) const {
  ObjectRef o = at(objects, i, "objects");
  // An empty slot faults with its index, for example "objects[2] is none", so a badly filled scene
  // shows at the step that needs the object. Steps already taken are not undone.
  if (!o) throw GameFault("objects[" + std::to_string(i) + "] is none");
  return *o;
}

Doors& Tr_Events::DoorOn(int i) const {
  return Need<Doors>(Own(i), "Doors");
}
Tr_Events& Tr_Events::EventOn(int i) const {
  return Need<Tr_Events>(Own(i), "Tr_Events");
}
AudioSource& Tr_Events::EmitterOn(int i) const {
  return Need<AudioSource>(Own(i), "AudioSource");
}

Scene_Events& Tr_Events::Director() const {
  // Only chapter 0 sets se, so an event using the island director from another chapter's scene
  // ends here.
  if (!se) throw GameFault("no island director (Scene_Events on \"SME\")");
  return *se.get();
}

SceneObject& Tr_Events::DirectorObject(int i) const {
  ObjectRef o = at(Director().objects, i, "Scene_Events.objects");
  if (!o) throw GameFault("Scene_Events.objects[" + std::to_string(i) + "] is none");
  return *o;
}

FirstPersonController* Tr_Events::Controller() const {
  return On<FirstPersonController>(player);
}
LookAt* Tr_Events::View() const {
  return FindWithTag<LookAt>("MainCamera");
}

// --- Operations and routines -------------------------------------------------

void Tr_Events::ResetJoystick() {
  if (auto* death = On<Death_Event_Lab>(gm)) death->ResetJoystick();
}

void Tr_Events::DestroyAlEnemies() {
  // Tower 1 decides which enemy is hunting, the same switch event 9 uses to choose what to send.
  if (Tower(1)) {
    if (auto* stalker = On<Stalker_Patrol_00>(FindWithTag("Stalker"))) stalker->TakeDamage(1000);
    return;
  }
  aliens = FindAllWithTag("Alien");
  for (ObjectRef& a : aliens)
    if (auto* alien = On<Alien_Patrol_00>(a)) alien->TakeDamage(1000);
}

void Tr_Events::RestoreUI(bool val) {
  auto* ui = On<UI>(gm);
  if (!ui) return;
  for (int i = 0; i < kControls; ++i)
    if (ObjectRef c = at(ui->controls, i, "UI.controls")) c->SetActive(val);
}

Routine Tr_Events::ATCPlayer(float sec, bool val) {
  co_await Wait(sec);
  if (auto* fps = On<FPSPlayer>(gm)) fps->ATCPlayer(val);
}

Routine Tr_Events::ATCMenu(float sec, bool val) {
  co_await Wait(sec);
  PauseMenu(val);
}

Routine Tr_Events::ATCControls(float sec, bool val) {
  co_await Wait(sec);
  RestoreUI(val);
}

Routine Tr_Events::SetUIElement(float sec, int i, bool val) {
  co_await Wait(sec);
  if (auto* ui = On<UI>(gm))
    if (ObjectRef c = at(ui->controls, i, "UI.controls")) c->SetActive(val);
}

Routine Tr_Events::ControlBack(float sec) {
  co_await Wait(sec);
  // The joystick is reset before the controls are shown again, so it does not return in its old
  // state.
  ResetJoystick();
  RestoreUI(true);
}

Routine Tr_Events::DelayCustomMovement(float sec, float val0, float val1) {
  co_await Wait(sec);
  if (FirstPersonController* fpc = Controller()) fpc->StopMovement(val0, val1);
}

Routine Tr_Events::DelayMovement(float sec) {
  co_await Wait(sec);
  // The pair 2 and 7.2 is also used by StopLookAT and DestroyAlienJS to give movement back after
  // StopMovement(0, 0); change it in all three places.
  if (FirstPersonController* fpc = Controller()) fpc->StopMovement(2, 7.2f);
}

Routine Tr_Events::StopLookAT(float sec) {
  co_await Wait(sec);
  FirstPersonController* fpc = Controller();
  // Undoes ChangeTargetLookPlayer: controller on, target emptied, view blocked again, then camera
  // turning and movement restored.
  if (fpc) fpc->SetEnabled(true);
  if (LookAt* view = View()) {
    view->target = ObjectRef();
    view->block = true;
  }
  if (fpc) {
    fpc->rotCamera = true;
    fpc->StopMovement(2, 7.2f);
  }
}

Routine Tr_Events::ChangeTargetLookPlayer(float sec, int i) {
  co_await Wait(sec);
  // The controller is disabled before the view gets its target, so that player input and LookAt do
  // not both steer. It stays disabled through later target changes until StopLookAT.
  if (FirstPersonController* fpc = Controller()) fpc->SetEnabled(false);
  if (LookAt* view = View()) {
    view->target = ObjectRef(&Own(i));
    view->block = false;
  }
}

Routine Tr_Events::DisablePlayer(float sec, bool val) {
  co_await Wait(sec);
  if (player) player->SetActive(val);
}

Routine Tr_Events::Fade(float sec, bool val, float time) {
  // Not a coroutine itself: it hands back the routine FadeAfter makes, and the wait happens there.
  // DelaySound does the same with SoundAfter.
  return FadeAfter(sec, val, time);
}

Routine Tr_Events::DelaySound(float sec, int i) {
  return SoundAfter(sec, i);
}

Routine Tr_Events::LockUnlockDoor(float sec, bool val) {
  co_await Wait(sec);
  DoorOn(0).block = val;
  // Switched off whatever val is, so the routine suits the end of a lock, as in Back7, and not the
  // start of one.
  if (GameManager* game = FindGameManager(gm); game && game->dr) game->dr->SetActive(false);
}

Routine Tr_Events::SetNoSpawn(float sec, bool val) {
  co_await Wait(sec);
  Director().noSpawnZarn = val;
}

Routine Tr_Events::DelayNoSpawn(float sec, bool val) {
  co_await Wait(sec);
  // Same effect as SetNoSpawn. Both are registered by name as operations, so neither can be
  // dropped on the strength of the calls in the code alone.
  Director().noSpawnZarn = val;
}

Routine Tr_Events::DelayEvsPlus(float sec) {
  co_await Wait(sec);
  evs += 1;
}

Routine Tr_Events::DelayPortal(float sec) {
  co_await Wait(sec);
  // Scenes start it by name too, on triggers that may have no portal.
  if (objects.size() > 3 && objects[3]) objects[3]->SetActive(true);
}

Routine Tr_Events::DelayAlarm(float sec) {
  co_await Wait(sec);
  // Needs an AudioSource on the trigger itself as well as on o0; if either is missing the fault
  // comes before runAtc is set.
  Need<AudioSource>(gameObject(), "AudioSource").Play();
  EmitterOn(0).Play();
  if (FirstPersonController* fpc = Controller()) fpc->runAtc = true;
}

Routine Tr_Events::DestroyObject(int i, float sec) {
  co_await Wait(sec);
  Destroy(ObjectRef(&Own(i)));
}

Routine Tr_Events::DestroyKidAlien(float sec) {
  co_await Wait(sec);
  Destroy(ObjectRef(&Own(1)));
}

Routine Tr_Events::DestroyAlienJS() {
  co_await Wait(5);
  // Gives back what event 4 took at count 6, then removes o2. The waits of 0 start the existing
  // routines without further delay.
  StartRoutine(ATCPlayer(0, true));
  if (LookAt* view = View()) {
    view->block = true;
    view->target = ObjectRef();
  }
  if (FirstPersonController* fpc = Controller()) fpc->StopMovement(2, 7.2f);
  StartRoutine(ATCMenu(0, true));
  Destroy(ObjectRef(&Own(2)));
}

Routine Tr_Events::DestroyWindowLight() {
  co_await Wait(0.1);
  Destroy(ObjectRef(&DirectorObject(32)));
}

Routine Tr_Events::CabineEvent00() {
  co_await Wait(2);
  // Counted from 2 s after entry, so this line comes at 14 s, clear of subtitle 37, which event 6
  // shows from 0 to 10.
  Subtitle(0, 12, 8);
  // The old waypoint is hidden first; the new target follows 10 s later.
  if (auto* waypoint = FindWithTag<MissionWaypoint>("MainCamera")) waypoint->ATCWaypoint(false);
  Target(1, 10);
  Notification(1, 9, 7);
}

Routine Tr_Events::DestroyAliens(float sec) {
  co_await Wait(sec);
  aliens = FindAllWithTag("Alien");
  // Removes the objects outright, whatever scripts they carry, where DestroyAlEnemies deals damage
  // through Alien_Patrol_00.
  for (ObjectRef& a : aliens) Destroy(a);
}

Routine Tr_Events::DestroyRandomElements(float sec) {
  co_await Wait(sec);
  projectiles = FindAllWithTag("ProjectileAlien");
  // Takes one object tagged "Zarn", while aliens and projectiles are all collected and destroyed.
  if (ObjectRef saucer = FindWithTag("Zarn")) Destroy(saucer);
  aliens = FindAllWithTag("Alien");
  for (ObjectRef& a : aliens) Destroy(a);
  for (ObjectRef& p : projectiles) Destroy(p);
  StopMusic(0);
}

Routine Tr_Events::DestroyAliensVigilants(float sec) {
  co_await Wait(sec);
  for (ObjectRef& a : FindAllWithTag("Alien"))
    if (auto* guard = On<Alien_Vigilant>(a)) {
      guard->StandState();
      guard->TakeDamage(1000);
    }
  StopMusic(1);
}

// The object is passed by value because the routine outlives the call: a reference parameter could
// dangle after the wait. The component is looked up only afterwards, and an object without
// Alien_Patrol_00 is left alone.
Routine Tr_Events::DestroyPerAlien(float sec, ObjectRef other) {
  co_await Wait(sec);
  if (auto* alien = On<Alien_Patrol_00>(other)) {
    alien->StandState();
    alien->TakeDamage(1000);
  }
}

}  // namespace zarn
