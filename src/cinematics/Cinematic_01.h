#pragma once
// The saucers' flight: five shots over 52 s with four animated props
// switched on in turn (each destroyed when the next appears), subtitle 34,
// then Scene_Events.EndCinematic02; at the end the player's weapon comes
// back and the cut scene goes with its whole hierarchy.
#include "cinematics/CutSceneShots.h"

namespace zarn {

class Cinematic_01 : public CutSceneShots {
 public:
  std::vector<ObjectRef> objects;  // animated props 0 to 3, one per shot (set in the scene)

  void SetCameras(int id) override;
  Routine EndCinematic(float sec) override;
  Routine DestroyCinematic(int seg) override;

  static void describe(Describe<Cinematic_01>& d) {
    d.base<CutSceneShots>().field("objects", &Cinematic_01::objects);
  }

 protected:
  [[nodiscard]] const ShotList& shots() const override;
};

}  // namespace zarn
