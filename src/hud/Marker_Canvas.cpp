/*
 * Switches the marker on when the player enters the trigger and off on leaving; other colliders
 * are ignored.
 */
#include "hud/Marker_Canvas.h"

#include "hud/Object_Marker.h"
#include "platform/physics/Collider.h"

namespace zarn {

ZARN_REGISTER(Marker_Canvas);

void Marker_Canvas::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  marker->SetActive(true);
  // Looked up on each entry, so the marker gets the camera tagged "MainCamera" at that moment.
  cam = FindWithTag("MainCamera");
  if (auto* facing = marker->GetComponent<Object_Marker>()) facing->cam = cam;
}

void Marker_Canvas::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  cam = ObjectRef();
  marker->SetActive(false);
}

}  // namespace zarn
