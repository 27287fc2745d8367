/*
 * Holds the rows for trigger events and doors, the pairs of scenes that are loaded together, and
 * the index that ties every table to a component type. A row says which entry of which list an id
 * reads and what that entry must carry. The lint asks Catalogues() for the index, picks the rows
 * whose id matches a component's `id` field or is kEvery, and groups them by list. The accessors
 * return spans over arrays with static storage, so callers may keep pointers to rows. An id
 * without rows of its own is not reported, so a new id goes unchecked until it gets some.
 */
#include "tools/LintNeeds.h"
#include "tools/LintRows.h"

#include "audio/SoundsAmbient.h"
#include "cinematics/CamDoorEvent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "player/Objects.h"
#include "player/Radio_Objects.h"
#include "story/Doors.h"
#include "story/Tr_Events.h"

namespace zarn::tools {

namespace {

// Read as tag, component type and field: the `positions` of the Death_Event on the object tagged
// "GM". The index of a row is the point itself, so event 15, which sets point 4, needs a list of
// at least 5. The tables for directors and objects define the same string for themselves; a
// renamed field has to be changed in all three.
constexpr const char* kRespawns = "GM:Death_Event.positions";

// Read from each id's function in src/story/Tr_Events*.cpp: Own(i),
// DoorOn(i), EventOn(i), EmitterOn(i), the radio, animator and ambient
// helpers, and DirectorObject(i).
constexpr ListNeed kTrEvents[] = {
    {3, kOwn, 0, Has<Tr_Events>, "Tr_Events"},
    {3, kOwn, 1, Has<Doors>, "Doors"},
    {3, kOwn, 2, nullptr, nullptr},
    {3, kOwn, 3, nullptr, nullptr},
    {3, kIsland, 5, nullptr, nullptr},
    {4, kOwn, 0, Has<Doors>, "Doors"},
    {4, kOwn, 1, Has<Doors>, "Doors"},
    {4, kOwn, 2, nullptr, nullptr},
    {4, kOwn, 3, nullptr, nullptr},
    {4, kIsland, 30, nullptr, nullptr},
    {4, kIsland, 31, nullptr, nullptr},
    {5, kOwn, 0, Has<Doors>, "Doors"},
    {6, kOwn, 2, Has<AudioSource>, "AudioSource"},
    {6, kOwn, 2, Has<Radio_Objects>, "Radio_Objects"},
    {6, kIsland, 33, nullptr, nullptr},
    {22, kOwn, 0, Has<Doors>, "Doors"},
    {22, kIsland, 25, nullptr, nullptr},
    {26, kOwn, 4, nullptr, nullptr},
    {28, kOwn, 1, Has<Radio_Objects>, "Radio_Objects"},
    {29, kOwn, 1, Has<Radio_Objects>, "Radio_Objects"},
    {30, kOwn, 1, Has<Radio_Objects>, "Radio_Objects"},
    {31, kOwn, 0, nullptr, nullptr},
    {31, kOwn, 1, nullptr, nullptr},
    {35, kOwn, 0, Has<Doors>, "Doors"},
    {37, kOwn, 0, Has<Tr_Events>, "Tr_Events"},
    {37, kOwn, 1, Has<AudioSource>, "AudioSource"},
    {37, kOwn, 2, Has<Doors>, "Doors"},
    {37, kOwn, 3, nullptr, nullptr},
    {37, kOwn, 4, nullptr, nullptr},
    {50, kOwn, 1, Has<Doors>, "Doors"},
    {51, kOwn, 0, Has<SoundsAmbient>, "SoundsAmbient"},
    {51, kOwn, 1, Has<Doors>, "Doors"},
    {52, kOwn, 0, Has<AudioSource>, "AudioSource"},
    {52, kOwn, 0, Has<SoundsAmbient>, "SoundsAmbient"},
    {52, kOwn, 1, Has<Tr_Events>, "Tr_Events"},
    {53, kOwn, 0, Has<AudioSource>, "AudioSource"},
    {53, kOwn, 1, Has<Animator>, "Animator"},
    {53, kOwn, 2, nullptr, nullptr},
    {54, kOwn, 0, Has<Animator>, "Animator"},
    {54, kOwn, 2, Has<Doors>, "Doors"},
    {54, kOwn, 3, nullptr, nullptr},
    {55, kOwn, 0, nullptr, nullptr},
    {60, kOwn, 0, Has<Tr_Events>, "Tr_Events"},
    {60, kOwn, 1, Has<AudioSource>, "AudioSource"},
    {64, kOwn, 0, nullptr, nullptr},
    {66, kOwn, 0, Has<AudioSource>, "AudioSource"},
    {66, kOwn, 1, nullptr, nullptr},
    {71, kOwn, 0, Has<Tr_Events>, "Tr_Events"},
    {71, kOwn, 4, nullptr, nullptr},
    // The respawn points the ids set (RespawnPoint(N)).
    Need(6, kRespawns, 1),
    Need(11, kRespawns, 2),
    Need(15, kRespawns, 4),
    Need(16, kRespawns, 5),
    Need(17, kRespawns, 6),
    // The effects (Sound(N)), songs (PlayMusic(.., N)) and texts (Subtitle,
    // Notification) each id plays and shows.
    Need(3, kEffects, 0),
    Need(3, kEffects, 36),
    Need(3, kSongs, 2),
    Need(4, kEffects, 8),
    Need(4, kEffects, 19),
    Need(4, kEffects, 37),
    Need(6, kSubtitles, 8),
    Need(6, kSubtitles, 37),
    Need(6, kNotifications, 17),
    Need(7, kEffects, 7),
    Need(7, kSongs, 4),
    Need(8, kEffects, 7),
    Need(9, kSongs, 8),
    Need(13, kEffects, 13),
    Need(18, kSongs, 12),
    Need(18, kSubtitles, 15),
    Need(18, kNotifications, 7),
    Need(19, kSubtitles, 19),
    Need(19, kNotifications, 9),
    Need(20, kEffects, 41),
    Need(20, kSubtitles, 20),
    Need(22, kEffects, 30),
    Need(22, kSongs, 12),
    Need(22, kSubtitles, 35),
    Need(22, kNotifications, 14),
    Need(23, kEffects, 7),
    Need(24, kEffects, 13),
    Need(25, kSongs, 11),
    Need(26, kSubtitles, 29),
    Need(28, kSubtitles, 39),
    Need(28, kSubtitles, 40),
    Need(29, kSubtitles, 41),
    Need(29, kSubtitles, 42),
    Need(29, kSubtitles, 43),
    Need(30, kSubtitles, 38),
    Need(31, kEffects, 34),
    Need(31, kSongs, 7),
    Need(34, kSongs, 14),
    Need(38, kEffects, 7),
    Need(40, kSongs, 1),
    Need(48, kEffects, 48),
    Need(48, kSongs, 17),
    Need(55, kEffects, 43),
    Need(60, kSongs, 20),
    Need(63, kEffects, 70),
    Need(69, kEffects, 0),
    Need(69, kSongs, 18),
    Need(71, kEffects, 43),
    Need(74, kEffects, 65),
    Need(74, kSongs, 23),
    Need(79, kSongs, 26),
    Need(80, kSongs, 25),
};

// Read from each rule of src/story/Doors.cpp (kRules) and the helpers it
// calls: Own(i) and what Need<> asks of it.
constexpr ListNeed kDoors[] = {
    // The rules open with clip 0 (Open, OpenViaO0, OpenDoor) and refuse
    // with clip 1 (Locked): both are asked of every door.
    {kEvery, "sounds", 0, nullptr, nullptr},
    {kEvery, "sounds", 1, nullptr, nullptr},
    {0, kOwn, 0, Has<Tr_Events>, "Tr_Events"},
    {0, kOwn, 1, Has<Doors>, "Doors"},
    {0, kOwn, 2, Has<AudioSource>, "AudioSource"},
    {0, kOwn, 3, nullptr, nullptr},
    {8, kOwn, 0, Has<Animator>, "Animator"},
    {9, kOwn, 0, Has<Doors>, "Doors"},
    {10, kOwn, 0, Has<Animator>, "Animator"},
    {11, kOwn, 0, Has<Animator>, "Animator"},
    {12, kOwn, 0, Has<Animator>, "Animator"},
    {13, kOwn, 0, Has<Animator>, "Animator"},
    {14, kOwn, 0, Has<Doors>, "Doors"},
    {15, kOwn, 0, Has<Animator>, "Animator"},
    {16, kOwn, 0, Has<Animator>, "Animator"},
    {18, kOwn, 0, Has<Animator>, "Animator"},
    {19, kOwn, 0, Has<Animator>, "Animator"},
    {20, kOwn, 0, nullptr, nullptr},
    {21, kOwn, 0, Has<Animator>, "Animator"},
    {22, kOwn, 0, Has<Objects>, "Objects"},
    {25, kOwn, 0, Has<Animator>, "Animator"},
    {26, kOwn, 0, Has<Animator>, "Animator"},
    {31, kOwn, 1, Has<CamDoorEvent>, "CamDoorEvent"},
    {31, kOwn, 3, Has<AudioSource>, "AudioSource"},
    {35, kOwn, 0, nullptr, nullptr},
    {38, kOwn, 1, nullptr, nullptr},
};

}  // namespace

// Rows of one id need not stand together, but their order sets the order of the problems, since
// lists are checked as the table first names them. Two rows may share an entry when it must carry
// two components: event 6 wants both an AudioSource and a Radio_Objects on objects[2]. Its highest
// index on the island director's list is 33, so that list needs 34 entries.
std::span<const ListNeed> TrEventNeeds() {
  return kTrEvents;
}

// The two kEvery rows apply to each door next to the rows of its id, so a door with id 1, which
// has none, is still asked for two sounds. Indexes may leave gaps: door 31 reads objects 1 and 3,
// so the list needs 4 entries, yet 0 and 2 may be empty.
std::span<const ListNeed> DoorNeeds() {
  return kDoors;
}

// Where the directors load them: Scene_Events_Lab's way below, and the
// house's trigger for its upper wing.
std::span<const SceneHost> SceneHosts() {
  // Names are compared letter for letter with the build list's, so a different spelling here would
  // match nothing and raise no error. Each scene has one row, which LintScenes relies on: it
  // remembers a single host to unload.
  static constexpr SceneHost kHosts[] = {
      {"Undeground", "Lab"},
      {"Top_Right", "SofiaHouse"},
  };
  return kHosts;
}

// `type` must equal the component's type name exactly, or the table is never consulted. A new
// table takes effect only once it has an entry here.
std::span<const Catalogue> Catalogues() {
  // Built on the first call, because the accessors are ordinary functions, some defined in other
  // source files, and cannot be evaluated at compile time. Directors have `byId` false: their
  // `user` text is printed as it stands, with no number after it.
  static const Catalogue kCatalogues[] = {
      {"Tr_Events", "event", true, TrEventNeeds()},
      {"Doors", "door", true, DoorNeeds()},
      {"Objects", "object", true, ObjectNeeds()},
      {"Scene_Events", "the island director", false, IslandDirectorNeeds()},
      {"Scene_Events_Lab", "the laboratory director", false, LabDirectorNeeds()},
      {"SEM2", "the house director", false, HouseDirectorNeeds()},
  };
  return kCatalogues;
}

}  // namespace zarn::tools
