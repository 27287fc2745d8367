#pragma once
// What every alien and battle saucer shares: the state flags that the
// frame update resolves by precedence, the hit points and shield flash of
// the damage rule, the copies made at the eye point (charge effect,
// projectile, departure effect), the turn toward the player, the landing of
// a dropped alien and the speeds by difficulty. Each enemy kind derives
// from it and adds its own rules; what zero hit points do is its CheckHP.
//
// Not placed in scenes by itself. The kinds take over the fields and
// operations they all have with d.base<AlienBehaviour>() and list the
// others they use (agent, animator, speeds, ...) themselves.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Layers.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

class Player;
class Renderer;
struct Collision;

// Run and walk speeds of one difficulty level.
struct AlienSpeeds {
  float speed_r;  // run
  float speed_w;  // walk
};
// By GameManager.difficulty 0, 1 and 2; any other level keeps the scene's speeds.
inline constexpr std::array<AlienSpeeds, 3> kStalkerSpeeds{
    {{3.0f, 1.3f}, {3.3f, 1.7f}, {3.6f, 2.3f}}};
inline constexpr std::array<AlienSpeeds, 3> kVigilantSpeeds{
    {{1.6f, 1.3f}, {2.1f, 1.7f}, {2.4f, 2.0f}}};

// Where eyes and muzzles aim at a target: the middle of its body. The
// player's transform stands at its feet, and a ray aimed there grazes the
// ground before it reaches a player in plain view.
[[nodiscard]] Vec3 AimPoint(const SceneObject& target);

// The aliens' developer log: "<alien>: <what>", written when something
// changes (a sighting, an order, a death), never every frame, so that a
// run's transcript reads as what the aliens decided.
void AlienLog(const SceneObject& alien, std::string_view what);

// What an alien is doing, as the window shows it on the renderer of its
// child "Body" (materials "Alien_Idle", "Alien_Patrol", ...).
enum class AlienLook { None, Idle, Patrol, Check, Chase, Strike, Dying };

class AlienBehaviour : public Component {
 public:
  // State flags in their order of precedence: once its guard passes (the
  // alien alive, among others) the frame update acts on the first of the
  // five that is set. More than one may be set at a time; "clear the flags"
  // (SetState(false)) clears those five.
  bool idle = false;    // stands
  bool chase = false;   // goes for the player
  bool attack = false;  // strikes or fires
  bool patrol = false;  // walks to its destination
  bool knees = false;   // going down: blocks the attack
  bool alive = true;    // true from the scene; false once, on death

  int hp = 0;                        // hit points (set in the scene)
  bool landing = false;              // falling from a saucer: hits and StandState ignored
  ObjectRef shield;                  // shown for 0.2 s after every hit (set in the scene)
  ObjectRef pos_pp;                  // eye point: sight ray origin, where the copies appear
  std::vector<ObjectRef> templates;  // 0 charge effect, 1 projectile, 2 departure effect

  // set by the code
  bool shooting = false;  // a firing cycle is under way
  ObjectRef player;       // the player's transform, from PlayerManager at creation
  ObjectRef sm;           // the object tagged "SME" (carries Scene_Events)

  // Used by the kinds that walk; each lists the ones it has.
  std::vector<std::string> animations;  // animator bools: 0 stand, 1 walk, 2 run, 3 die, 4 strike
  float speed_r = 0;                    // run speed of the chase
  float speed_w = 0;                    // walk speed of the patrol
  Ref<Rigidbody> rb;                    // body of a dropped alien (set in the scene)
  std::uint32_t hitLayer = Layers::kDefaultMask;  // layers the sight ray can hit
  // set by the code
  bool isGround = false;  // stands on the ground
  Ref<NavMeshAgent> nv;   // its own agent
  Ref<Animator> a;        // its own animator

  // The damage rule, the same for every enemy: ignored while landing;
  // flashes the shield; takes hp down while above 0; then CheckHP.
  void TakeDamage(int dmg);
  // What zero hit points do; here the walking alien's death and departure.
  virtual void CheckHP(int dmg);
  // Sets idle, chase, attack, patrol and knees to `val`.
  void SetState(bool val);
  // Every bool of `animations` false, then entry `animation` true.
  void SetAnimation(int animation);
  // Turns the heading toward the player (frame time x 5 per frame).
  void FaceTarget();
  // 0: the copy is attached to pos_pp; 2: the departure ("DestroyAlien" 0.1 s later).
  void CheckTemplateID(int i, ObjectRef go);
  // A dropped alien touched "Terrain": solid, on the ground, agent on, body
  // kinematic and massless. The flags stay as they are.
  void Land();

