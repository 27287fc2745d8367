#pragma once
// The handle panel riddles: four numbered handles (`Objects` ids 0 to 3)
// pulled in the right order solve the panel; any other order sends them
// all back after 1.2 s. `Manager_Place` is the island's panel,
// `Manager_Place_2` the house's; they differ in their order and in what
// solving does.
#include <array>
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class HandlePanel : public Component {
 public:
  std::vector<int> panels = std::vector<int>(4, 0);  // the handles pulled so far, in order
  int pCount = 0;                                    // handles pulled since the last reset
  std::vector<ObjectRef> paneles;                    // the handle objects; set in the scene
  ObjectRef gm;  // the object tagged "GM", found when first enabled
  ObjectRef sm;  // the object tagged "SME", found when first enabled

  // Every handle plays its animation `animation` and can be pulled again.
  Routine ResetAnimation(int animation, float sec);
  Routine DelaySound(float sec, int i);

  static void describe(Describe<HandlePanel>& d) {
    d.field("panels", &HandlePanel::panels)
        .field("pCount", &HandlePanel::pCount)
        .field("paneles", &HandlePanel::paneles)
        .field("gm", &HandlePanel::gm)
        .field("sm", &HandlePanel::sm)
        .op("ResetAnimation", &HandlePanel::ResetAnimation)
        .op("DelaySound", &HandlePanel::DelaySound);
  }

  void OnEnable() override;

 protected:
  enum class Pull { Counting, Wrong, Right, Closed };
  // Records handle `val`; on the fourth pull compares the order with
  // `order` and, when wrong, sends every handle back.
  Pull Record(int val, const std::array<int, 4>& order);
  void PlaySound(int i);

 private:
  bool taken_ = false;
};

// The island's panel: handles 3, 1, 2, 0 solve riddle 0.
class Manager_Place : public HandlePanel {
 public:
  // Records handle `val`; the fourth pull checks the order.
  void ATCPanel(int val);

  static void describe(Describe<Manager_Place>& d) {
    d.base<HandlePanel>().op("ATCPanel", &Manager_Place::ATCPanel);
  }
};

}  // namespace zarn
