/*
 * Checks what the player's two rays do with what they hit, how items are taken, and what a
 * checkpoint saves and a retry gives back. The use tests put tagged boxes ahead of the beam and
 * call Interact by hand. The recording tests leave a ray resting on a symbol until its countdown
 * ends, then read the calls that reached a watched director. The checkpoint tests move the rig in
 * and out of a trigger box. Frames are stepped after objects are placed or moved, so that the rays
 * and the trigger work on the new positions.
 */
#include "PlayerFixture.h"
#include "hud/NoteObject.h"
#include "hud/Notes.h"
#include "platform/physics/BoxCollider.h"
#include "player/Cam_Holder.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/PlayerRc.h"
#include "player/RaycastCamera.h"
#include "player/Symbol.h"
#include "state/CheckPoint.h"
#include "story/Doors.h"
#include "story/Scene_Events.h"
#include "story/Scene_Events_Lab.h"
#include "weapons/WeaponControl.h"
#include "weapons/WeaponScript.h"

namespace zarn::testing {
namespace {

// The real laboratory director, with the calls the recording ray makes on
// each symbol noted on their way through.
class WatchedLab : public Scene_Events_Lab {
 public:
  // Kept in call order. Some tests compare the whole list, so an extra or misplaced call fails as
  // well as a missing one.
  std::vector<std::string> calls;
  void EventAfterSymbolRecorded(ObjectRef point) override {
    // Noted before the base call, so the number is the count on entry and whatever the base call
    // sets off is listed after it.
    calls.push_back("check " + std::to_string(signsRecorded));
    Scene_Events_Lab::EventAfterSymbolRecorded(point);
  }
  void KillAliens(float sec) override {
    calls.push_back("kill");
    Scene_Events_Lab::KillAliens(sec);
  }
  void PlayRadio() override {
    calls.push_back("radio");
    Scene_Events_Lab::PlayRadio();
  }
  void PlaySound(int i) override {
    calls.push_back("sound " + std::to_string(i));
    Scene_Events_Lab::PlaySound(i);
  }
  // Names the real director as base, so that the ray's search for its director on the "SME" object
  // can accept this class.
  static void describe(Describe<WatchedLab>& d) { d.base<Scene_Events_Lab>(); }
};

class UseRay : public PlayerGame {
 protected:
  // A thing in front of the view: its origin `origin` metres ahead, its
  // front face `face` metres ahead.
  SceneObject& Thing(const char* tag, float origin, float face) {
    // Things are placed along +z from the beam, so these tests rely on the rig still facing that
    // way.
    const Vec3 beam = Beam().position();
    SceneObject& o = engine->CreateObject(tag);
    o.SetTag(tag);
    o.SetPosition(beam + Vec3(0, 0, origin));
    // The box is centred on the origin, so its depth is twice the distance from origin to face:
    // 2.6 and 1.0 give 3.2. The face must be nearer than the origin, or the depth is not positive.
    o.AddComponent<BoxCollider>().size = {1, 1, 2 * (origin - face)};
    return o;
  }
  [[nodiscard]] SceneObject& Beam() const { return *rc().beam; }
  [[nodiscard]] PlayerRc& rc() const { return *rig().GetComponent<PlayerRc>(); }
  [[nodiscard]] Inventory& inventory() const { return OnGM<Inventory>(); }
};

TEST_F(UseRay, ReachIsMeasuredToTheObjectsOriginNotTheHitPoint) {
  SceneObject& far = Thing("Item", 2.6f, 1.0f);
  far.AddComponent<Item>().amount = 5;
  engine->Step(kFrame);
  // The ray does hit the box, so tag and objectCast are filled in even out of reach; only the
  // pickup is withheld.
  rc().Interact();
  EXPECT_EQ(rc().tag, "Item");
  EXPECT_EQ(rc().objectCast, ObjectRef(&far));
  EXPECT_EQ(inventory().ammoShotgun, 0) << "the face is 1 m away, the origin 2.6 m";

  // The same box now has its origin at 2.4 and its face at 0.8, which puts the limit of reach
  // somewhere between 2.4 and 2.6.
  far.SetPosition(Beam().position() + Vec3(0, 0, 2.4f));
  engine->Step(kFrame);
  rc().Interact();
  EXPECT_EQ(inventory().ammoShotgun, 5);
  engine->Step(kFrame);
  EXPECT_FALSE(FindByName("Item")) << "the pickup is gone";
}

TEST_F(UseRay, TheTagChoosesTheHandler) {
  SceneObject& note = Thing("Note", 1.5f, 1.0f);
  note.AddComponent<NoteObject>().id = 2;
  engine->Step(kFrame);
  rc().Interact();
  EXPECT_EQ(rc().tag, "Note");
  EXPECT_TRUE(OnGM<Notes>().noteCanvas->activeSelf()) << "the reader opened";

  // The crate goes to the same spot, so the note has to be gone first or it could still take the
  // hit. The frame lets the removal take effect.
  Destroy(ObjectRef(&note));
  engine->Step(kFrame);
  SceneObject& crate = Thing("Crate", 1.5f, 1.0f);
  crate.AddComponent<Item>().amount = 5;  // an item, but not tagged as one
  engine->Step(kFrame);
  rc().Interact();
  // The crate was hit and its tag read, so the unchanged ammunition shows that carrying an Item is
  // not enough without the tag.
  EXPECT_EQ(rc().tag, "Crate");
  EXPECT_EQ(inventory().ammoShotgun, 0);
}

TEST_F(UseRay, ADoorInReachIsUsedByThePlayer) {
  SceneObject& o = Thing("Door", 2.0f, 1.5f);
  auto& door = o.AddComponent<Doors>();
  engine->Step(kFrame);
  rc().Interact();
  EXPECT_EQ(rc().tag, "Door");
  EXPECT_TRUE(door.player) << "the door learns who opens it before its rule runs";

  // A thing tagged as a door but without one is passed over.
  Destroy(&door);
  // Only the component was destroyed; the object keeps its box and its "Door" tag. The ray still
  // reports it, and the missing Doors must not raise a fault.
  engine->Step(kFrame);
  rc().Interact();
  EXPECT_EQ(rc().objectCast, ObjectRef(&o));
  EXPECT_EQ(engine->faultCount(), 0);
}

TEST_F(UseRay, TheHolderFindsItsTargetAndTheFirstAliensGoTenSecondsLater) {
  SceneObject& sme = engine->CreateObject("SME");
  sme.SetTag("SME");
  auto& director = sme.AddComponent<Scene_Events>();
  // Entries 1 and 2 stand for the first aliens, which must still exist just before ten seconds and
  // be gone just after.
  for (int i : {1, 2}) director.tempObjs[i] = &engine->CreateObject("Aliens0" + std::to_string(i));
  SceneObject& target = Thing("Untagged", 8, 7.5f);
  // Thing uses its first argument as both name and tag, so the name is set separately to leave the
  // object untagged.
  target.SetName("Target_00");
  // The director hands the holder its object 7 three seconds after it starts.
  director.objects.resize(8);
  director.objects[7] = &target;
  auto& holder = *FindWithTag<Cam_Holder>("CamHolder");
  // Starts the search by hand; one frame is enough for it to hit the target and switch itself off.
  holder.look = true;
  engine->Step(kFrame);
  // The ten seconds run from the frame in which the target was found, so the clock is restarted
  // here.
  Mark();
  EXPECT_FALSE(holder.look) << "the search ends on the target";
  RunTo(10 - kFrame);
  EXPECT_FALSE(director.evs[3]);
  EXPECT_TRUE(director.tempObjs[1]);
  RunTo(10 + kFrame);
  EXPECT_TRUE(director.evs[3]);
  EXPECT_FALSE(director.tempObjs[1]) << "destroyed";
  EXPECT_FALSE(director.tempObjs[2]);
  EXPECT_EQ(holder.se.get(), &director);
  EXPECT_EQ(engine->faultCount(), 0);
}

TEST_F(UseRay, ItemsByKind) {
  Inventory& inv = inventory();
  // The second argument is 0, yet the count rises to 1: a battery pickup adds one whatever amount
  // is passed here.
  inv.AddItem(1, 0);
  EXPECT_EQ(inv.batteries, 1);
  inv.AddItem(28, 0);
  EXPECT_TRUE(ui().controls[1]->activeSelf()) << "the camera button shows";
  EXPECT_FALSE(inv.items[28]) << "but the camera itself is not owned";
  // Id 2 is set so that a refusal is down to the camera not being owned. The check passes with no
  // camera object as well as with an inactive one.
  player().id = 2;
  player().SetCamera();
  EXPECT_FALSE(player().camera && player().camera->activeSelf());
  inv.SetItem(28);
  EXPECT_TRUE(inv.items[28]);
  // Two calls of AddItem and one of SetItem, with one pickup sound for each.
  EXPECT_EQ(audio().PlayCount("sfx_31_item_pickup"), 3);
}

class Recording : public PlayerGame {
 protected:
  void SetUp() override {
    PlayerGame::SetUp();
    // The registry can outlive a single test in the same process, so the type is added only if it
    // is not there yet.
    if (!Registry::Find("WatchedLab")) Registry::Add(TypeOf<WatchedLab>());
    SceneObject& sme = engine->CreateObject("Lab");
    sme.SetTag("SME");
    lab = &sme.AddComponent<WatchedLab>();
    // The tests read entries up to index 32, so 33 are needed.
    for (int i = 0; i < 33; ++i)
      lab->objects.push_back(&engine->CreateObject("Entry" + std::to_string(i)));
    SceneObject& ray = engine->CreateObject("Ray");
    ray.SetPosition({0, 1, 0});
    cam = &ray.AddComponent<RaycastCamera>();
    // The length and the remaining time are both set, so that the first countdown starts full at
    // one second.
    cam->rc_secs = cam->rc_time = 1;
    cam->distanceMax = 20;
    engine->Step(kFrame);
    // An assertion rather than an expectation, because without a director the tests that follow
    // would have nothing to observe.
    ASSERT_EQ(cam->sel.get(), lab) << "the ray finds its director on \"SME\"";
  }
  // Runs a frame before it returns, so the ray has already met the new box when the caller goes
  // on. Only "R_Object" gets a Symbol; other tags make plain obstacles.
  SceneObject& Put(const char* tag, float z) {
    SceneObject& o = engine->CreateObject(tag);
    o.SetTag(tag);
    o.SetPosition({0, 1, z});
    o.AddComponent<BoxCollider>();
    if (std::string(tag) == "R_Object") o.AddComponent<Symbol>();
    engine->Step(kFrame);
    return o;
  }
  // The next symbol recorded after `before` ones: recording switched on,
  // the ray resting on a fresh symbol until it is taken.
  void RecordAfter(int before) {
    lab->signsRecorded = before;
    // A finished recording switches the ray's object off, so each round has to switch it on again
    // and refill the countdown.
    cam->gameObject().SetActive(true);
    cam->rc_time = cam->rc_secs;
    Put("R_Object", 5);
    // One second of countdown plus a margin, counted from now because several rounds can share one
    // clock.
    RunTo(Now() + 1.2);
  }
  WatchedLab* lab = nullptr;
  RaycastCamera* cam = nullptr;
};

TEST_F(Recording, AMissKeepsTheCountdownAndAWallResetsIt) {
  SceneObject& symbol = Put("R_Object", 5);
  RunTo(0.5);
  // About half of the second is left. The exact value is kept because the miss below must not
  // change it at all.
  const float half = cam->rc_time;
  EXPECT_LT(half, 0.6f);
  symbol.SetActive(false);  // the ray now hits nothing
  RunTo(1.0);
  EXPECT_FLOAT_EQ(cam->rc_time, half);
  // The frame inside Put is enough for the reset. The countdown goes back to the full second as
  // soon as the ray meets something that is not a symbol.
  Put("Wall", 3);
  EXPECT_FLOAT_EQ(cam->rc_time, cam->rc_secs);
}

TEST_F(Recording, ARestingRayRecordsAndTheCountReachesTheDirector) {
  Put("R_Object", 5);
  RunTo(1.2);
  EXPECT_EQ(lab->signsRecorded, 1);
  EXPECT_FALSE(cam->gameObject().activeSelf()) << "recording ends";
  EXPECT_EQ(ui().txt_SymbolNum->text(), "1");
  // The count already stands at 1 when the director is asked, and a first symbol sets off neither
  // the kill nor the radio.
  EXPECT_EQ(lab->calls, (std::vector<std::string>{"sound 42", "check 1"}));
}

TEST_F(Recording, NoAlienChecksTheSeventhEighthOrTenth) {
  for (int before : {5, 6, 7, 8, 9}) {
    // Cleared for each round, so that a check from an earlier symbol cannot be taken for this one.
    lab->calls.clear();
    RecordAfter(before);
    const int count = before + 1;
    EXPECT_EQ(lab->signsRecorded, count);
    // Counts 6 to 10 are tried: 6 and 9 must be checked, while 7, 8 and 10 must not.
    const bool checked = std::find(lab->calls.begin(), lab->calls.end(),
                                   "check " + std::to_string(count)) != lab->calls.end();
    EXPECT_EQ(checked, count != 7 && count != 8 && count != 10) << count;
  }
  EXPECT_TRUE(lab->secondSection);
  EXPECT_TRUE(lab->thirdSection);
  EXPECT_TRUE(lab->objects[9]->activeSelf()) << "the seventh opens the way";
  EXPECT_TRUE(lab->objects[21]->activeSelf());
  EXPECT_TRUE(lab->objects[32]->activeSelf());
}

TEST_F(Recording, TheSeventhAndEighthFreeAndBarTheirDoors) {
  // Door N is the Doors on the director's entry N; 5 and 24 start open to
  // the player, the others barred.
  auto door = [&](int i) -> Doors& { return *lab->objects[i]->GetComponent<Doors>(); };
  for (int i : {5, 8, 18, 19, 20, 24}) lab->objects[i]->AddComponent<Doors>().block = true;
  door(5).block = door(24).block = false;
  // This door is here only to be destroyed later, which leaves an entry that exists but has no
  // door.
  lab->objects[7]->AddComponent<Doors>();
  // The seventh symbol bars door 5 and frees 8 and 20. Doors 18, 19 and 24 wait for the eighth.
  RecordAfter(6);
  EXPECT_TRUE(door(5).block);
  EXPECT_FALSE(door(8).block);
  EXPECT_FALSE(door(20).block);
  EXPECT_TRUE(door(18).block) << "not yet";
  RecordAfter(7);
  EXPECT_FALSE(door(18).block);
  EXPECT_FALSE(door(19).block);
  EXPECT_TRUE(door(24).block);
  EXPECT_TRUE(lab->secondSection);
  // An entry without a door, or no entry at all, is passed over.
  Destroy(lab->objects[7]->GetComponent<Doors>());
  // Entries from 9 up are gone, so 18 to 20 no longer exist, and 8 is the last one left. Barring
  // it again shows that the seventh still frees the doors it can find.
  lab->objects.resize(9);
  door(8).block = true;
  RecordAfter(6);
  EXPECT_EQ(lab->signsRecorded, 7);
  EXPECT_FALSE(door(8).block);
  EXPECT_EQ(engine->faultCount(), 0);
}

TEST_F(Recording, TheSixthStopsTheMusicAndPlaysTheRadio) {
  // The ray is still switched on from SetUp, so presetting the count is enough to make the next
  // symbol the sixth.
  lab->signsRecorded = 5;
  Put("R_Object", 5);
  RunTo(1.2);
  EXPECT_EQ(lab->calls, (std::vector<std::string>{"sound 42", "check 6", "kill", "radio"}));
  // The symbol is taken at about one second and the subtitle follows two seconds later, so 3.3
  // leaves a small margin.
  RunTo(3.3);
  EXPECT_FALSE(subtitles().subtitle->text().empty()) << "subtitle 60 after 2 s";
}

class Checkpoints : public PlayerGame {
 protected:
  void SetUp() override {
    PlayerGame::SetUp();
    SceneObject& pad = engine->CreateObject("Pad");
    pad.SetPosition({0, 0, 5});
    auto& box = pad.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Centred on the pad, the box spans z from 4 to 6, so the -5 used by WalkOut is well clear of
    // it.
    box.size = {2, 2, 2};
    pad.AddComponent<CheckPoint>();
    engine->Step(kFrame);
  }
  void WalkIn() {
    // The rig is placed inside, not walked there. Two frames then pass, so that the overlap is
    // noticed before the test reads what was saved.
    rig().SetPosition({0, 0, 5});
    engine->Step(kFrame);
    engine->Step(kFrame);
  }
  void WalkOut() {
    rig().SetPosition({0, 0, -5});
    engine->Step(kFrame);
    engine->Step(kFrame);
  }
};

TEST_F(Checkpoints, WithoutWeaponOneOnlyTheCartridgesAreSaved) {
  auto& inv = OnGM<Inventory>();
  inv.ammoShotgun = 7;
  // A marker value: with no weapon one there is no magazine to read, and the save must leave this
  // 3 as it is instead of writing zero.
  inv.tempMagShotgun = 3;
  WalkIn();
  EXPECT_EQ(inv.tempAmmoShotgun, 7);
  EXPECT_EQ(inv.tempMagShotgun, 3);
}

TEST_F(Checkpoints, WithWeaponOneItsMagazineIsSavedToo) {
  auto& control = *rig().GetComponent<WeaponControl>();  // the rig's own slots
  // The gun is carried on the rig, put away while another slot is in hand.
  SceneObject& gun = engine->CreateObject("Shotgun");
  gun.SetParent(&rig());
  // The gun is inactive, and its magazine must still be found and saved.
  gun.SetActive(false);
  gun.AddComponent<WeaponScript>().mag = 4;
  // Weapon one means index 1; slot 0 is left empty.
  control.weapons = {ObjectRef(), ObjectRef(&gun)};
  auto& inv = OnGM<Inventory>();
  inv.ammoShotgun = 9;
  WalkIn();
  EXPECT_EQ(inv.tempAmmoShotgun, 9);
  EXPECT_EQ(inv.tempMagShotgun, 4);
  // Every entry saves again.
  WalkOut();
  // Lower than the 9 saved before, so the second entry must overwrite the old value and not keep
  // the larger one.
  inv.ammoShotgun = 2;
  WalkIn();
  EXPECT_EQ(inv.tempAmmoShotgun, 2);
}

TEST_F(Checkpoints, ARetryPutsTheSavedMagazineBackInWeaponOne) {
  auto& control = *rig().GetComponent<WeaponControl>();  // the rig's own slots
  SceneObject& gun = engine->CreateObject("Shotgun");
  gun.SetParent(&rig());
  auto& script = gun.AddComponent<WeaponScript>();
  script.mag = 5;
  control.weapons = {ObjectRef(), ObjectRef(&gun)};
  auto& inv = OnGM<Inventory>();
  inv.ammoShotgun = 6;
  WalkIn();
  // Both values are changed after the save, so the 5 and 6 below can only come from the saved
  // copies.
  script.mag = 1;
  inv.ammoShotgun = 0;
  inv.SetTempAmmo();
  EXPECT_EQ(script.mag, 5);
  EXPECT_EQ(inv.ammoShotgun, 6);
}

}  // namespace
}  // namespace zarn::testing
