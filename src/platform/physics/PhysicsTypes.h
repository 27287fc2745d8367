#pragma once
// Plain records and enums shared by colliders, bodies, the character mover
// and the physics queries. Nothing here knows about the physics back end.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zarn {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};  // points from the other collider toward this one
  float separation = 0;  // negative while the shapes overlap
};

// What a component receives in OnCollisionEnter: the other side of the contact.
struct Collision {
  ObjectRef gameObject;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other side's body, if it has one
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0, 0, 0};
};

struct RaycastHit {
  ObjectRef gameObject;
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit values as scene files write them; the field holds an int of these bits.
struct RigidbodyConstraints {
  enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
  };
};

enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

enum class CollisionDetectionMode {
  Discrete = 0,
  Continuous = 1,
  ContinuousDynamic = 2,
  ContinuousSpeculative = 3
};

// Which sides of the character mover touched something during its last
// move, as bits of the int that Move returns.
struct CollisionFlags {
  enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

// Marks a component that moves its object every frame without a rigid body
// (a navigation agent). The object's colliders then count as moving, so
// trigger volumes report them, as they do for bodies and the mover.
class MovesItsObject {
 public:
  virtual ~MovesItsObject() = default;
};

}  // namespace zarn
