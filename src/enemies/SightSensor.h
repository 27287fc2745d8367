#pragma once
// What both sight sensors share (RaycastRadio for the guard,
// RaycastRadio_02 for the stalker): while the player is inside the view
// volume, a ray from the sensor toward the player; a player seen alive and
// not hiding is reported to the alien on the sensor's parent object. Not
// placed in scenes by itself.
#include <cstdint>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/Layers.h"

namespace zarn {

class SightSensor : public Component {
 public:
  float distanceMax = 0;                          // reach of the sight ray
  std::uint32_t hitLayer = Layers::kDefaultMask;  // layers the ray can hit (set in the scene)
  bool onTrigger = false;                         // the player is inside the view volume
  // set by the code
  std::string tagH;      // tag of the last object the ray hit
  ObjectRef target;      // the player's transform, from PlayerManager at creation
  bool isFound = false;  // the player has been reported and not yet lost
  bool alive = false;    // the player's `alive` at the last sighting
  bool block = false;    // the player's `hide` at the last sighting
  ObjectRef gm;          // the object tagged "GM"

  void OnCreate() override;
  // While the player is in the view volume: the sight ray, every frame.
  void OnUpdate() override;

  // Reports the player to the alien, once until the player is lost.
  virtual void FollowPlayer() = 0;
  // Sound effect i of the SoundEffects on "GM".
  void PlaySoundEffect(int i);

  static void describe(Describe<SightSensor>& d) {
    d.field("distanceMax", &SightSensor::distanceMax)
        .field("hitLayer", &SightSensor::hitLayer)
        .field("onTrigger", &SightSensor::onTrigger)
        .field("tagH", &SightSensor::tagH)
        .field("target", &SightSensor::target)
        .field("isFound", &SightSensor::isFound)
        .field("alive", &SightSensor::alive)
        .field("block", &SightSensor::block)
        .field("gm", &SightSensor::gm)
        .op("FollowPlayer", &SightSensor::FollowPlayer)
        .op("PlaySoundEffect", &SightSensor::PlaySoundEffect);
  }

 protected:
  // The object the sensor's log lines name: its alien's.
  [[nodiscard]] const SceneObject& AlienObject() const;
  // The alien the sensor serves: the component on its parent object.
  template <class T>
  [[nodiscard]] T* Alien() const {
    const SceneObject* parent = gameObject().parentObject();
    return parent ? parent->GetComponent<T>() : nullptr;
  }
};

}  // namespace zarn
