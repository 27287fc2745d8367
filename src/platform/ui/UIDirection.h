#pragma once
// Which way a slider or scroll bar grows from its minimum to its maximum.
#include "platform/ui/NamedEnum.h"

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

}  // namespace zarn
ZARN_NAMED_ENUM(zarn::UIDirection, zarn::kUIDirectionNames);
