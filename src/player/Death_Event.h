#pragma once
// The death handlers on "GM", one per chapter family: `Death_Event` for the
// island chapters, `Death_Event_SH` for the house, `Death_Event_Lab` for the
// laboratory and the underground. A death plays the death sequence, fades
// to black, puts the player back at the current respawn point, clears the
// hunting enemies and gives control back; story scripts move the respawn
// point on and use the handlers to teleport and turn the player.
// `DeathHandler` holds what the three share.
#include <vector>

#include "platform/core/Core.h"
#include "story/Scene_Events.h"

namespace zarn {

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
  int deathCalls = 0;  // deaths asked for; stands in until the death sequence is built

  void SetRespawnPosition(int i);
  // Moves the player at once to the position and rotation of point i.
  void TeleportPlayer(int i);
  // The body turns to the Euler angles (x, y, z) on the next look step.
  void SetRotation(float x, float y, float z);
  void SetPlayer(ObjectRef pl);
  void PlayMusic(float val, float sec, int i);

  // One-step routines of the death timeline.
  Routine ATCHeadbob(float sec, bool val);
  Routine Fade(float sec, bool val, float time);
  Routine DelaySound(float sec, int i);
  Routine ATCPlayer(float sec, bool val);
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
        .field("deathCalls", &DeathHandler::deathCalls)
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
};

// The island chapters' handler: the first death runs the scripted
// continuation of the story, and a respawn during the boss fight, the
// saucer battle or before tower 1 puts that stage back.
class Death_Event : public DeathHandler {
 public:
  Ref<Scene_Events> se;  // the island director

  void Death_Events();
  void ResetRotation();
  void SaveSceneManager();
  void CheckDeathCount();
  void CheckEvents();

  Routine RestorePlayer(float sec, int i);
  Routine SetPlayerPosition(float sec, int i);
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
};

}  // namespace zarn
