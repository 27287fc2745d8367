#pragma once
// The laboratory's scene director, on the object tagged "SME" of "Lab".
// It holds the chapter's story objects by index; the story itself is
// written on top of it chapter by chapter.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Scene_Events_Lab : public Component {
 public:
  // Story object 32 bars the way on to the house: it goes up after the
  // sixth symbol and on the return from the underground base, and comes
  // down at the wheel that adds "House".
  static constexpr int kHouseBarrier = 32;

  std::vector<ObjectRef> objects;    // story objects, by index
  std::vector<ObjectRef> templates;  // spawnable templates, by index

  // Destroys the barrier on the way to the house, if the scene has one.
  void RemoveHouseBarrier();

  static void describe(Describe<Scene_Events_Lab>& d) {
    d.field("objects", &Scene_Events_Lab::objects)
        .field("templates", &Scene_Events_Lab::templates)
        .op("RemoveHouseBarrier", &Scene_Events_Lab::RemoveHouseBarrier);
  }
};

}  // namespace zarn
