#pragma once
// The house's scene director, on the object tagged "SME" of "SofiaHouse".
// It holds the chapter's story objects by index; the story itself is
// written on top of it chapter by chapter.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class SEM2 : public Component {
 public:
  std::vector<ObjectRef> objects;    // story objects, by index
  std::vector<ObjectRef> templates;  // spawnable templates, by index

  static void describe(Describe<SEM2>& d) {
    d.field("objects", &SEM2::objects).field("templates", &SEM2::templates);
  }
};

}  // namespace zarn
