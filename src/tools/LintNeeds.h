#pragma once
// What the game's catalogues need of a scene: per id, the entries of a list
// the id's event reads and the component each must carry. `zarn lint`
// checks every scene against these rows; a catalogue function that starts
// reading another entry adds its row here.
#include <span>

namespace zarn {
class SceneObject;
}

namespace zarn::tools {

enum class NeedList {
  Own,     // the component's own `objects`
  Island,  // the island director's `Scene_Events.objects`
};

struct ListNeed {
  int id;
  NeedList list;
  int index;
  // Whether the entry carries the component it must; null: any object.
  bool (*has)(const SceneObject&);
  const char* component;
};

// Trigger events (`Tr_Events.id`), in id order.
[[nodiscard]] std::span<const ListNeed> TrEventNeeds();
// Doors (`Doors.id`), in id order.
[[nodiscard]] std::span<const ListNeed> DoorNeeds();

}  // namespace zarn::tools
