#pragma once
// What the island's cut scenes share (Cinematic_00, Cinematic_01,
// Cinematic_Stalker): a fixed shot list on timers from the moment the cut
// scene starts, cameras switched on one after another, a fade in at the
// start and out at the end, music, and a hand-back to the island director
// before the cut scene removes itself. Each kind has its own shot table
// (SetCameras) and its own ending. Not placed in scenes by itself.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Music;
class Scene_Events;

class CutSceneShots : public Component {
 public:
  // One kind's shot list. Shot i (0 the first) comes next[i - 1] seconds
  // after shot i - 1; the last shot closes the cut scene: the screen goes
  // black `fadeOut` seconds after it (over half a second), and `end`
  // seconds after it the music has faded away and the director takes over.
  struct ShotList {
    std::vector<int> next;
    float fadeOut = 0;
    float end = 0;
    bool stopMusicAtStart = true;  // the song before the cut scene is cut at once
  };

  std::vector<ObjectRef> cameras;  // the shots, switched on in index order (set in the scene)
  // set by the code
  ObjectRef gm;      // the object tagged "GM", found at start
  ObjectRef sm;      // the object tagged "SME", found at the end
  ObjectRef player;  // the player's transform, from PlayerManager

  // Shot id of the kind's table: its camera on, the previous one off.
  virtual void SetCameras(int id) = 0;
  // Subtitle i after sec for time, through the Subtitles on "GM".
  void ShowSubtitles(int i, float sec, float time);

  Routine StartCinematic(int seg);
  Routine DelaySwitch(int seg, int id);
  Routine Fade(float sec, bool val, float time);
  // Hands back to the island director.
  virtual Routine EndCinematic(float sec) = 0;
  // Removes the cut scene.
  virtual Routine DestroyCinematic(int seg) = 0;

  void OnStart() override;

  static void describe(Describe<CutSceneShots>& d) {
    d.field("cameras", &CutSceneShots::cameras)
        .field("gm", &CutSceneShots::gm)
        .field("sm", &CutSceneShots::sm)
        .field("player", &CutSceneShots::player)
        .op("SetCameras", &CutSceneShots::SetCameras)
        .op("ShowSubtitles", &CutSceneShots::ShowSubtitles)
        .op("StartCinematic", &CutSceneShots::StartCinematic)
        .op("DelaySwitch", &CutSceneShots::DelaySwitch)
        .op("Fade", &CutSceneShots::Fade)
        .op("EndCinematic", &CutSceneShots::EndCinematic)
        .op("DestroyCinematic", &CutSceneShots::DestroyCinematic);
  }

 protected:
  [[nodiscard]] virtual const ShotList& shots() const = 0;

  // The common part of every shot: the cameras, the first shot's fade in,
  // the timer of the next shot or, on the last one, the closing.
  void RunShot(int id);
  // The director on "SME", looked up when the cut scene hands back.
  [[nodiscard]] Scene_Events* FindDirector();
  // The pause menu may open again.
  static void AllowPauseMenu();
  // The top of the cut scene's hierarchy.
  [[nodiscard]] ObjectRef Root() const;
  [[nodiscard]] Music* GameMusic() const;
};

}  // namespace zarn
