#pragma once
// The woods scene's director: the closing credits when the kid's closing
// animation ends.
#include "platform/core/Core.h"

namespace zarn {

class SMWoods : public Component {
 public:
  ObjectRef gm;  // the object tagged "GM", found at start
  ObjectRef sm;  // not used

  void OnCreate() override;

  // The three credit panels at 10, 16 and 22 s, the restart at 30 s. Each
  // call runs a schedule of its own: a second call overlaps the first.
  void ShowCredits();

  static void describe(Describe<SMWoods>& d) {
    d.field("gm", &SMWoods::gm).field("sm", &SMWoods::sm).op("ShowCredits", &SMWoods::ShowCredits);
  }

 private:
  // The shared roll steps through these three.
  template <class Director, class FindGame>
  friend Routine DisplayCreditOn(Director&, FindGame, float, int);

  Routine DisplayCredit(float sec, int val);
  Routine DisableCredit(float sec, int val);
  Routine RestartGame(float sec);
};

}  // namespace zarn
