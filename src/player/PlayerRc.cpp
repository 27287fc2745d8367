#include "player/PlayerRc.h"

#include <array>

#include "hud/NoteObject.h"
#include "platform/physics/Physics.h"
#include "player/ByName.h"
#include "player/Item.h"

namespace zarn {

ZARN_REGISTER(PlayerRc);

namespace {
void UseDoor(SceneObject& o) {
  if (Component* door = byname::On(&o, "Doors")) {
    byname::Set(door, "player", Value(true));
    byname::Call(door, "Door_Event");
  } else {
    byname::AskedOnce("Doors.Door_Event (no Doors on " + o.path() + ")");
  }
}
void UseObject(SceneObject& o) {
  byname::Call(&o, "Objects", "Object_Event");
}
void UseNote(SceneObject& o) {
  if (auto* note = o.GetComponent<NoteObject>()) note->GetNote();
}
void UseItem(SceneObject& o) {
  if (auto* item = o.GetComponent<Item>()) item->GetItem();
}
void UsePuzzle(SceneObject& o) {
  byname::Call(&o, "Rotate_OBJ", "Interact");
}
void UseLocker(SceneObject& o) {
  byname::Call(&o, "Door_Locker", "Door_Event");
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
  if (glm::distance(beam->position(), objectCast->position()) > kReach) return;
  for (const Use& use : kUses)
    if (tag == use.tag) {
      use.handle(*objectCast);
      return;
    }
}

}  // namespace zarn
