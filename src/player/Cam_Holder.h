#pragma once
// The camera holder (tag "CamHolder"): its animator plays the death,
// recovery and wake-up moves, and a one-off search ray of the island
// chapter waits for the view to rest on the object named "Target_00".
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Core.h"
#include "story/Scene_Events.h"

namespace zarn {

class Cam_Holder : public Component {
 public:
  Ref<Animator> a;
  std::vector<std::string> animations;  // bool parameters, by index: 1 death, 2 recovery
  bool look = false;
  ObjectRef target;
  ObjectRef player;
  ObjectRef mc;
  ObjectRef beam;
  ObjectRef gm;
  Ref<Scene_Events> se;  // the island director ("SME"), found when needed

  void OnStart() override;
  void OnUpdate() override;

  void SetLook(bool val) { look = val; }
  void SetTarget(ObjectRef tg);
  void PlayAnimation(int animation);
  Routine ATCPlayerMove(float sec, float w, float r);
  Routine DestroyAliens(float sec);
  Routine ATCFlashLight(float sec);

  static void describe(Describe<Cam_Holder>& d) {
    d.field("a", &Cam_Holder::a)
        .field("animations", &Cam_Holder::animations)
        .field("look", &Cam_Holder::look)
        .field("target", &Cam_Holder::target)
        .field("player", &Cam_Holder::player)
        .field("mc", &Cam_Holder::mc)
        .field("beam", &Cam_Holder::beam)
        .field("gm", &Cam_Holder::gm)
        .op("SetLook", &Cam_Holder::SetLook)
        .op("SetTarget", &Cam_Holder::SetTarget)
        .op("PlayAnimation", &Cam_Holder::PlayAnimation)
        .op("DestroyAliens", &Cam_Holder::DestroyAliens)
        .op("ATCFlashLight", &Cam_Holder::ATCFlashLight);
  }
};

}  // namespace zarn
