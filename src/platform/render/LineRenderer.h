#pragma once
// A polyline, such as a laser beam from its origin to what it hits.
//
//   {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 10]], "startWidth": 0.05}
#include <vector>

#include "platform/render/Renderer.h"

namespace zarn {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;

  [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n);
  // An index outside the list stops the calling operation.
  void SetPosition(int index, const Vec3& p);
  [[nodiscard]] Vec3 GetPosition(int index) const;

  static void describe(Describe<LineRenderer>& d) {
    d.base<Renderer>()
        .field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .op("SetPosition", &LineRenderer::SetPosition)
        .op("SetPositionCount", &LineRenderer::SetPositionCount);
  }
};

}  // namespace zarn
