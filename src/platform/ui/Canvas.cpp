#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace zarn {

ZARN_REGISTER(Canvas);

float Canvas::scale() const {
  if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blend in log space so that matching halfway between a wide and a tall
  // screen gives the same scale either way round.
  const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  return std::exp2(Lerp(w, h, Clamp01(matchWidthOrHeight)));
}

const Canvas* Canvas::RootOf(const SceneObject& o) {
  const Canvas* found = nullptr;
  for (const SceneObject* cur = &o; cur; cur = cur->parentObject())
    if (const auto* c = cur->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

bool Canvas::isRootCanvas() const {
  return RootOf(gameObject()) == this;
}

void Canvas::OnEnable() {
  if (auto* es = EventSystem::current()) es->Add(*this);
}

void Canvas::OnDisable() {
  if (auto* es = EventSystem::current()) es->Remove(*this);
}

}  // namespace zarn
