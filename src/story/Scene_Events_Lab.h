#pragma once
// The laboratory's scene director, on the object tagged "SME" of "Lab".
// It holds the chapter's story objects by index; the story itself is
// written on top of it chapter by chapter.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Scene_Events_Lab : public Component {
 public:
  std::vector<ObjectRef> objects;    // story objects, by index
  std::vector<ObjectRef> templates;  // spawnable templates, by index

  static void describe(Describe<Scene_Events_Lab>& d) {
    d.field("objects", &Scene_Events_Lab::objects).field("templates", &Scene_Events_Lab::templates);
  }
};

}  // namespace zarn
