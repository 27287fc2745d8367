/*
 * A click is written to the transcript before onClick runs, so lines its listeners write come
 * after it.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transcript.h"

namespace zarn {

ZARN_REGISTER(Button);

void Button::Click() {
  if (!IsInteractable()) return;
  if (Transcript::enabled()) Transcript::Line("click " + gameObject().path());
  onClick.Invoke();
}

}  // namespace zarn
