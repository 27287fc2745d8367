#pragma once
// The island's scene director, on the object tagged "SME" of "Island".
// It holds the chapter's story objects by index; the story itself is
// written on top of it chapter by chapter.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Scene_Events : public Component {
 public:
  std::vector<ObjectRef> objects;    // story objects, by index
  std::vector<ObjectRef> templates;  // spawnable templates, by index

  static void describe(Describe<Scene_Events>& d) {
    d.field("objects", &Scene_Events::objects).field("templates", &Scene_Events::templates);
  }
};

}  // namespace zarn
