/*
 * Resizes a polyline's point list and reads or replaces single points, with at() handling the
 * index.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Errors.h"

namespace zarn {

ZARN_REGISTER(LineRenderer);

void LineRenderer::SetPositionCount(int n) {
  // A negative count empties the list; added points start at zero.
  positions.resize(static_cast<std::size_t>(std::max(n, 0)), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
  at(positions, index, "positions") = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return at(positions, index, "positions");
}

}  // namespace zarn
