/*
 * Interact casts the ray and keeps the hit object and its tag in the component; Action then checks
 * the distance and runs the handler of the first row in kUses with that tag. Each handler looks up
 * the component it needs and does nothing if the object lacks it, so the right tag alone does not
 * make a thing usable. Action called by itself works on the last stored hit.
 */
#include "player/PlayerRc.h"

#include <array>

#include "hud/NoteObject.h"
#include "platform/physics/Physics.h"
#include "player/Item.h"
#include "player/Objects.h"
#include "player/Rotate_OBJ.h"
#include "story/Door_Locker.h"
#include "story/Doors.h"

namespace zarn {

ZARN_REGISTER(PlayerRc);

namespace {
void UseDoor(SceneObject& o) {
  if (auto* door = o.GetComponent<Doors>()) {
    door->CheckWhoOpenDoor(true);
    door->Door_Event();
  }
}
void UseObject(SceneObject& o) {
  if (auto* object = o.GetComponent<Objects>()) object->Object_Event();
}
void UseNote(SceneObject& o) {
  if (auto* note = o.GetComponent<NoteObject>()) note->GetNote();
}
void UseItem(SceneObject& o) {
  if (auto* item = o.GetComponent<Item>()) item->GetItem();
}
void UsePuzzle(SceneObject& o) {
  if (auto* symbol = o.GetComponent<Rotate_OBJ>()) symbol->Interact();
}
void UseLocker(SceneObject& o) {
  if (auto* locker = o.GetComponent<Door_Locker>()) locker->Door_Event();
}

struct Use {
  const char* tag;
  void (*handle)(SceneObject&);
};
constexpr std::array<Use, 6> kUses{{
    {"Door", UseDoor},
    {"Object", UseObject},
    {"Note", UseNote},
    {"Item", UseItem},
    {"Object_PZ", UsePuzzle},
    {"Door_Locker", UseLocker},
}};
}  // namespace

void PlayerRc::Interact() {
  if (!beam) return;
  RaycastHit hit;
  if (!Physics::Raycast(beam->position(), beam->forward(), &hit, Physics::kInfinity,
                        static_cast<std::uint32_t>(hitLayer)))
    return;
  if (!hit.gameObject) return;
  tag = hit.gameObject->tag();
  objectCast = hit.gameObject;
  Action();
}

void PlayerRc::Action() {
  if (!beam || !objectCast) return;
  // Measured to the origin, not to the point the ray struck: an object whose surface is 1 away but
  // whose origin is 3 away is refused, since 3 > 2.5.
  if (glm::distance(beam->position(), objectCast->position()) > kReach) return;
  for (const Use& use : kUses)
    if (tag == use.tag) {
      use.handle(*objectCast);
      return;
    }
}

}  // namespace zarn
