#pragma once
// A UI text. Every change of the text is an observable event: it writes
//   text /Path/To/Object: "..."
// to the transcript, only when the text really changes.
//
//   {"type": "UIText", "text": "Play", "fontSize": 24, "color": [1, 1, 1, 1],
//    "alignment": "MiddleCenter"}
#include <string>

#include "platform/core/NamedEnum.h"
#include "platform/ui/Graphic.h"

namespace zarn {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
inline constexpr NamedEnumEntry<TextAnchor> kTextAnchorNames[] = {
    {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"},
};
}  // namespace zarn
ZARN_NAMED_ENUM(zarn::TextAnchor, zarn::kTextAnchorNames);

namespace zarn {

class UIText : public Graphic {
 public:
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(std::string text);

  static void describe(Describe<UIText>& d) {
    d.base<Graphic>()
        .field("text", &UIText::text_)
        .field("fontSize", &UIText::fontSize)
        .field("alignment", &UIText::alignment)
        .op("SetText", &UIText::SetText);
  }

 private:
  std::string text_;
};

}  // namespace zarn
