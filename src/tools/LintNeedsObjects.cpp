// What each interactive object (`Objects.id`) needs of its scene, read from
// its function in src/player/Objects.cpp (kObjects and kLevers): Helper(o, i)
// is objects[i], the own animator and box collider are the object's, the
// directors and spawners are reached by tag, PlaySound(N) is effect N,
// PlayMusic(.., N) song N, Say and Notify the text tables.
#include "tools/LintNeeds.h"

#include "audio/FadeAudio.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "player/Manager_Place.h"
#include "player/Manager_Place_2.h"
#include "player/Objects.h"
#include "player/Puzzle_00.h"
#include "story/Doors.h"
#include "story/Tr_Events.h"
#include "tools/LintRows.h"

namespace zarn::tools {

namespace {

// Accepts either kind of panel, for handles that can belong to both. It takes the object and
// returns a bool, as ListNeed::has requires, so it can stand where a single Has<> would.
bool HasPanel(const SceneObject& o) {
  return Has<Manager_Place>(o) || Has<Manager_Place_2>(o);
}

// Each of these pairs a test with the name printed when the test fails. The two must agree, or a
// problem would ask for the wrong component.
constexpr Carries kAnimator{Has<Animator>, "Animator"};
constexpr Carries kAudio{Has<AudioSource>, "AudioSource"};
// Mostly asked of the object itself through kSelf (4, 9, 11 and 18); object 21 wants it on
// objects[1] instead.
constexpr Carries kBox{Has<BoxCollider>, "BoxCollider"};
// The buttons 15 to 17 reach the puzzle through objects[0], the lever 18 through objects[2].
constexpr Carries kPuzzle{Has<Puzzle_00>, "Puzzle_00"};
// Stricter than kPanel: object 38 accepts only this kind, so a Manager_Place on its objects[0] is
// a problem.
constexpr Carries kHousePanel{Has<Manager_Place_2>, "Manager_Place_2"};
// For the `manager` field of handles 0 to 3. That field is one reference, hence kItself in their
// rows, and the name spells out both choices for the message.
constexpr Carries kPanel{HasPanel, "Manager_Place or Manager_Place_2"};
constexpr Carries kDoors{Has<Doors>, "Doors"};
// Lets a row ask for another interactive object: objects[0] of object 52.
constexpr Carries kObjects{Has<Objects>, "Objects"};
// A component requirement, not the table of the same name in LintNeeds.cpp; both are local to
// their own file.
constexpr Carries kTrEvents{Has<Tr_Events>, "Tr_Events"};
constexpr Carries kFadeAudio{Has<FadeAudio>, "FadeAudio"};

// No tag in front, so this is a field of the Objects component being checked. Levers 4, 18 and 19
// read entries 0 and 1 and need two animations; the handles and lever 14 read only the first.
constexpr const char* kAnims = "animations";
// The highest index counts: object 5 uses entry 3 and needs 4 entries, object 11 uses entry 5 and
// needs 6.
constexpr const char* kEvs = "SME:Scene_Events.evs";
constexpr const char* kRoofs = "SME:Scene_Events.roofs";
// Object 5 names entries 1 and 2, through Slot rows as the island director's own table does for
// the same list.
constexpr const char* kTempObjs = "SME:Scene_Events.tempObjs";
// The director's own spawn lists, not those of a SpawnObj on the same tag (kSmeTemplates). The
// lookup needs tag and type together, so the two do not mix.
constexpr const char* kIslandTemplates = "SME:Scene_Events.templates";
constexpr const char* kIslandPoints = "SME:Scene_Events.positions";
// Found only where an object tagged "SME" carries a Scene_Events_Lab, in the scene itself or in
// one loaded beside it. Otherwise objects 54, 57 and 66 are reported as lacking the holder.
constexpr const char* kLabEvents = "SME:Scene_Events_Lab.events";
// Only object 27 uses this spawner. Templates 4 and 7 call for 8 entries, and points 2 to 4 for 5.
constexpr const char* kGmTemplates = "GM:SpawnObj.templates";
constexpr const char* kGmPoints = "GM:SpawnObj.positions";
// Answered by the first SpawnObj on an object tagged "SME", the scene's own before any other. The
// indexes of 37, 43 and 57 therefore count in that scene's lists, and moving such an object to
// another scene changes what they mean.
constexpr const char* kSmeTemplates = "SME:SpawnObj.templates";
constexpr const char* kSmePoints = "SME:SpawnObj.positions";
// Object 25 uses point 10 and object 27 point 8, so the list needs 11 entries for the first and 9
// for the second.
constexpr const char* kRespawns = "GM:Death_Event.positions";

// Sorted by id for reading; the lint goes only by each row's id. Object 4 reads objects[0] and
// objects[2], so its list needs 3 entries, the third must carry an AudioSource, and objects[1] may
// be empty. On kSelf rows the 0 is only a filler, and the component is what matters: without one
// the row would check nothing. No row here is for kEvery, so an object whose id is absent, such as
// 34, is not checked at all.
constexpr ListNeed kObjectRows[] = {
    // 0-3: panel handles
    Need(0, "manager", kItself, kPanel),
    Need(0, kAnims, 0),
    Need(0, kEffects, 5),
    Need(1, "manager", kItself, kPanel),
    Need(1, kAnims, 0),
    Need(1, kEffects, 5),
    Need(2, "manager", kItself, kPanel),
    Need(2, kAnims, 0),
    Need(2, kEffects, 5),
    Need(3, "manager", kItself, kPanel),
    Need(3, kAnims, 0),
    Need(3, kEffects, 5),
    // 4: tower 0's lever, and what its clip reports
    Need(4, kAnims, 0),
    Need(4, kAnims, 1),
    Need(4, kEffects, 6),
    Need(4, kOwn, 0),
    Need(4, kOwn, 2, kAudio),
    Need(4, kSelf, 0, kBox),
    Need(4, kNotifications, 2),
    Need(4, kSubtitles, 3),
    Need(4, kSongs, 12),
    // 5: the hotel ambush light
    Need(5, kIslandTemplates, 4),
    Need(5, kIslandPoints, 3),
    Need(5, kOwn, 0),
    Need(5, kOwn, 1),
    Slot(5, kTempObjs, 1),
    Slot(5, kTempObjs, 2),
    Need(5, kEvs, 3),
    Need(5, kEffects, 8),
    Need(6, kSubtitles, 5),
    Need(7, kNotifications, 1),
    Need(7, kIsland, 39),
    Need(8, kSelf, 0, kAnimator),
    Need(8, kEffects, 11),
    Need(9, kSelf, 0, kBox),
    Need(9, kSelf, 0, kAnimator),
    Need(9, kOwn, 0),
    Need(9, kEffects, 12),
    Need(10, kNotifications, 6),
    // 11: the warehouse locker, with its refusal
    Need(11, kSelf, 0, kBox),
    Need(11, kOwn, 0),
    Need(11, kEffects, 22),
    Need(11, kSubtitles, 14),
    Need(11, kNotifications, 5),
    Need(11, kEvs, 5),
    // 12: the oven and its valves
    Need(12, kOwn, 0, kAnimator),
    Need(12, kOwn, 0, kAudio),
    Need(12, kOwn, 1, kAnimator),
    Need(12, kOwn, 2, kAnimator),
    Need(12, kEffects, 29),
    Need(13, kSubtitles, 54),
    Need(13, kNotifications, 3),
    // 14: tower 1's lever
    Need(14, kOwn, 0),
    Need(14, kOwn, 1, kAudio),
    Need(14, kAnims, 0),
    Need(14, kEffects, 6),
    Need(14, kNotifications, 8),
    // 15-17: the puzzle's buttons
    Need(15, kOwn, 0, kPuzzle),
    Need(15, kOwn, 1, kAnimator),
    Need(15, kEffects, 6),
    Need(15, kEffects, 27),
    Need(15, kEffects, 28),
    Need(16, kOwn, 0, kPuzzle),
    Need(16, kOwn, 1, kAnimator),
    Need(16, kEffects, 6),
    Need(16, kEffects, 27),
    Need(16, kEffects, 28),
    Need(17, kOwn, 0, kPuzzle),
    Need(17, kOwn, 1, kAnimator),
    Need(17, kEffects, 6),
    Need(17, kEffects, 27),
    Need(17, kEffects, 28),
    // 18: tower 2's lever, with the puzzle it waits for
    Need(18, kAnims, 0),
    Need(18, kAnims, 1),
    Need(18, kEffects, 6),
    Need(18, kOwn, 0),
    Need(18, kOwn, 1, kAudio),
    Need(18, kOwn, 2, kPuzzle),
    Need(18, kSelf, 0, kBox),
    Need(18, kNotifications, 10),
    Need(18, kSubtitles, 18),
    Need(18, kIsland, 22),
    // 19: tower 3's lever, with the panel it waits for
    Need(19, kAnims, 0),
    Need(19, kAnims, 1),
    Need(19, kEffects, 6),
    Need(19, kOwn, 0),
    Need(19, kOwn, 1, kAudio),
    Need(19, kOwn, 2),
    Need(19, kSubtitles, 24),
    Need(19, kNotifications, 2),
    Need(19, kIsland, 38),
    Need(20, kEffects, 6),
    Need(21, kOwn, 0),
    Need(21, kOwn, 1, kBox),
    Need(21, kEffects, 22),
    Need(21, kSubtitles, 23),
    Need(21, kNotifications, 11),
    Need(22, kSubtitles, 7),
    Need(22, kNotifications, 3),
    Need(23, kNotifications, 12),
    Need(24, kSubtitles, 22),
    Need(24, kNotifications, 10),
    Need(25, kNotifications, 8),
    Need(25, kSubtitles, 16),
    Need(25, kRespawns, 10),
    Need(26, kNotifications, 7),
    // 27: the rocket launcher: the boss fight begins
    Slot(27, kRoofs, 0),
    Slot(27, kRoofs, 1),
    Need(27, kNotifications, 15),
    Need(27, kIsland, 24, kDoors),
    Need(27, kIsland, 24, kAnimator),
    Need(27, kIsland, 24, kAudio),
    Need(27, kRespawns, 8),
    Need(27, kGmTemplates, 4),
    Need(27, kGmTemplates, 7),
    Need(27, kGmPoints, 2),
    Need(27, kGmPoints, 3),
    Need(27, kGmPoints, 4),
    Need(27, kSongs, 8),
    Need(28, kSubtitles, 53),
    Need(29, kSongs, 7),
    Need(29, kHouse, 2),
    Need(30, kOwn, 0),
    Need(30, kEffects, 46),
    Need(31, kSelf, 0, kAnimator),
    Need(31, kEffects, 45),
    Need(32, kSelf, 0, kAnimator),
    Need(32, kEffects, 45),
    Need(33, kOwn, 0),
    Need(33, kEffects, 46),
    Need(37, kSmeTemplates, 0),
    Need(37, kSmePoints, 5),
    Need(37, kSmePoints, 6),
    Need(37, kSongs, 12),
    Need(38, kOwn, 0, kHousePanel),
    Need(38, kSelf, 0, kAnimator),
    Need(38, kEffects, 6),
    // 43: the battery holder's two sockets, then the spawn
    Need(43, kOwn, 0),
    Need(43, kOwn, 1),
    Need(43, kEffects, 47),
    Need(43, kSmeTemplates, 1),
    Need(43, kSmePoints, 7),
    Need(44, kSelf, 0, kAnimator),
    Need(44, kOwn, 0, kDoors),
    Need(45, kSelf, 0, kAnimator),
    Need(46, kOwn, 0),
    Need(46, kSelf, 0, kAnimator),
    Need(46, kEffects, 12),
    Need(47, kOwn, 0),
    Need(47, kSelf, 0, kAnimator),
    Need(47, kEffects, 12),
    Need(51, kOwn, 0),
    Need(52, kOwn, 0, kObjects),
    Need(52, kSelf, 0, kAnimator),
    Need(53, kNotifications, 21),
    Need(53, kSubtitles, 58),
    Need(54, kOwn, 0, kAnimator),
    Need(54, kOwn, 1),
    Need(54, kEffects, 49),
    Need(54, kEffects, 54),
    Need(54, kNotifications, 22),
    Need(54, kLabEvents, 0),
    // 57: the alarm button: the guard comes
    Need(57, kOwn, 0, kAnimator),
    Need(57, kOwn, 1),
    Need(57, kEffects, 49),
    Need(57, kLabEvents, 7),
    Need(57, kSmeTemplates, 2),
    Need(57, kSmePoints, 1),
    Need(57, kSmePoints, 2),
    Need(57, kSmePoints, 4),
    Need(57, kSongs, 22),
    Need(58, kLab, 18, kDoors),
    Need(58, kLab, 19, kDoors),
    // 61: the gate, with its refusal
    Need(61, kOwn, 0, kAnimator),
    Need(61, kOwn, 1),
    Need(61, kOwn, 2),
    Need(61, kOwn, 3),
    Need(61, kEffects, 59),
    Need(61, kEffects, 72),
    Need(61, kSubtitles, 59),
    Need(62, kSelf, 0, kAnimator),
    Need(62, kOwn, 0, kFadeAudio),
    Need(62, kEffects, 6),
    Need(62, kEffects, 57),
    Need(63, kSelf, 0, kAnimator),
    Need(63, kOwn, 0, kTrEvents),
    Need(63, kLab, 32),
    Need(63, kEffects, 6),
    Need(63, kEffects, 58),
    Need(64, kSubtitles, 56),
    Need(65, kOwn, 0),
    Need(65, kEffects, 22),
    Need(66, kSelf, 0, kAnimator),
    Need(66, kOwn, 0),
    Need(66, kOwn, 1),
    Need(66, kLab, 32),
    Need(66, kLabEvents, 1),
    Need(66, kEffects, 29),
    Need(67, kOwn, 0),
    Need(67, kEffects, 46),
    Need(68, kSelf, 0, kAnimator),
    Need(68, kOwn, 1),
    Need(68, kEffects, 73),
    Need(69, kOwn, 0),
    Need(69, kSubtitles, 62),
    Need(70, kSubtitles, 61),
};

}  // namespace

// Reached through the "Objects" entry of Catalogues(), which goes by id, so problems name the
// reader as "object 4".
std::span<const ListNeed> ObjectNeeds() {
  return kObjectRows;
}

}  // namespace zarn::tools
