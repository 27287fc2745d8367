#pragma once
// A laser sight: the line on its object reaches from the origin to the
// first obstacle, or to its full length.
#include "platform/core/Core.h"
#include "platform/render/LineRenderer.h"

namespace zarn {

class Laser : public Component {
 public:
  ObjectRef laser;      // origin and direction of the beam (set in the scene)
  float distancia = 0;  // longest beam (set in the scene)
  int layerMask = 128;  // layer 7 only

  void OnStart() override;
  void OnUpdate() override;

  static void describe(Describe<Laser>& d) {
    d.field("laser", &Laser::laser)
        .field("distancia", &Laser::distancia)
        .field("layerMask", &Laser::layerMask);
  }

 private:
  Ref<LineRenderer> line_;
};

}  // namespace zarn
