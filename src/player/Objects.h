#pragma once
// Every usable thing that is not a door, a note, a plain item or a dial
// symbol: keys and tools to pick up, levers and push buttons, lockers,
// ovens and valves, battery slots, panel handles, teleport buttons, wheels
// and gates. The interaction ray calls `Object_Event`, and the effect its
// `id` picks from the game's table of objects runs; the object's animation
// clips call back at their key frames.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Core.h"
#include "story/SEM2.h"
#include "story/Scene_Events.h"

namespace zarn {

class Objects : public Component {
 public:
  int id = 0;                           // the effect, 0 to 70; set in the scene
  bool used = false;                    // the one-time effect has run; doors and panels read it
  int ev = 0;                           // small counter: battery slot, the locker's one-shot
  std::vector<ObjectRef> objects;       // the object's helpers, by index; set in the scene
  std::vector<std::string> animations;  // animator bools for PlayAnimation; set in the scene
  ObjectRef manager;                    // the panel manager of a handle; set in the scene
  Ref<Animator> a;                      // the object's own animator, taken when first enabled
  ObjectRef gm;                         // the object tagged "GM", found when first enabled
  ObjectRef player;                     // the player, from PlayerManager when first enabled
  Ref<Scene_Events> se;                 // the island director, on the object tagged "SME"
  Ref<SEM2> sem2;                       // the house director, on the object tagged "SME"

  void Object_Event();
  void SetUsed(bool val);
  void PlayAnimation(int animation);
  void PlaySound(int i);
  void PlayMusic(float val, float sec, int i);
  void NewTargetMission(float sec, int i);
  void DestroyAlEnemies();
  void Handles();
  // Called by the object's animation clips at their key frames.
  void CheckPush();
  void CheckPuzzleButton();
  void ResetButton();
  void DisablePush();
  void ToolEndAnim();
  void OpenGateWall();
  void OpenGateWall01();
  void OpenLocker();
  void OpenGate();
  void DestroyThisObject();

  // One-step routines; all but DelaySound and ATCPlayerMove are started by name.
  Routine DelaySound(float sec, int i);
  Routine DestroyTarget(float sec);
  Routine ATCPlayerMove(float sec, float i, float d);
  Routine ATCFlashLight(float sec);
  Routine DelayBoxCollider(float sec);
  Routine DelayAlien(float sec);
  Routine OpenPorton(float sec);

  static void describe(Describe<Objects>& d) {
    d.field("id", &Objects::id)
        .field("used", &Objects::used)
        .field("ev", &Objects::ev)
        .field("objects", &Objects::objects)
        .field("animations", &Objects::animations)
        .field("manager", &Objects::manager)
        .field("a", &Objects::a)
        .field("gm", &Objects::gm)
        .field("player", &Objects::player)
        .field("se", &Objects::se)
        .field("sem2", &Objects::sem2)
        .op("Object_Event", &Objects::Object_Event)
        .op("SetUsed", &Objects::SetUsed)
        .op("PlayAnimation", &Objects::PlayAnimation)
        .op("PlaySound", &Objects::PlaySound)
        .op("PlayMusic", &Objects::PlayMusic)
        .op("NewTargetMission", &Objects::NewTargetMission)
        .op("DestroyAlEnemies", &Objects::DestroyAlEnemies)
        .op("Handles", &Objects::Handles)
        .op("CheckPush", &Objects::CheckPush)
        .op("CheckPuzzleButton", &Objects::CheckPuzzleButton)
        .op("ResetButton", &Objects::ResetButton)
        .op("DisablePush", &Objects::DisablePush)
        .op("ToolEndAnim", &Objects::ToolEndAnim)
        .op("OpenGateWall", &Objects::OpenGateWall)
        .op("OpenGateWall01", &Objects::OpenGateWall01)
        .op("OpenLocker", &Objects::OpenLocker)
        .op("OpenGate", &Objects::OpenGate)
        .op("DestroyThisObject", &Objects::DestroyThisObject)
        .op("DelaySound", &Objects::DelaySound)
        .op("DestroyTarget", &Objects::DestroyTarget)
        .op("ATCPlayerMove", &Objects::ATCPlayerMove)
        .op("ATCFlashLight", &Objects::ATCFlashLight)
        .op("DelayBoxCollider", &Objects::DelayBoxCollider)
        .op("DelayAlien", &Objects::DelayAlien)
        .op("OpenPorton", &Objects::OpenPorton);
  }

  void OnEnable() override;

 private:
  bool taken_ = false;  // a, gm, player and se are taken on the first enable only
};

}  // namespace zarn
