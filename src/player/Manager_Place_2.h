#pragma once
// The house's handle panel: handles 1, 0, 3, 2 solve it.
#include "player/Manager_Place.h"

namespace zarn {

class Manager_Place_2 : public HandlePanel {
 public:
  bool completed = false;  // solved; the house's button object reads it

  // Records handle `val`; the fourth pull checks the order.
  void ATCPanel(int val);

  static void describe(Describe<Manager_Place_2>& d) {
    d.base<HandlePanel>()
        .field("completed", &Manager_Place_2::completed)
        .op("ATCPanel", &Manager_Place_2::ATCPanel);
  }
};

}  // namespace zarn
