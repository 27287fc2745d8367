#pragma once
// The saucer over the dog; its scene animation calls both operations.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Dog_Event : public Component {
 public:
  std::vector<ObjectRef> objects;  // 0 is the saucer with its animator; set in the scene

  void Zarn_Out();
  void Destroy_Zarn();

  static void describe(Describe<Dog_Event>& d) {
    d.field("objects", &Dog_Event::objects)
        .op("Zarn_Out", &Dog_Event::Zarn_Out)
        .op("Destroy_Zarn", &Dog_Event::Destroy_Zarn);
  }
};

}  // namespace zarn
