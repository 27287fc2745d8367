#pragma once
// The final abduction: started by a trigger event; when the player arrives
// it shows the three credit panels, an interstitial ad, and restarts the
// game. Its `id` is not read.
#include "saucers/AbductionLift.h"

namespace zarn {

class AbductionEnd : public AbductionLift {
 public:
  void StartAbduction();
  void ShowCredits();

  // Shows credit panel val (GameManager.objects 9 + val) for 5 s, then the next.
  Routine DisplayCredit(float sec, int val);
  // Hides entry val of GameManager.objects.
  Routine DisableCredit(float sec, int val);
  Routine RestartGame(float sec);

  void OnTriggerEnter(Collider& other) override;

  static void describe(Describe<AbductionEnd>& d) {
    d.base<AbductionLift>()
        .op("StartAbduction", &AbductionEnd::StartAbduction)
        .op("ShowCredits", &AbductionEnd::ShowCredits)
        .op("DisplayCredit", &AbductionEnd::DisplayCredit)
        .op("DisableCredit", &AbductionEnd::DisableCredit)
        .op("RestartGame", &AbductionEnd::RestartGame);
  }

 protected:
  [[nodiscard]] float ControllerDelay() const override { return 1; }
};

}  // namespace zarn
