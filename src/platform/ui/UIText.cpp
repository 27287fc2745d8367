/*
 * Stores a label's new text and, while the transcript is on, writes the change with the object's
 * path.
 */
#include "platform/ui/UIText.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transcript.h"

namespace zarn {

ZARN_REGISTER(UIText);

void UIText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (Transcript::enabled())
    Transcript::Line("text " + gameObject().path() + ": " + Transcript::Quote(text_));
}

}  // namespace zarn
