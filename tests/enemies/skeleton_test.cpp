// The combat, saucer, cinematic and effect components as a scene sees
// them: every one placed with its defaults, saved back to the scene-file
// form and loaded again, the operations other components and content call
// by name present with the right number of arguments, and routines started
// by their names.
#include <string>
#include <vector>

#include "../platform/core/Fixtures.h"
#include "platform/core/SceneLoader.h"

namespace zarn::testing {
namespace {

// Each entry serves as the registered type name, the object's name and its path in the scene. A
// type added here is covered by the save and load test at once; a type named in kStarted must also
// stand here, since its routine is started on the placed object.
constexpr const char* kTypes[] = {
    // weapons
    "WeaponControl", "UI_Weapons", "WeaponScript", "PlasmaGun", "SetWeaponProjectionMatrix",
    "Rocket_Launcher", "Missil", "MissilAutoDestroy", "Pyrel_PhysicsMotion_PlasmaGun",
    "EffectSettings", "Plasma_Attack", "Laser", "Cubo",
    // enemies
    "Alien_Stalker", "Alien_Vigilant", "FieldView", "FieldView_02", "RaycastRadio",
    "RaycastRadio_02", "Patrol_Point", "Alien_Patrol_00", "Stalker_Patrol_00", "Stalker_Patrol_01",
    "Zarn_LP", "Alien_00", "Alien_ev_00", "Alien_Idle_Stalk", "SpawnObj", "AutoDestroy",
    "Pyrel_PhysicsMotion",
    // saucers
    "Zarn_Patrol", "Zarn_Patrol_00", "Zarn_Patrol_02", "Zarn", "Abduction", "AbductionEnd",
    // cinematics
    "CamTargetCinematic", "CamDoorEvent", "Cinematic_00", "Cinematic_01", "Cinematic_Stalker",
    "Female_Cinematic", "KidAnim",
    // effects
    "FlashingLight", "Luz_Parpadeantes", "BlinkingCtrl", "SetMaterial", "Film", "CustomImageEffect",
    "Fan_Rotation", "Rotar", "CameraFacing", "CameraLookAt", "Ocean", "Cube"};

// One object per component type, named after it, every field at its default.
Json OneOfEach() {
  Json objects = Json::array();
  // Every object sits at the root with a single component and no settings, so nothing refers to
  // anything else and each type has to manage with its own defaults.
  for (const char* type : kTypes)
    objects.push_back({{"name", type}, {"components", Json::array({{{"type", type}}})}});
  return {{"objects", objects}};
}

class CombatSkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame after loading lets the components run once with nothing wired up, so a type that
    // cannot bear empty references already fails here, before the test body.
    scene = &engine.scenes().LoadFromJson("Skeleton", OneOfEach(), "skeleton.json");
    engine.Step(1.0 / 60);
  }
  // Relies on OneOfEach naming each root object after its component: "Ocean" is looked up as the
  // path "/Ocean", then as a component of that name on the object found.
  [[nodiscard]] Component& Get(std::string_view type) const {
    ObjectRef o = scene->Find("/" + std::string(type));
    EXPECT_TRUE(o) << type;
    Component* c = o ? o->GetComponentByName(type) : nullptr;
    EXPECT_NE(c, nullptr) << type;
    return *c;
  }

  // A fresh engine for each test, so routines or scenes left by one cannot affect another. The
  // scene pointer below refers into this engine and is valid only as long as it lives.
  Engine engine{BareConfig("combat-skeleton")};
  Scene* scene = nullptr;
};

TEST_F(CombatSkeletonTest, EveryTypeLoadsSavesAndLoadsAgain) {
  PathSaveContext refs;
  Json copy = {{"objects", Json::array()}};
  for (const char* type : kTypes) {
    Component& c = Get(type);
    // Reads every registered field through its getter. The value is thrown away, because the point
    // is only that no getter throws on a default-built component.
    for (const FieldInfo& f : c.type().fields)
      EXPECT_NO_THROW((void)f.get(c)) << type << "." << f.name;
    copy["objects"].push_back(SceneLoader::Save(c.gameObject(), refs));
  }
  // The copy gets its own scene name and loads beside the original in the same engine. Only
  // loading without an exception is checked; the values are not compared with those saved.
  EXPECT_NO_THROW(engine.scenes().LoadFromJson("Copy", copy, "copy.json"));
}

// An operation looked up by name and the number of arguments its callers pass. Renaming a method
// or changing its parameters would still compile at a caller that uses a string, so this table is
// what notices.
struct Call {
  const char* type;
  const char* op;
  int arity;
};

