#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left).
#include "platform/core/Math.h"

namespace zarn {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  [[nodiscard]] float xMin() const { return x; }
  [[nodiscard]] float yMin() const { return y; }
  [[nodiscard]] float xMax() const { return x + width; }
  [[nodiscard]] float yMax() const { return y + height; }
  [[nodiscard]] Vec2 min() const { return {x, y}; }
  [[nodiscard]] Vec2 max() const { return {x + width, y + height}; }
  [[nodiscard]] Vec2 size() const { return {width, height}; }
  [[nodiscard]] Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a point on a shared border hits the top-most.
  [[nodiscard]] bool Contains(Vec2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zarn
