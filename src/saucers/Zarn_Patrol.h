#pragma once
// The dropship (tag "Zarn"): flies at the player, stops within 40 units,
// probes until its ray meets terrain, drops three aliens 3 s apart, and
// 22 s later slides away at speed and is removed.
#include <cstdint>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Layers.h"

namespace zarn {

class Zarn_Patrol : public Component {
 public:
  float speed = 0;                   // flying speed, units per second; 200 once it leaves
  std::vector<ObjectRef> positions;  // drop points 0, 1, 2 (set in the scene)
  std::vector<ObjectRef> objects;    // 0 the red light; 1 the ground probe (set in the scene)
  std::vector<ObjectRef> templates;  // 0 the alien it drops (set in the scene)
  std::uint32_t hitLayer = Layers::kDefaultMask;  // layers the probe ray can hit
  // set by the code
  ObjectRef player;       // the player's transform, from PlayerManager at creation
  bool spawning = false;  // the drop has begun
  bool stop = false;      // the approach is over
  bool moving = false;    // searching for ground along the world forward axis
  bool goBack = false;    // departure begun
  int aliensSp = 0;       // aliens dropped so far
  int ipos = 0;           // next drop point
  bool back = false;      // leaving (22 s after the first drop); read by trigger events

  // One drop step: an alien now, and the next step 3 s later for the first two.
  Routine Spawning(float sec);
  // templates[template_id] at positions[ipos] with the rotation of
  // positions[pos]; then the next drop point.
  Routine InvokeTemplate(int template_id, int pos, float sec);
  Routine AtcRedLight(float sec, bool val);
  Routine GoBack(float sec);
  // Removes the saucer 3 s after it starts, whatever sec is.
  Routine DestroyZarn(float sec);

  void OnCreate() override;
  void OnUpdate() override;

  static void describe(Describe<Zarn_Patrol>& d) {
    d.field("speed", &Zarn_Patrol::speed)
        .field("positions", &Zarn_Patrol::positions)
        .field("objects", &Zarn_Patrol::objects)
        .field("templates", &Zarn_Patrol::templates)
        .field("hitLayer", &Zarn_Patrol::hitLayer)
        .field("player", &Zarn_Patrol::player)
        .field("spawning", &Zarn_Patrol::spawning)
        .field("stop", &Zarn_Patrol::stop)
        .field("moving", &Zarn_Patrol::moving)
        .field("goBack", &Zarn_Patrol::goBack)
        .field("aliensSp", &Zarn_Patrol::aliensSp)
        .field("ipos", &Zarn_Patrol::ipos)
        .field("back", &Zarn_Patrol::back)
        .op("Spawning", &Zarn_Patrol::Spawning)
        .op("InvokeTemplate", &Zarn_Patrol::InvokeTemplate)
        .op("AtcRedLight", &Zarn_Patrol::AtcRedLight)
        .op("GoBack", &Zarn_Patrol::GoBack)
        .op("DestroyZarn", &Zarn_Patrol::DestroyZarn);
  }

 private:
  // The probe ray's first hit; true when it is the terrain.
  [[nodiscard]] bool ProbeFindsTerrain(bool& hitSomething);
  void StartDrop();

  bool probeReported_ = false;  // the one line about meeting something else
};

}  // namespace zarn
