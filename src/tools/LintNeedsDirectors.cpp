// What the chapters' directors need of their scene: the entries of their
// own lists their sequences and routines read (Object(i), Carried<T>(i),
// Entry and at() in src/story/Scene_Events*.cpp and SEM2.cpp), the entries
// the trigger events, doors, objects and the death handler reach through
// the director's helpers (SetLights, Spawn, ...), and what the director reads
// on "GM": its rig objects, respawn points, spawner, effects, songs, texts.
#include "tools/LintNeeds.h"

#include "audio/FadeAudio.h"
#include "audio/SoundEffects.h"
#include "effects/SetMaterial.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Light.h"
#include "platform/render/VolumetricLight.h"
#include "player/Linterna.h"
#include "player/Player.h"
#include "story/Doors.h"
#include "tools/LintRows.h"
#include "weapons/WeaponControl.h"

namespace zarn::tools {

namespace {

constexpr Carries kAnimator{Has<Animator>, "Animator"};
constexpr Carries kAudio{Has<AudioSource>, "AudioSource"};
constexpr Carries kDoors{Has<Doors>, "Doors"};
constexpr Carries kLamp{Has<SetMaterial>, "SetMaterial"};
constexpr Carries kVolumetric{Has<VolumetricLight>, "VolumetricLight"};
constexpr Carries kLight{Has<Light>, "Light"};
constexpr Carries kTorch{Has<Linterna>, "Linterna"};
constexpr Carries kMover{Has<CharacterController>, "CharacterController"};
constexpr Carries kPlayer{Has<Player>, "Player"};
constexpr Carries kEffectPlayer{Has<SoundEffects>, "SoundEffects"};
constexpr Carries kFadeAudio{Has<FadeAudio>, "FadeAudio"};

bool HasWeapons(const SceneObject& o) {
  return o.GetComponentInChildren<WeaponControl>(true) != nullptr;
}
constexpr Carries kWeapons{HasWeapons, "WeaponControl"};

constexpr const char* kGameObjects = "GM:GameManager.objects";
constexpr const char* kGmTemplates = "GM:SpawnObj.templates";
constexpr const char* kGmPoints = "GM:SpawnObj.positions";
constexpr const char* kSmeTemplates = "SME:SpawnObj.templates";
constexpr const char* kSmePoints = "SME:SpawnObj.positions";
constexpr const char* kRespawns = "GM:Death_Event.positions";
constexpr const char* kLabRespawns = "GM:Death_Event_Lab.positions";
constexpr const char* kControls = "GM:UI.controls";

constexpr int A = kEvery;

constexpr ListNeed kIslandRows[] = {
    // Its own sequences and routines.
    Need(A, kOwn, 1, kAnimator),
    Slot(A, kOwn, 2),
    Need(A, kOwn, 3),
    Need(A, kOwn, 7),
    Need(A, kOwn, 9, kDoors),
    Need(A, kOwn, 10, kVolumetric),
    Need(A, kOwn, 11),
    Need(A, kOwn, 12, kAudio),
    Need(A, kOwn, 13),
    Need(A, kOwn, 17),
    Need(A, kOwn, 18),
    Need(A, kOwn, 19, kAudio),
    Need(A, kOwn, 21),
    Need(A, kOwn, 23),
    Need(A, kOwn, 24, kDoors),
    Need(A, kOwn, 24, kAnimator),
    Need(A, kOwn, 24, kAudio),
    Need(A, kOwn, 33, kAudio),
    Need(A, kOwn, 34, kAudio),
    Need(A, kOwn, 35, kAudio),
    Slot(A, "tempObjs", 1),
    Slot(A, "tempObjs", 2),
    Need(A, "alien_event", 2),
    // The hotel's switches go over every entry; the corridor's events name
    // lights 1 and 6, light points and lamps 0.
    Need(A, "lights_hotel", kEach),
    Need(A, "lights_hotel", 6),
    Need(A, "rp_hotel", kEach),
    Need(A, "rp_hotel", 0),
    Need(A, "lamps_hotel", kEach, kLamp),
    Need(A, "lamps_hotel", 0, kLamp),
    // Flags the objects, doors and the death handler set.
    Need(A, "evs", 5),
    // Spawned through Spawn and InvokeTemplate: the corridor, the doors, the
    // ambush light, the battle saucers (template 10 at points 7 to 9) and the
    // death handler's retry.
    Need(A, "templates", 1),
    Need(A, "templates", 2),
    Need(A, "templates", 3),
    Need(A, "templates", 4),
    Need(A, "templates", 7),
    Need(A, "templates", 8),
    Need(A, "templates", 10),
    Need(A, "positions", 0),
    Need(A, "positions", 1),
    Need(A, "positions", 2),
    Need(A, "positions", 3),
    Need(A, "positions", 5),
    Need(A, "positions", 6),
    Need(A, "positions", 7),
    Need(A, "positions", 8),
    Need(A, "positions", 9),
    // On "GM".
    Need(A, kGameObjects, 2, kLight),
    Need(A, kGameObjects, 2, kTorch),
    Need(A, kGameObjects, 6, kMover),
    Need(A, kGameObjects, 6, kPlayer),
    Need(A, kGameObjects, 6, kWeapons),
    Need(A, kGameObjects, 7),
    Need(A, kGameObjects, 8),
    Need(A, kRespawns, 0),
    Need(A, kRespawns, 3),
    Need(A, kGmTemplates, 0),
    Need(A, kGmTemplates, 1),
    Need(A, kGmTemplates, 3),
    Need(A, kGmTemplates, 5),
    Need(A, kGmPoints, 1),
    Need(A, kEffects, 4),
    Need(A, kEffects, 19),
    Need(A, kEffects, 30),
    Need(A, kEffects, 35),
    Need(A, kEffects, 38),
    Need(A, kSongs, 12),
    Need(A, kSongs, 16),
    Need(A, kNotifications, 0),
    Need(A, kNotifications, 2),
    Need(A, kNotifications, 13),
    Need(A, kNotifications, 18),
    Need(A, kNotifications, 19),
    Need(A, kSubtitles, 6),
    Need(A, kSubtitles, 36),
};

constexpr ListNeed kLabRows[] = {
    Need(A, kOwn, 0, kDoors),
    Need(A, kOwn, 1, kDoors),
    Need(A, kOwn, 10, kAnimator),
    Need(A, kOwn, 11, kAnimator),
    Need(A, kOwn, 15),
    Need(A, kOwn, 19, kDoors),
    Need(A, kOwn, 23, kEffectPlayer),
    Need(A, kOwn, 25, kDoors),
    Need(A, kOwn, 26, kAudio),
    Need(A, kOwn, 26, kFadeAudio),
    Need(A, kOwn, 28),
    Need(A, kOwn, 29, kAudio),
    Need(A, "events", 8),
    Need(A, kSmeTemplates, 3),
    Need(A, kSmePoints, 5),
    Need(A, kGameObjects, 14),
    Need(A, kRespawns, 13),
    Need(A, kLabRespawns, 2),
    Need(A, kLabRespawns, 13),
    Need(A, kControls, 8),
    Need(A, kEffects, 61),
    Need(A, kEffects, 63),
    Need(A, kNotifications, 20),
};

constexpr ListNeed kHouseRows[] = {
    Need(A, kOwn, 0),       Need(A, "events", 0),   Need(A, kSmeTemplates, 0),
    Need(A, kSmePoints, 1), Need(A, kSmePoints, 2),
};

}  // namespace

std::span<const ListNeed> IslandDirectorNeeds() {
  return kIslandRows;
}

std::span<const ListNeed> LabDirectorNeeds() {
  return kLabRows;
}

std::span<const ListNeed> HouseDirectorNeeds() {
  return kHouseRows;
}

}  // namespace zarn::tools