// What other components, animation events and UI bindings call by name.
constexpr Call kCalls[] = {
    {"Alien_Patrol_00", "TakeDamage", 1},
    {"Alien_Patrol_00", "StandState", 0},
    {"Stalker_Patrol_00", "TakeDamage", 1},
    {"Stalker_Patrol_00", "StandState", 0},
    {"Zarn_Patrol_00", "TakeDamage", 1},
    {"Zarn_Patrol_02", "TakeDamage", 1},
    {"Alien_Vigilant", "TakeDamage", 1},
    {"Alien_Vigilant", "StandState", 0},
    {"Alien_Stalker", "Follow", 1},
    {"Alien_Vigilant", "Follow", 1},
    {"Alien_Vigilant", "StopChase", 0},
    {"Alien_Vigilant", "SetDestinationPoint", 1},
    {"Alien_Vigilant", "SetDestinationCheck", 1},
    {"Alien_Vigilant", "SetDestinationLastPoint", 0},
    {"Alien_Vigilant", "PlayFootStepAudio", 0},
    {"Alien_00", "PlayFootStepAudio", 0},
    {"RaycastRadio", "SetOnTrigger", 1},
    {"WeaponControl", "AddWeapon", 2},
    {"WeaponControl", "SetRemoveWeapon", 0},
    {"WeaponControl", "SetRestoreWeapon", 0},
    {"WeaponControl", "SetAmmoInventory", 0},
    {"UI_Weapons", "UpdateAmmoWeapon", 1},
    {"UI_Weapons", "UpdateMagSize", 1},
    {"UI_Weapons", "UpdateAmmoInventory", 1},
    {"WeaponScript", "CheckAmmoInventory", 0},
    {"WeaponScript", "LoadMag", 0},
    {"WeaponScript", "LoadSingle", 0},
    {"WeaponScript", "RemoveAmmo", 0},
    {"WeaponScript", "NoAmmo", 1},
    {"WeaponScript", "r_Single", 0},
    {"WeaponScript", "rFinish", 0},
    {"WeaponScript", "Eject", 0},
    {"PlasmaGun", "LoadMag", 0},
    {"PlasmaGun", "NoAmmo", 1},
    {"SpawnObj", "Spawn", 3},
    {"SpawnObj", "Stalker", 2},
    {"SpawnObj", "SpawnZarn", 2},
    {"SpawnObj", "SpawnZarnOnPlayer", 2},
    {"Pyrel_PhysicsMotion", "KillPlayer", 0},
    {"AbductionEnd", "StartAbduction", 0},
    {"Female_Cinematic", "SetWalk", 0},
    {"KidAnim", "EndigCredits", 0},
    {"CamDoorEvent", "Close", 0},
    {"SetMaterial", "SetLamps", 1},
};

TEST_F(CombatSkeletonTest, OperationsOthersCallAreThereWithTheirArguments) {
  // Works on the type registry alone, without the placed objects. A missing type or operation ends
  // the test at once, as there would be nothing to ask for its arity, while a wrong arity is
  // reported and the loop goes on.
  for (const Call& call : kCalls) {
    const TypeInfo* info = Registry::Find(call.type);
    ASSERT_NE(info, nullptr) << call.type;
    const OpInfo* op = info->FindOp(call.op);
    ASSERT_NE(op, nullptr) << call.type << "." << call.op;
    EXPECT_EQ(op->arity, call.arity) << call.type << "." << call.op;
  }
}

// A routine to start on the placed component of that type, with the one value handed to it.
struct Started {
  const char* type;
  const char* routine;
  double arg;
};

// Routines that scene files, animation events and scenarios start by name.
constexpr Started kStarted[] = {
    {"Alien_Stalker", "SetDifficulty", 3},
    {"Alien_Stalker", "StartPatrolling", 2},
    {"Alien_Vigilant", "StartPatrolling", 2},
    {"RaycastRadio", "SetDifficulty", 0.2},
    {"FieldView", "SetDifficulty", 3},
    {"Alien_00", "StartChasing", 2},
    {"Zarn_Patrol", "GoBack", 22},
    {"Abduction", "AbductPlayer", 4},
    {"Cinematic_00", "StartCinematic", 1},
    {"CamDoorEvent", "ATCCloseButton", 5},
    {"Ocean", "Drowning", 0},
    {"Cube", "SetPlayerPosition", 3},
};

TEST_F(CombatSkeletonTest, RoutinesStartByName) {
  for (const Started& s : kStarted) {
    Component& c = Get(s.type);
    const OpInfo* op = c.type().FindOp(s.routine);
    ASSERT_NE(op, nullptr) << s.type << "." << s.routine;
    // StartRoutineByName is given exactly one value here, so each routine must be registered with
    // one parameter.
    EXPECT_EQ(op->arity, 1) << s.type << "." << s.routine;
    StartRoutineByName(c, s.routine, s.arg);
  }
  // All the routines then run on side by side in one scene for half a second. No outcome is
  // checked: the test passes if starting and stepping them with default fields neither throws nor
  // crashes.
  StepSeconds(engine, 0.5);
}

}  // namespace
}  // namespace zarn::testing
