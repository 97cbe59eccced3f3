#pragma once
// The brain of every hostile or free-roaming creature: picks a "Player" or
// "Ally" target nearby, chases it at a fixed speed through the character
// controller, stops at melee range and attacks in a loop (wind-up, carrier,
// random recovery), turns on whoever hurts it, and gives up healed when the
// target gets far away. A prey animal (not aggressive) never picks a target
// of its own. The monster-skill driver casts skills through ActivateSkill.
// Animated by a state-machine controller (useMecanim) or the legacy clip player.

#include <string>
#include <vector>

#include "ai/AIState.h"
#include "game/EnemyAi.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace prowl {

class Animation;
class Animator;
class CharacterController;
class StatusC;

class AIsetC : public Component, public EnemyAi {
  PROWL_COMPONENT(AIsetC, Component)
 public:
  bool Agressive = false;      // hunts targets; false: prey that only flees the player
  Ref<SceneObject> mainModel;  // carries the animator or clip player; own object when empty
  Ref<Transform> followTarget;
  float approachDistance = 2.f;   // (units) melee range: at or below it the AI stops and attacks
  float detectRange = 15.f;       // (units) targets noticed within; forced to 0 for prey
  float lostSight = 100.f;        // (units) the chase is given up at this distance
  float speed = 4.f;              // (units/s) chase speed
  float FleeAwayDistance = 20.f;  // (units) prey: the patrol runs while the player is nearer
  bool useMecanim = false;
  Ref<Animator> animator;  // from mainModel when empty (useMecanim)
  AssetRef<AnimationClip> movingAnimation;
  AssetRef<AnimationClip> walkAnimation;  // content only
  AssetRef<AnimationClip> idleAnimation;
  std::vector<AssetRef<AnimationClip>> attackAnimation;  // state names with useMecanim
  AssetRef<AnimationClip> hurtAnimation;
  bool flinch = false;             // while set the creature only slides along knock
  bool stability = false;          // hits cause no hurt reaction
  bool freeze = false;             // held: during its own attacks and skills, and by flying skills
  Ref<SceneObject> bulletPrefab;   // carrier template of each attack
  Ref<Transform> attackPoint;      // attacks spawn here, turned to aim; own transform when empty
  Ref<Transform> CastEffect;       // shown for 0.5 s after an attack spawns
  float attackCast = 0.3f;         // (s) wind-up before an attack or skill spawns
  float attackDelayMaxima = 0.5f;  // (s) upper bound of the recovery (lower bound 0.5)
  AIState followState = AIState::Idle;
  float distance = 0.f;  // (units) horizontal distance to the target, every frame
  int atk = 0;           // copied from StatusC at start
  int matk = 0;
  Vec3 knock{0.f};  // slide while flinch is set: knock × 6 units per second
  bool cancelAttack = false;
  bool attacking = false;
  bool castSkill = false;
  Ref<SceneObject> gos;  // prey: the object tagged "Player"
  AssetRef<AudioClip> attackVoice;
  AssetRef<AudioClip> hurtVoice;
  bool aimAtTarget = true;
  float aimUpward = 0.8f;  // (units) added to the aim point when the target is at another height
  float distance1 = 0.f;   // prey: straight-line distance to the "Player" object

  void Start() override;
  void Update() override;

  // The hurt reaction to a hit (sent by carriers); the direction is not used.
  void Flinch(Vec3 direction);
  void Attack();
  void CheckDistance();
  // Casts a skill with the AI's own wind-up and recovery; castTime and delay are not used.
  void ActivateSkill(SceneObject* skill, float castTime, float delay, const std::string& anim, float minDist,
                     float maxDist);
  Routine UseSkill(Ref<SceneObject> skill, float castTime, float delayMaxima, std::string anim, float minDist,
                   float maxDist);
  Routine KnockBack();

  // EnemyAi.
  bool IsAggressive() const override { return Agressive; }

  static void Register(TypeBuilder<AIsetC>& t);

 private:
  Routine AttackRoutine();
  void FindClosestEnemy();
  void FindClosest();
  void Chase();
  void Stop();
  void GoIdle();
  void PlayChase();
  void PlayAttackClip();
  void PlayNamed(const AssetRef<AnimationClip>& clip);
  void Aim();
  void FaceTarget();
  void SpawnStamped(const SceneObject& prefab, bool wholeTree);
  void PlayVoice(const AssetRef<AudioClip>& voice, bool replaceClip);
  Vec3 GetDestination() const;
  bool HeldByStatus() const;
  bool FreezeAll() const;
  Animation* Clips() const;

  Ref<StatusC> status_;
  Ref<CharacterController> controller_;
  bool voiceGapLogged_ = false;
  bool carrierGapLogged_ = false;
  bool skillGapLogged_ = false;
};

}  // namespace prowl
