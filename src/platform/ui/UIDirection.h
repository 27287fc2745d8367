#pragma once
// Which way a slider or scroll bar grows from its minimum to its maximum.
#include "platform/core/NamedEnum.h"

namespace zarn {

enum class UIDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline constexpr NamedEnumEntry<UIDirection> kUIDirectionNames[] = {
    {UIDirection::LeftToRight, "LeftToRight"},
    {UIDirection::RightToLeft, "RightToLeft"},
    {UIDirection::BottomToTop, "BottomToTop"},
    {UIDirection::TopToBottom, "TopToBottom"},
};

[[nodiscard]] inline bool IsHorizontal(UIDirection d) {
  return d == UIDirection::LeftToRight || d == UIDirection::RightToLeft;
}
[[nodiscard]] inline bool IsReversed(UIDirection d) {
  return d == UIDirection::RightToLeft || d == UIDirection::TopToBottom;
}

// A navigation move on a slider or scroll bar: +1 when it runs along the
// control towards its maximum, -1 towards its minimum, 0 when it crosses the
// control (and so moves the selection instead). `right` and `up` say which
// way the move points on each axis (0 when it does not).
[[nodiscard]] inline int StepAlong(UIDirection d, int right, int up) {
  const int along = IsHorizontal(d) ? right : up;
  if (along == 0) return 0;
  return IsReversed(d) ? -along : along;
}

}  // namespace zarn
ZARN_NAMED_ENUM(zarn::UIDirection, zarn::kUIDirectionNames);
