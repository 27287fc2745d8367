#pragma once
// A simple pickup (tag "Item"): cartridges, a battery or the camera control.
#include "platform/core/Core.h"

namespace zarn {

class Item : public Component {
 public:
  int id = 0;      // 0 cartridges, 1 battery, 28 camera control
  int amount = 0;  // cartridges, for id 0

  void GetItem();

  static void describe(Describe<Item>& d) {
    d.field("id", &Item::id).field("amount", &Item::amount).op("GetItem", &Item::GetItem);
  }
};

}  // namespace zarn
