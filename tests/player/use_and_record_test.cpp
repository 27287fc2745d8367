#include "PlayerFixture.h"
#include "hud/NoteObject.h"
#include "hud/Notes.h"
#include "platform/physics/BoxCollider.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/PlayerRc.h"
#include "player/RaycastCamera.h"
#include "player/Symbol.h"
#include "state/CheckPoint.h"

namespace zarn::testing {
namespace {

// The laboratory director's interface as the recording ray reaches it.
class LabStandIn : public Component {
 public:
  std::vector<ObjectRef> objects;
  int signsRecorded = 0;
  bool secondSection = false, thirdSection = false;
  std::vector<std::string> calls;
  void EventAfterSymbolRecorded(ObjectRef) {
    calls.push_back("check " + std::to_string(signsRecorded));
  }
  void KillAliens(float) { calls.push_back("kill"); }
  void PlayRadio() { calls.push_back("radio"); }
  void PlaySound(int i) { calls.push_back("sound " + std::to_string(i)); }
  void EventsAfterSymbol8() { calls.push_back("after 8"); }
  void OpenDoorsElevtaor() { calls.push_back("elevator"); }
  static void describe(Describe<LabStandIn>& d) {
    d.field("objects", &LabStandIn::objects)
        .field("signsRecorded", &LabStandIn::signsRecorded)
        .field("secondSection", &LabStandIn::secondSection)
        .field("thirdSection", &LabStandIn::thirdSection)
        .op("EventAfterSymbolRecorded", &LabStandIn::EventAfterSymbolRecorded)
        .op("KillAliens", &LabStandIn::KillAliens)
        .op("PlayRadio", &LabStandIn::PlayRadio)
        .op("PlaySound", &LabStandIn::PlaySound)
        .op("EventsAfterSymbol8", &LabStandIn::EventsAfterSymbol8)
        .op("OpenDoorsElevtaor", &LabStandIn::OpenDoorsElevtaor);
  }
};

class UseRay : public PlayerGame {
 protected:
  // A thing in front of the view: its origin `origin` metres ahead, its
  // front face `face` metres ahead.
  SceneObject& Thing(const char* tag, float origin, float face) {
    const Vec3 beam = Beam().position();
    SceneObject& o = engine->CreateObject(tag);
    o.SetTag(tag);
    o.SetPosition(beam + Vec3(0, 0, origin));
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
  rc().Interact();
  EXPECT_EQ(rc().tag, "Item");
  EXPECT_EQ(rc().objectCast, ObjectRef(&far));
  EXPECT_EQ(inventory().ammoShotgun, 0) << "the face is 1 m away, the origin 2.6 m";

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

  Destroy(ObjectRef(&note));
  engine->Step(kFrame);
  SceneObject& crate = Thing("Crate", 1.5f, 1.0f);
  crate.AddComponent<Item>().amount = 5;  // an item, but not tagged as one
  engine->Step(kFrame);
  rc().Interact();
  EXPECT_EQ(rc().tag, "Crate");
  EXPECT_EQ(inventory().ammoShotgun, 0);
}

TEST_F(UseRay, ItemsByKind) {
  Inventory& inv = inventory();
  inv.AddItem(1, 0);
  EXPECT_EQ(inv.batteries, 1);
  inv.AddItem(28, 0);
  EXPECT_TRUE(ui().controls[1]->activeSelf()) << "the camera button shows";
  EXPECT_FALSE(inv.items[28]) << "but the camera itself is not owned";
  player().id = 2;
  player().SetCamera();
  EXPECT_FALSE(player().camera && player().camera->activeSelf());
  inv.SetItem(28);
  EXPECT_TRUE(inv.items[28]);
  EXPECT_EQ(audio().PlayCount("sfx_31_item_pickup"), 3);
}

class Recording : public PlayerGame {
 protected:
  void SetUp() override {
    PlayerGame::SetUp();
    if (!Registry::Find("LabStandIn")) Registry::Add(TypeOf<LabStandIn>());
    SceneObject& sme = engine->CreateObject("Lab");
    lab = &sme.AddComponent<LabStandIn>();
    for (int i = 0; i < 33; ++i)
      lab->objects.push_back(&engine->CreateObject("Entry" + std::to_string(i)));
    SceneObject& ray = engine->CreateObject("Ray");
    ray.SetPosition({0, 1, 0});
    cam = &ray.AddComponent<RaycastCamera>();
    cam->rc_secs = cam->rc_time = 1;
    cam->distanceMax = 20;
    cam->sel = Ref<Component>(lab);
    engine->Step(kFrame);
    cam->sel = Ref<Component>(lab);
  }
  SceneObject& Put(const char* tag, float z) {
    SceneObject& o = engine->CreateObject(tag);
    o.SetTag(tag);
    o.SetPosition({0, 1, z});
    o.AddComponent<BoxCollider>();
    if (std::string(tag) == "R_Object") o.AddComponent<Symbol>();
    engine->Step(kFrame);
    return o;
  }
  LabStandIn* lab = nullptr;
  RaycastCamera* cam = nullptr;
};

TEST_F(Recording, AMissKeepsTheCountdownAndAWallResetsIt) {
  SceneObject& symbol = Put("R_Object", 5);
  RunTo(0.5);
  const float half = cam->rc_time;
  EXPECT_LT(half, 0.6f);
  symbol.SetActive(false);  // the ray now hits nothing
  RunTo(1.0);
  EXPECT_FLOAT_EQ(cam->rc_time, half);
  Put("Wall", 3);
  EXPECT_FLOAT_EQ(cam->rc_time, cam->rc_secs);
}

TEST_F(Recording, ARestingRayRecordsAndTheCountReachesTheDirector) {
  Put("R_Object", 5);
  RunTo(1.2);
  EXPECT_EQ(lab->signsRecorded, 1);
  EXPECT_FALSE(cam->gameObject().activeSelf()) << "recording ends";
  EXPECT_EQ(ui().txt_SymbolNum->text(), "1");
  EXPECT_EQ(lab->calls, (std::vector<std::string>{"sound 42", "check 1"}));
}

TEST_F(Recording, NoAlienChecksTheSeventhEighthOrTenth) {
  for (int before : {5, 6, 7, 8, 9}) {
    lab->calls.clear();
    lab->signsRecorded = before;
    cam->gameObject().SetActive(true);
    cam->rc_time = cam->rc_secs;
    Put("R_Object", 5);
    RunTo(Now() + 1.2);
    const int count = before + 1;
    EXPECT_EQ(lab->signsRecorded, count);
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

TEST_F(Recording, TheSixthStopsTheMusicAndPlaysTheRadio) {
  lab->signsRecorded = 5;
  Put("R_Object", 5);
  RunTo(1.2);
  EXPECT_EQ(lab->calls, (std::vector<std::string>{"sound 42", "check 6", "kill", "radio"}));
  RunTo(3.3);
  EXPECT_FALSE(subtitles().subtitle->text().empty()) << "subtitle 60 after 2 s";
}

// Weapons arrive later; until then the test gives the rig stand-ins with
// the fields the checkpoint reads, under the names it looks for.
class WeaponControl : public Component {
 public:
  std::vector<ObjectRef> weapons;
  static void describe(Describe<WeaponControl>& d) { d.field("weapons", &WeaponControl::weapons); }
};
class WeaponScript : public Component {
 public:
  int mag = 0;
  static void describe(Describe<WeaponScript>& d) { d.field("mag", &WeaponScript::mag); }
};

class Checkpoints : public PlayerGame {
 protected:
  void SetUp() override {
    PlayerGame::SetUp();
    SceneObject& pad = engine->CreateObject("Pad");
    pad.SetPosition({0, 0, 5});
    auto& box = pad.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 2, 2};
    pad.AddComponent<CheckPoint>();
    engine->Step(kFrame);
  }
  void WalkIn() {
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
  inv.tempMagShotgun = 3;
  WalkIn();
  EXPECT_EQ(inv.tempAmmoShotgun, 7);
  EXPECT_EQ(inv.tempMagShotgun, 3);
}

TEST_F(Checkpoints, WithWeaponOneItsMagazineIsSavedToo) {
  const TypeInfo* control = Registry::Find("WeaponControl");
  if (!control) Registry::Add(TypeOf<WeaponControl>());
  if (!Registry::Find("WeaponScript")) Registry::Add(TypeOf<WeaponScript>());
  Component& wc = rig().AddComponent(*Registry::Find("WeaponControl"));
  SceneObject& gun = engine->CreateObject("Shotgun");
  Component& ws = gun.AddComponent(*Registry::Find("WeaponScript"));
  ws.type().FindField("mag")->set(ws, Value(4));
  const FieldInfo* weapons = wc.type().FindField("weapons");
  ASSERT_NE(weapons, nullptr);
  auto* standIn = dynamic_cast<WeaponControl*>(&wc);
  if (!standIn) GTEST_SKIP() << "the real WeaponControl is here: fill its slot 1 the way it wants";
  standIn->weapons = {ObjectRef(), ObjectRef(&gun)};
  auto& inv = OnGM<Inventory>();
  inv.ammoShotgun = 9;
  WalkIn();
  EXPECT_EQ(inv.tempAmmoShotgun, 9);
  EXPECT_EQ(inv.tempMagShotgun, 4);
  // Every entry saves again.
  WalkOut();
  inv.ammoShotgun = 2;
  WalkIn();
  EXPECT_EQ(inv.tempAmmoShotgun, 2);
}

}  // namespace
}  // namespace zarn::testing
