/*
 * Runs the parts of an enemy's life that do not depend on its kind. A frame update tests
 * GuardPasses, then ActByPrecedence picks one hook from the state flags and ShowLook puts the
 * result on the body. Delayed effects are routines that wait first and act later, so the flags may
 * have changed by the time they resume. Damage flows from TakeDamage through CheckHP to Die, which
 * ends in the same Invoke that serves every departure. Agent, animator, shield and player may each
 * be absent, and the steps that use them test for that.
 */
#include "enemies/AlienBehaviour.h"

#include <cmath>

#include "audio/Emitters.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "player/Player.h"
#include "state/GameManager.h"
#include "state/PlayerManager.h"
#include "story/Scene_Events.h"

namespace zarn {

namespace {
constexpr int kLethal = 1000;       // every enemy blow kills
constexpr float kFarAway = 100;     // beyond this an idle alien leaves
constexpr float kRetarget = 0.05f;  // a destination this close to the last is not asked again
constexpr float kFootstepVolume = 0.1f;
// Indexed by the numeric value of AlienLook, so the order must follow the enum: Chase is 4 and
// picks "Alien_Chase".
constexpr const char* kLookMaterials[] = {
    "", "Alien_Idle", "Alien_Patrol", "Alien_Check", "Alien_Chase", "Alien_Strike", "Alien_Dying"};
}  // namespace

void AlienLog(const SceneObject& alien, std::string_view what) {
  std::string line = alien.name();
  line += ": ";
  line += what;
  Debug::Log(line);
}

Vec3 AimPoint(const SceneObject& target) {
  // The controller's center is in the target's local space and has to be transformed; a target
  // without a controller is aimed at by its position.
  if (const auto* body = target.GetComponent<CharacterController>())
    return target.TransformPoint(body->center);
  return target.position();
}

void AlienBehaviour::OnCreate() {
  if (PlayerManager::instance) player = PlayerManager::instance->player;
  sm = FindWithTag("SME");
}

// ---- the damage rule ----

void AlienBehaviour::TakeDamage(int dmg) {
  if (landing) return;
  if (shield) shield->SetActive(true);
  StartRoutine(ATCShield(0.2f, false));
  // A blow can take hp below zero, for example 1 - 1000 = -999. Later hits leave it there but
  // still reach CheckHP.
  if (hp > 0) hp -= dmg;
  CheckHP(dmg);
}

void AlienBehaviour::CheckHP(int) {
  // Testing alive lets Die run once, although hits on an alien that is already going down arrive
  // here too.
  if (hp <= 0 && alive) Die();
}

void AlienBehaviour::Die() {
  alive = false;
  // Must come before knees is set, because it clears that flag as well.
  SetState(false);
  knees = true;
  Halt();
  SetAnimation(3);
  // After 3 s the departure effect appears, and CheckTemplateID then removes the alien 0.1 s
  // later.
  StartRoutine(Invoke(3, 2));
  ReportAlienDeath();
  AlienLog(gameObject(), "killed");
}

void AlienBehaviour::ReportAlienDeath() {
  // The director may not have been found at creation, so the lookup is repeated here; without one
  // the death goes unreported.
  if (!sm) sm = FindWithTag("SME");
  if (auto* director = sm ? sm->GetComponent<Scene_Events>() : nullptr) director->AliensDeadCount();
}

// ---- flags, animation, heading ----

void AlienBehaviour::SetState(bool val) {
  idle = chase = attack = patrol = knees = val;
}

void AlienBehaviour::SetAnimation(int animation) {
  // An index outside the list leaves the current animation bools untouched.
  if (!a || animation < 0 || animation >= static_cast<int>(animations.size())) return;
  for (const std::string& name : animations) a->SetBool(name, false);
  a->SetBool(animations[static_cast<std::size_t>(animation)], true);
}

void AlienBehaviour::FaceTarget() {
  if (!player) return;
  SceneObject& self = gameObject();
  Vec3 dir = player->position() - self.position();
  // Normalizing a zero vector would give an invalid heading, so a player at the same spot is
  // skipped; the second test covers one straight above or below.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Dropping the height keeps the alien upright when the player stands higher or lower.
  dir.y = 0;
  if (glm::length(dir) < 1e-6f) return;
  const Quat look = LookRotation(dir);
  // Covers a share of the remaining angle, so the turn slows as it closes: a 0.02 s frame covers a
  // tenth of it.
  self.SetRotation(Slerp(self.rotation(), look, Time::deltaTime() * 5));
}

// ---- copies at the eye point, departure, landing ----

void AlienBehaviour::CheckTemplateID(int i, ObjectRef go) {
  if (i == 0) {
    if (go && pos_pp) go->SetParent(pos_pp);
  } else if (i == 2) {
    StartRoutine(DestroyAlien(0.1f));
  }
}

Routine AlienBehaviour::Invoke(float sec, int i) {
  co_await Wait(sec);
  const ObjectRef tpl = at(templates, i, "templates");
  const SceneObject& eye = pos_pp ? *pos_pp : gameObject();
  ObjectRef copy = tpl ? Instantiate(tpl, eye.position(), eye.rotation()) : ObjectRef();
  // Runs even when no copy was made, so a departure with an empty template still removes the
  // alien.
  CheckTemplateID(i, copy);
}

Routine AlienBehaviour::Shoot(float sec, int i) {
  co_await Wait(sec);
  const ObjectRef tpl = at(templates, i, "templates");
  const SceneObject& eye = pos_pp ? *pos_pp : gameObject();
  if (tpl) Instantiate(tpl, eye.position(), eye.rotation());
}

Routine AlienBehaviour::DestroyAlien(float sec) {
  co_await Wait(sec);
  Destroy(objectRef());
}

Routine AlienBehaviour::ATCShield(float sec, bool val) {
  co_await Wait(sec);
  if (shield) shield->SetActive(val);
}

void AlienBehaviour::Land() {
  if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->isTrigger = false;
  landing = false;
  isGround = true;
  if (!nv) nv = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  if (nv) nv->SetEnabled(true);
  if (rb) {
    // A kinematic body is not driven by forces, which leaves the movement to the agent enabled
    // above.
    rb->isKinematic = true;
    rb->mass = 0;
  }
}

bool AlienBehaviour::IsTerrain(const Collision& c) {
  return c.gameObject && c.gameObject->CompareTag("Terrain");
}

// ---- the frame update ----

bool AlienBehaviour::GuardPasses() {
  if (nv && isGround && alive && PlayerAlive()) return true;
  // This clears knees too, so a dead alien ends up with idle set; Look therefore tests alive
  // before the flags.
  SetState(false);
  idle = true;
  ShowLook();
  return false;
}

void AlienBehaviour::ActByPrecedence() {
  // A flag whose extra condition fails falls through to the next one: with attack and knees both
  // set and patrol clear, WhileKnees runs.
  const bool playerAlive = PlayerAlive();
  if (idle) {
    WhileIdle();
  } else if (chase && playerAlive) {
    WhileChase(DistanceToPlayer());
  } else if (attack && !knees && playerAlive) {
    WhileAttack();
  } else if (patrol) {
    WhilePatrol();
  } else if (knees) {
    WhileKnees();
  } else if (playerAlive && DistanceToPlayer() > kFarAway) {
    WhenFarAway();
  }
  ShowLook();
}

void AlienBehaviour::WhileIdle() {
  Halt();
  SetAnimation(0);
}

void AlienBehaviour::WhileKnees() {
  Halt();
}

void AlienBehaviour::WhenFarAway() {
  Halt();
  if (nv) nv->Stop();
  SetAnimation(0);
  StartRoutine(Invoke(2, 2));
}

AlienLook AlienBehaviour::Look() const {
  if (!alive || (knees && !idle && !chase && !attack && !patrol)) return AlienLook::Dying;
  if (idle) return AlienLook::Idle;
  if (chase) return AlienLook::Chase;
  if (attack) return AlienLook::Strike;
  if (patrol) return AlienLook::Patrol;
  return AlienLook::Idle;
}

void AlienBehaviour::ShowLook() {
  // The child is searched for once, even if there is none, so a missing body costs no search per
  // frame.
  if (!bodyTaken_) {
    bodyTaken_ = true;
    if (ObjectRef body = gameObject().Find("Body"))
      body_ = Ref<Renderer>(body->GetComponent<Renderer>());
  }
  if (!body_) return;
  const AlienLook look = Look();
  // shown_ is left alone while the body has no material, so the look is still applied once it gets
  // one.
  if (look == shown_ || body_->materials.empty()) return;
  shown_ = look;
  body_->SetMaterial(0, kLookMaterials[static_cast<int>(look)]);
}

// ---- shared steps ----

Player* AlienBehaviour::PlayerState() {
  if (!player && PlayerManager::instance) player = PlayerManager::instance->player;
  if (!player) return nullptr;
  // The cached component belongs to one player object; when the player reference changes, it is
  // fetched again.
  if (!playerState_ || &playerState_->gameObject() != player.get())
    playerState_ = Ref<Player>(player->GetComponent<Player>());
  return playerState_.get();
}

bool AlienBehaviour::PlayerAlive() {
  const Player* p = PlayerState();
  return p && p->alive;
}

Vec3 AlienBehaviour::PlayerPosition() const {
  // Without a player this is the alien's own position, which makes DistanceToPlayer 0.
  return player ? player->position() : gameObject().position();
}

float AlienBehaviour::DistanceToPlayer() const {
  return glm::distance(PlayerPosition(), gameObject().position());
}

void AlienBehaviour::RunTo(float speed, const Vec3& target) {
  if (!nv) return;
  nv->speed = speed;
  const Vec3 d = nv->destination() - target;
  // Compares squared lengths to avoid a root: a target that moved 0.03 gives 0.0009, below 0.0025,
  // and keeps its path. An agent without a path is always asked.
  if (!nv->hasPath() || glm::dot(d, d) > kRetarget * kRetarget) nv->SetDestination(target);
}

void AlienBehaviour::Halt() {
  if (nv) nv->speed = 0;
}

void AlienBehaviour::Strike(Routine back) {
  Halt();
  FaceTarget();
  if (Player* p = PlayerState()) p->TakeDamage(kLethal);
  // The state flags are not touched here; changing them after the blow is up to the routine passed
  // in.
  StartRoutine(std::move(back));
}

void AlienBehaviour::BeginFiringCycle(Routine back) {
  shooting = true;
  // The charge effect is attached to the eye point by CheckTemplateID, which has no case for 1, so
  // the projectile stays free. The shooting flag holds until something such as ResumeChase clears
  // it.
  StartRoutine(Invoke(0, 0));
  StartRoutine(Invoke(2.5f, 1));
  StartRoutine(std::move(back));
}

bool AlienBehaviour::SightRay(RaycastHit* hit) {
  SceneObject& eye = pos_pp ? *pos_pp : gameObject();
  // The turn remains after the ray, and Invoke and Shoot copy the eye's rotation, so this also
  // aims later projectiles. Without pos_pp the whole alien turns.
  eye.LookAt(player ? AimPoint(*player) : PlayerPosition());
  return Physics::Raycast(eye.position(), eye.forward(), hit, Physics::kInfinity, hitLayer);
}

void AlienBehaviour::ResumeChase() {
  shooting = false;
  chase = true;
  attack = false;
}

void AlienBehaviour::StandUnlessLanding() {
  if (landing) return;
  SetState(false);
  idle = true;
}

void AlienBehaviour::PatrolIfFree() {
  // A chase that began while the patrol order was waiting wins over it.
  if (patrol || chase) return;
  SetState(false);
  patrol = true;
}

void AlienBehaviour::ApplyDifficulty(const std::array<AlienSpeeds, 3>& table) {
  const auto* game = FindWithTag<GameManager>("GM");
  if (!game || game->difficulty < 0 || game->difficulty >= static_cast<int>(table.size())) return;
  speed_r = table[static_cast<std::size_t>(game->difficulty)].speed_r;
  speed_w = table[static_cast<std::size_t>(game->difficulty)].speed_w;
}

void AlienBehaviour::PlayFootstep(AudioSource* au, const std::vector<AssetRef<AudioClip>>& steps) {
  const int n = RandomWhole(0, 3);
  // A draw past the end of a short list is a silent step: with two clips, a draw of 2 plays
  // nothing.
  if (!au || n >= static_cast<int>(steps.size())) return;
  const AssetRef<AudioClip> step = steps[static_cast<std::size_t>(n)];
  au->volume = kFootstepVolume;
  au->SetClip(step);
  au->PlayOneShot(step);
}

}  // namespace zarn
