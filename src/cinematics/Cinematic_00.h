#pragma once
// The island's first cut scene: five shots over 45 s, subtitle 1 near
// the end, then Scene_Events.EndCinematic00 and the cut scene goes with its
// whole hierarchy.
#include "cinematics/CutSceneShots.h"

namespace zarn {

class Cinematic_00 : public CutSceneShots {
 public:
  void SetCameras(int id) override;
  Routine EndCinematic(float sec) override;
  Routine DestroyCinematic(int seg) override;

  static void describe(Describe<Cinematic_00>& d) { d.base<CutSceneShots>(); }

 protected:
  [[nodiscard]] const ShotList& shots() const override;
};

}  // namespace zarn
