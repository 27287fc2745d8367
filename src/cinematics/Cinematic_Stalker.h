#pragma once
// A stalker lands: four shots over 26 s, then Scene_Events.EndCinematic01;
// only its own object is removed.
#include "cinematics/CutSceneShots.h"

namespace zarn {

class Cinematic_Stalker : public CutSceneShots {
 public:
  ObjectRef
      stalker;  // the animated stalker whose animator gets "stalker_landing" (set in the scene)

  void SetCameras(int id) override;
  Routine EndCinematic(float sec) override;
  Routine DestroyCinematic(int seg) override;

  static void describe(Describe<Cinematic_Stalker>& d) {
    d.base<CutSceneShots>().field("stalker", &Cinematic_Stalker::stalker);
  }

 protected:
  [[nodiscard]] const ShotList& shots() const override;
};

}  // namespace zarn
