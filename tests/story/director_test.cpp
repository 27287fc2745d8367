// The island director's state: what its scene lists carry, the counters
// that act every third call, and the spawns that keep their copies.
#include <functional>

#include "DirectorFixture.h"
#include "effects/SetMaterial.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/VolumetricLight.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "player/Cam_Holder.h"
#include "story/Doors.h"

namespace zarn::testing {
namespace {

using Director = DirectorGame;

// The components the director's code reaches on its own entries.
TEST_F(Director, ItsSceneListsCarryWhatTheStoryUses) {
  Scene_Events& d = se();
  // A fatal check, because the loop below indexes this list directly with entries up to 40.
  ASSERT_EQ(d.objects.size(), 41u);
  struct Entry {
    int index;
    const char* what;
    // Tells whether the object has what the story needs; it is called only after the reference has
    // been checked, so it takes the object without a null test.
    std::function<bool(SceneObject&)> carries;
  };
  auto emitter = [](SceneObject& o) { return o.GetComponent<AudioSource>() != nullptr; };
  auto any = [](SceneObject&) { return true; };
  const Entry entries[] = {
      {0, "the corridor's junction panel", any},
      {1, "the laser, under a parent of its own, with \"laser\"",
       [](SceneObject& o) {
         // The null test on the animator comes before its controller is read. The laser must also
         // start inactive and have a parent.
         auto* a = o.GetComponent<Animator>();
         return o.parent() && a && a->controller == "Laser" && !o.activeSelf();
       }},
      {3, "the alien event's view, a camera",
       [](SceneObject& o) { return o.GetComponent<Camera>() && !o.activeSelf(); }},
      {5, "the corridor's apparition", any},
      {6, "the corridor prop", any},
      {7, "the camera holder's target", [](SceneObject& o) { return o.name() == "Target_00"; }},
      {9, "the front door",
       [](SceneObject& o) {
         auto* door = o.GetComponent<Doors>();
         return door && door->id == 2 && o.GetComponent<Animator>() && o.CompareTag("Door");
       }},
      {10, "the front door's light shaft, off",
       [](SceneObject& o) {
         // The light shaft is off through its component, not its object, so enabled() is tested
         // here where other entries test activeSelf().
         auto* v = o.GetComponent<VolumetricLight>();
         return v && !v->enabled();
       }},
      {11, "the saucer warning", any},
      {12, "the island's ambience, off",
       [&](SceneObject& o) { return emitter(o) && !o.activeSelf(); }},
      {13, "the prologue's dressing", any},
      {15, "a start-up emitter", emitter},
      {16, "a start-up emitter", emitter},
      {17, "after the first abduction", any},
      {18, "the antenna's dead panel", any},
      {19, "the antenna's hum", emitter},
      {21, "the antenna's beacon", any},
      {22, "tower 2's beacon", any},
      {23, "after the first abduction", any},
      // Shut until trigger 22 opens it with its own leaf (its o0).
      {24, "the boss area's door, shut",
       [](SceneObject& o) {
         // The door's own objects[0] must be this very object, so that the door moves its own
         // leaf. Both lists are tested for emptiness first, since indexing an empty one would be
         // undefined.
         auto* door = o.GetComponent<Doors>();
         return door && door->id == 17 && !door->isOpen && !door->sounds.empty() &&
                !door->objects.empty() && door->objects[0].get() == &o &&
                o.GetComponent<Animator>() && o.GetComponent<AudioSource>();
       }},
      {25, "tower 3's alarm", any},
      {26, "the corridor's shadow", any},
      {30, "the window", any},
      {31, "the broken window", any},
      {32, "the window's light", any},
      {33, "the radio call", emitter},
      {34, "a prologue emitter", emitter},
      {35, "a prologue emitter", emitter},
      {36, "the reception lamp", any},
      {37, "the reception's shadow", any},
      {38, "tower 3's sparks", any},
      {39, "the cabin item's glow", any},
      {40, "the warehouse key's pickup", any},
  };
  // A missing object ends the test, as there is nothing to pass to the predicate; a failed
  // predicate is recorded and the remaining entries are still checked.
  for (const Entry& e : entries) {
    ObjectRef o = d.objects[static_cast<std::size_t>(e.index)];
    ASSERT_TRUE(o) << "objects[" << e.index << "]: " << e.what;
    EXPECT_TRUE(e.carries(*o)) << "objects[" << e.index << "]: " << e.what;
  }
  // Index 6 is the highest light switched alone, so the list needs at least seven.
  EXPECT_GE(d.lights_hotel.size(), 7u) << "lights 1 and 6 are switched alone";
  for (ObjectRef lamp : d.lamps_hotel) EXPECT_NE(lamp->GetComponent<SetMaterial>(), nullptr);
  // Without this an empty list would pass the loop above with no lamp checked.
  EXPECT_FALSE(d.lamps_hotel.empty());
  EXPECT_FALSE(d.rp_hotel.empty());
  ASSERT_EQ(d.positions.size(), 10u);
  for (ObjectRef p : d.positions) EXPECT_TRUE(p);
  // Kept equal in length to the death script's positions, whatever that length is.
  EXPECT_EQ(d.positionsRes.size(), death().positions.size());
  ASSERT_EQ(d.roofs.size(), 2u);
  ASSERT_EQ(d.templates.size(), 11u);
  EXPECT_TRUE(d.templates[1]->CompareTag("Alien"));
  EXPECT_TRUE(d.templates[10]->CompareTag("SubBoss"));
  // Slot 0 is left out on purpose of the loop: an empty first template does not fail this test.
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(d.templates[static_cast<std::size_t>(i)]) << i;
}

// The closing credits' panels on "GM": each its own canvas over the HUD,
// with its lines, hidden until shown.
TEST_F(Director, CreditPanelsCarryTheirLinesAboveTheHud) {
  for (int i : {9, 10, 11}) {
    SceneObject& panel = *game().objects.at(static_cast<std::size_t>(i));
    EXPECT_FALSE(panel.activeSelf()) << i;
    auto* canvas = panel.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr) << i;
    EXPECT_GT(canvas->sortingOrder, 0) << i << " draws over the black of the fade";
    const auto texts = panel.GetComponentsInChildren<UIText>(true);
    // The panel is still hidden here, yet its texts must be found. An empty result would also make
    // the loop below pass without looking at a line.
    ASSERT_FALSE(texts.empty()) << i;
    for (const UIText* t : texts) EXPECT_FALSE(t->text().empty()) << i;
  }
}

// The director's references to the rig, "GM" and its own object must be set by the time the scene
// is up. The holder's target is tested two frames before and two frames after 3 s, which pins the
// delay without depending on the exact frame.
TEST_F(Director, CreationKeepsTheRigAndGivesTheCameraHolderItsTargetAtThree) {
  EXPECT_EQ(se().player, FindWithTag("Player"));
  EXPECT_EQ(se().gm, FindWithTag("GM"));
  EXPECT_EQ(se().sm, ObjectRef(&se().gameObject()));
  auto& holder = *FindWithTag<Cam_Holder>("CamHolder");
  RunTo(3 - 2 * kFrame);
  EXPECT_FALSE(holder.target);
  RunTo(3 + 2 * kFrame);
  EXPECT_EQ(holder.target, se().objects[7]);
}

// The third call of a cycle acts and resets; the fourth counts as the first
// of the next cycle.
TEST_F(Director, CountersActOnTheThirdCallOfEachCycle) {
  struct Case {
    const char* name;
    void (Scene_Events::*call)();
    int Scene_Events::*count;
    // Puts the scene into the state that the acting call undoes, so that acted can tell whether it
    // happened.
    std::function<void(Scene_Events&)> arm;
    std::function<bool(Scene_Events&)> acted;
  };
  const Case cases[] = {
      {"AliensDeadCount", &Scene_Events::AliensDeadCount, &Scene_Events::aliensDead,
       [](Scene_Events& d) { d.noSpawnZarn = true; },
       [](Scene_Events& d) { return !d.noSpawnZarn; }},
      {"AliensCount", &Scene_Events::AliensCount, &Scene_Events::aliensCount,
       [](Scene_Events& d) { d.objects[11]->SetActive(true); },
       [](Scene_Events& d) { return !d.objects[11]->activeSelf(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene_Events& d = se();
    for (int call = 1; call <= 4; ++call) {
      // Armed again before each call: otherwise the change made by call 3 would still show at call
      // 4 and look like a second action.
      c.arm(d);
      (d.*c.call)();
      // The counter reads 1, 2, 0, 1 over the four calls, so the acting call is the one that
      // leaves it at 0.
      EXPECT_EQ(d.*c.count, call % 3) << "call " << call;
      EXPECT_EQ(c.acted(d), call == 3) << "call " << call;
    }
  }
}

// Every third alien death lets the music fade out from 5 s on.
TEST_F(Director, TheThirdAlienDeathStopsTheMusicFiveSecondsLater) {
  AudioSource& song = *music().au.at(1);
  song.SetClip(music().songs.at(8));
  song.volume = 1;
  song.Play();
  se().AliensDeadCount();
  se().AliensDeadCount();
  // Past the 5 s mark counted from the first two calls, so a stop started by either would already
  // have begun.
  RunTo(5.5);
  EXPECT_TRUE(song.isPlaying()) << "two deaths only count";
  // Times after this count from the third death, not from the start of the test.
  Mark();
  se().AliensDeadCount();
  RunTo(5 - 2 * kFrame);
  EXPECT_TRUE(song.isPlaying());
  RunTo(7);
  EXPECT_FALSE(song.isPlaying());
}

// Spawn creates the copy through a routine, never inside the call; the
// alien of the hotel event and the two ambush groups are named and kept.
TEST_F(Director, SpawnsCopyLaterAndKeepTheStoryCopies) {
  struct Case {
    int templ, point;
    float sec;
    const char* name;  // null: the copy keeps its template's name and is not kept
    std::vector<ObjectRef> Scene_Events::*list;
    int slot;
  };
  // Template 1, for example, is due at point 1 after 2 s and must end up as "Alien00" in
  // objects[2]. Rows with a null name have a null list too, which is why the list is used only
  // when a name is given.
  const Case cases[] = {
      {1, 1, 2, "Alien00", &Scene_Events::objects, 2},
      {3, 2, 0, "Aliens01", &Scene_Events::tempObjs, 1},
      {4, 3, 0, "Aliens02", &Scene_Events::tempObjs, 2},
      {2, 0, 0, nullptr, nullptr, 0},
      {10, 7, 5, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    Scene_Events& d = se();
    // Full snapshots, so that an unnamed copy stored in any slot of either list is noticed, not
    // just in the slots used above.
    const std::vector<ObjectRef> objectsBefore = d.objects, tempsBefore = d.tempObjs;
    Mark();
    d.Spawn(c.templ, c.point, c.sec);
    // Holds for a delay of 0 as well: the caller cannot use the new copy on the line after Spawn.
    EXPECT_FALSE(d.go) << "not within the call";
    if (c.sec > 0) {
      RunTo(c.sec - 2 * kFrame);
      EXPECT_FALSE(d.go);
    }
    RunTo(c.sec + kFrame);
    ASSERT_TRUE(d.go);
    SceneObject& copy = *d.go;
    EXPECT_LT(glm::distance(copy.position(), d.positions[c.point]->position()), 1e-3f);
    if (c.name) {
      EXPECT_EQ(copy.name(), c.name);
      // The list slot and go must refer to the same copy.
      EXPECT_EQ((d.*c.list)[c.slot], d.go);
    } else {
      EXPECT_EQ(copy.name(), d.templates[c.templ]->name());
      EXPECT_EQ(d.objects, objectsBefore);
      EXPECT_EQ(d.tempObjs, tempsBefore);
    }
    // Clears the round's copy and the reference to it, since the next round starts by expecting go
    // to be empty. The step lets the destruction take effect before then.
    Destroy(d.go);
    d.go = ObjectRef{};
    engine->Step(kFrame);
  }
  EXPECT_EQ(engine->faultCount(), 0);
}

// The switches of the hotel: one light, lamp or red light, or all of them.
TEST_F(Director, HotelLightsSwitchOneOrAll) {
  Scene_Events& d = se();
  d.SetLights(1, false);
  d.SetRPS(0, false);
  EXPECT_FALSE(d.lights_hotel[1]->activeSelf());
  // The neighbouring light must stay on, which shows that the index switches a single light.
  EXPECT_TRUE(d.lights_hotel[0]->activeSelf());
  EXPECT_FALSE(d.rp_hotel[0]->activeSelf());
  d.ATCLights(false);
  d.ATCRP(false);
  for (ObjectRef l : d.lights_hotel) EXPECT_FALSE(l->activeSelf());
  for (ObjectRef l : d.rp_hotel) EXPECT_FALSE(l->activeSelf());
  // Switching on is tested from the all-off state, so lights 0 and 1 both have to change.
  d.ATCLights(true);
  d.ATCRP(true);
  for (ObjectRef l : d.lights_hotel) EXPECT_TRUE(l->activeSelf());
  for (ObjectRef l : d.rp_hotel) EXPECT_TRUE(l->activeSelf());
  // Roofs the boss fight has destroyed do not stop the others.
  Destroy(d.roofs[0]);
  // The step completes the destruction, so the list holds a dead reference at slot 0 when
  // DisableRoofs walks it.
  engine->Step(kFrame);
  d.DisableRoofs(false);
  EXPECT_FALSE(d.roofs[1]->activeSelf());
  EXPECT_EQ(engine->faultCount(), 0);
}

// An index the scene does not have stops only that operation, and says which.
TEST_F(Director, AMissingEntryStopsOnlyItsOperation) {
  // The slot stays in the list but is empty; SkipPrologue needs this entry and must throw when it
  // gets there.
  se().objects[12] = ObjectRef{};
  try {
    se().SkipPrologue();
    // Reached only if nothing was thrown, as a fault jumps straight to the handler.
    ADD_FAILURE() << "a missing entry must stop the sequence";
  } catch (const GameFault& f) {
    EXPECT_NE(std::string(f.what()).find("objects[12]"), std::string::npos) << f.what();
  }
  // The counter is set before the missing entry is reached and is not rolled back, so a fault
  // leaves the sequence partly done.
  EXPECT_EQ(se().evCount, 10) << "the steps before it stay done";
  // An index beyond the list raises the same kind of fault as an empty slot.
  EXPECT_THROW(se().SetLights(99, true), GameFault);
}

}  // namespace
}  // namespace zarn::testing
