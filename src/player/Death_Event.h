#pragma once
// The death handlers on "GM", one per chapter family: `Death_Event` for the
// island chapters, `Death_Event_SH` for the house, `Death_Event_Lab` for the
// laboratory and the underground. A death plays the death sequence, fades
// to black, puts the player back at the current respawn point, clears the
// hunting enemies and gives control back; story scripts move the respawn
// point on and use the handlers to teleport and turn the player.
//
// `DeathHandler` holds what the three share, the timeline above all,
// written once; a family's handler says only where it differs.
//
//   t = 0     the death: control away, death animation, sounds
//   t = 6     fade to black over 1 s
//   t = 7.2   recovery animation, enemies cleared at 9.2
//   t = 8.2   the player at the respawn point, alive again
//   t = 9.2   control and the camera walk back
//   t = 10.2  fade in over 0.5 s
#include <vector>

#include "platform/core/Core.h"
#include "story/Scene_Events.h"

namespace zarn {

class FirstPersonController;
class Player;

class DeathHandler : public Component {
 public:
  std::vector<ObjectRef> positions;  // respawn and teleport points, by index; set in the scene
  ObjectRef respawnPos;              // the current respawn point, one of positions
  int dCount = 0;                    // deaths so far in this scene
  ObjectRef gm;                      // the object tagged "GM"
  ObjectRef sm;                      // the scene director's object, tagged "SME"
  ObjectRef player;                  // the player object
  ObjectRef ch;                      // the camera holder, tagged "CamHolder", found at each death
  ObjectRef fpc;                     // the player's FirstPersonController; set in the scene

  void SetRespawnPosition(int i);
  // Moves the player at once to the position and rotation of point i.
  void TeleportPlayer(int i);
  // The body turns to the Euler angles (x, y, z) on the next look step.
  void SetRotation(float x, float y, float z);
  void SetPlayer(ObjectRef pl);
  void PlayMusic(float val, float sec, int i);

  // What a family does at the turns of the timeline; none by default.
  // The facing after a respawn: straight ahead.
  virtual void ResetRotation();
  // At the recovery, t = 7.2.
  virtual void CheckDeathCount() {}
  // Last at the respawn, t = 8.2.
  virtual void CheckEvents() {}

  // One-step routines of the death timeline.
  Routine ATCHeadbob(float sec, bool val);
  Routine Fade(float sec, bool val, float time);
  Routine DelaySound(float sec, int i);
  Routine ATCPlayer(float sec, bool val);
  // Every "ProjectileAlien" and "Alien", and the first "Zarn".
  Routine DestroyRandomElements(float sec);

  static void describe(Describe<DeathHandler>& d) {
    d.field("positions", &DeathHandler::positions)
        .field("respawnPos", &DeathHandler::respawnPos)
        .field("dCount", &DeathHandler::dCount)
        .field("gm", &DeathHandler::gm)
        .field("sm", &DeathHandler::sm)
        .field("player", &DeathHandler::player)
        .field("ch", &DeathHandler::ch)
        .field("fpc", &DeathHandler::fpc)
        .op("SetRespawnPosition", &DeathHandler::SetRespawnPosition)
        .op("TeleportPlayer", &DeathHandler::TeleportPlayer)
        .op("SetRotation", &DeathHandler::SetRotation)
        .op("SetPlayer", &DeathHandler::SetPlayer)
        .op("PlayMusic", &DeathHandler::PlayMusic)
        .op("ATCHeadbob", &DeathHandler::ATCHeadbob)
        .op("Fade", &DeathHandler::Fade)
        .op("DelaySound", &DeathHandler::DelaySound)
        .op("ATCPlayer", &DeathHandler::ATCPlayer)
        .op("DestroyRandomElements", &DeathHandler::DestroyRandomElements);
  }

 protected:
  // How a family's timeline differs in what it always does.
  struct Family {
    bool weapons;          // weapon away at death; lock, weapon and cartridges back at respawn
    bool facingAtRespawn;  // ResetRotation at the respawn
    int deathSound;        // the sound at the moment of death, with effect 14 at 2.7 s
  };
  explicit DeathHandler(Family family) : family_(family) {}

  // The timeline: Death_Events at t = 0, RestorePlayer at 7.2 and
  // SetPlayerPosition at 8.2 of every family.
  void Die();
  Routine Recover(float sec, int i);
  Routine Respawn(float sec, int i);

  // Where the laboratory adds to the timeline; nothing elsewhere.
  virtual void OnFadeScheduled() {}  // right after the fade to black is asked for
  virtual void OnLookUps() {}        // with the look-ups of "GM" and "CamHolder"
  virtual void OnDeathDone() {}      // last at t = 0
  virtual void OnScaleReset() {}     // at the recovery, after the crouch is undone
  virtual void OnRecovered() {}      // last at the recovery
  virtual void OnRespawned() {}      // last at the respawn

  // The player's state and controller: the scene's, or the player tagged
  // "Player" when none is set.
  [[nodiscard]] Player* PlayerState();
  [[nodiscard]] FirstPersonController* Controller();
  // The director's Scene_Events of `sm`, taking "SME" when `sm` is none.
  void TakeSceneObjects(Ref<Scene_Events>& se);

 private:
  Family family_;
};

// The island chapters' handler: the first death runs the scripted
// continuation of the story, and a respawn during the boss fight, the
// saucer battle or before tower 1 puts that stage back.
class Death_Event : public DeathHandler {
 public:
  Ref<Scene_Events> se;  // the island director

  Death_Event() : DeathHandler({true, true, 23}) {}

  void Death_Events();
  // Yaw -65 for a second death before the radio cabin, else straight ahead.
  void ResetRotation() override;
  void SaveSceneManager();
  // The first death only: the story goes on from the hotel's front door.
  void CheckDeathCount() override;
  // The boss fight, the saucer battle or the stage before tower 1, put back.
  void CheckEvents() override;

  Routine RestorePlayer(float sec, int i);
  Routine SetPlayerPosition(float sec, int i);
  // Every "ProjectileAlien" and "Stalker", and the first "Zarn".
  Routine DestroyStalkers(float sec);
  Routine DelaySoundAmbient(float sec);

  static void describe(Describe<Death_Event>& d) {
    d.base<DeathHandler>()
        .field("se", &Death_Event::se)
        .op("Death_Events", &Death_Event::Death_Events)
        .op("ResetRotation", &Death_Event::ResetRotation)
        .op("SaveSceneManager", &Death_Event::SaveSceneManager)
        .op("CheckDeathCount", &Death_Event::CheckDeathCount)
        .op("CheckEvents", &Death_Event::CheckEvents)
        .op("RestorePlayer", &Death_Event::RestorePlayer)
        .op("SetPlayerPosition", &Death_Event::SetPlayerPosition)
        .op("DestroyStalkers", &Death_Event::DestroyStalkers)
        .op("DelaySoundAmbient", &Death_Event::DelaySoundAmbient);
  }

 protected:
  void OnRecovered() override;

 private:
  [[nodiscard]] Scene_Events* Director() const;
  void FirstDeathStory(Scene_Events& director);
  // The stages CheckEvents puts back, first match only.
  struct Stage {
    bool (*applies)(const Scene_Events& director, const ObjectRef& gm);
    void (Death_Event::*putBack)(Scene_Events& director);
  };
  static const Stage kStages[];
  void RestartBossFight(Scene_Events& director);
  void RestartSaucerBattle(Scene_Events& director);
  void LayOutTowerOneTool(Scene_Events& director);
};

}  // namespace zarn