  // Takes the player's transform from PlayerManager and the object tagged
  // "SME"; each kind then takes the components it has.
  void OnCreate() override;

  Routine ATCShield(float sec, bool val);
  // A copy of templates[i] at pos_pp, then CheckTemplateID; Invoke(sec, 2) is the departure.
  Routine Invoke(float sec, int i);
  Routine DestroyAlien(float sec);
  // A copy of templates[i] at pos_pp, not attached (single volleys).
  Routine Shoot(float sec, int i);

  static void describe(Describe<AlienBehaviour>& d) {
    d.field("idle", &AlienBehaviour::idle)
        .field("chase", &AlienBehaviour::chase)
        .field("attack", &AlienBehaviour::attack)
        .field("patrol", &AlienBehaviour::patrol)
        .field("knees", &AlienBehaviour::knees)
        .field("alive", &AlienBehaviour::alive)
        .field("hp", &AlienBehaviour::hp)
        .field("landing", &AlienBehaviour::landing)
        .field("shield", &AlienBehaviour::shield)
        .field("pos_pp", &AlienBehaviour::pos_pp)
        .field("templates", &AlienBehaviour::templates)
        .field("shooting", &AlienBehaviour::shooting)
        .field("player", &AlienBehaviour::player)
        .field("sm", &AlienBehaviour::sm)
        .op("TakeDamage", &AlienBehaviour::TakeDamage)
        .op("CheckHP", &AlienBehaviour::CheckHP)
        .op("SetState", &AlienBehaviour::SetState)
        .op("FaceTarget", &AlienBehaviour::FaceTarget)
        .op("CheckTemplateID", &AlienBehaviour::CheckTemplateID)
        .op("ATCShield", &AlienBehaviour::ATCShield)
        .op("Invoke", &AlienBehaviour::Invoke);
  }

 protected:
  // ---- the frame update every walking kind shares ----
  // The guard of the walking aliens: agent, ground, the player alive, the
  // alien alive. When it fails the flags are cleared and idle set.
  bool GuardPasses();
  // One frame's rules in the order of precedence of the flags, each the
  // kind's own (the hooks below); what they mean is written once here.
  void ActByPrecedence();
  virtual void WhileIdle();
  virtual void WhileChase(float /*d*/) {}
  virtual void WhileAttack() {}
  virtual void WhilePatrol() {}
  virtual void WhileKnees();
  // No flag set and the player more than 100 away: the alien leaves.
  virtual void WhenFarAway();
  // What the body shows: the first state flag that is set.
  [[nodiscard]] virtual AlienLook Look() const;
  // Puts the look on the body when it changed.
  void ShowLook();

  // ---- shared steps ----
  [[nodiscard]] Player* PlayerState();
  [[nodiscard]] bool PlayerAlive();
  [[nodiscard]] Vec3 PlayerPosition() const;
  [[nodiscard]] float DistanceToPlayer() const;
  // Agent speed, and a destination (asked again only when it moved).
  void RunTo(float speed, const Vec3& target);
  void Halt();
  // The blow: stands, faces the player, 1000 damage, then `back`.
  void Strike(Routine back);
  // The fixed firing cycle: charge effect now, projectile 2.5 s later, `back` after it.
  void BeginFiringCycle(Routine back);
  // Eye point turned to the player; the first thing the ray meets.
  bool SightRay(RaycastHit* hit);
  // After a blow or a firing cycle: back to the chase.
  void ResumeChase();
  // StandState of the kinds that ignore it while falling.
  void StandUnlessLanding();
  // StartPatrolling: only if neither patrolling nor chasing by then.
  void PatrolIfFree();
  // Speeds from the difficulty table; other levels keep the scene's.
  void ApplyDifficulty(const std::array<AlienSpeeds, 3>& table);
  // The walking alien's death: going down, the departure after 3 s.
  void Die();
  // Tells the island director (Scene_Events on "SME") that one alien fewer hunts.
  void ReportAlienDeath();
  [[nodiscard]] static bool IsTerrain(const Collision& c);
  // A step of a walking animation: one of the first four clips, quietly.
  static void PlayFootstep(AudioSource* au, const std::vector<AssetRef<AudioClip>>& steps);

 private:
  Ref<Player> playerState_;
  Ref<Renderer> body_;
  bool bodyTaken_ = false;
  AlienLook shown_ = AlienLook::None;
};

}  // namespace zarn
