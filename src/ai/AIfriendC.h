#pragma once
// A companion of the player's creature: it trails its master, fights the
// nearest "Enemy" of the scene in combos of all its attack clips in order,
// backs off for a moment when struck, and eats when the player presses E.
// Beyond 5 units from the master it is pulled straight at it every frame
// (through walls too), whatever it is doing. Without an enemy its target is
// the player's creature (Mate), which it approaches but never attacks. Its
// carriers belong to the "Player" side. Animated by a state-machine
// controller (useMecanim: "run", "hurt", states by clip name) or the legacy
// clip player (plain plays, no cross-fades).

#include <vector>

#include "game/AllyAi.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace prowl {

class Animation;
class Animator;
class CharacterController;
class StatusC;

// Escape is declared for content but never entered; in it the ally does nothing.
enum class AIStatef { Moving = 0, Pausing = 1, Escape = 2, Idle = 3, FollowMaster = 4 };
PROWL_ENUM(AIStatef, {"Moving", 0}, {"Pausing", 1}, {"Escape", 2}, {"Idle", 3}, {"FollowMaster", 4})

// MeleeDash lunges about a unit forward at each combo hit.
enum class AIatkType { Immobile = 0, MeleeDash = 1 };
PROWL_ENUM(AIatkType, {"Immobile", 0}, {"MeleeDash", 1})

class AIfriendC : public Component, public AllyAi {
  PROWL_COMPONENT(AIfriendC, Component)
 public:
  Ref<Transform> master;       // followed; read every frame, so a pet's master can change
  Ref<SceneObject> mainModel;  // carries the clip player or animator; own object when empty
  bool useMecanim = false;
  Ref<Animator> animator;         // own object's, else mainModel's (useMecanim)
  Ref<Transform> followTarget;    // the nearest "Enemy", else Mate
  Ref<Transform> Mate;            // the player's creature (tag "Player"), found at start
  float approachDistance = 30.f;  // (units) attack range
  float detectRange = 100.f;      // (units) engage range; beyond it + 1.5 (moving) the ally goes back
  float lostSight = 200.f;        // (units) a chase stops at this distance
  float speed = 4.f;              // (units/s)
  AssetRef<AnimationClip> movingAnimation;
  AssetRef<AnimationClip> idleAnimation;
  AssetRef<AnimationClip> eatAnimation;
  std::vector<AssetRef<AnimationClip>> attackAnimation =
      std::vector<AssetRef<AnimationClip>>(1);  // the combo, in order
  AssetRef<AnimationClip> hurtAnimation;        // layer 10 with legacy clips
  bool flinch = false;                          // backing off after a hit (0.2 s)
  bool stability = false;                       // hits cause no reaction
  bool freeze = false;                          // held through its own combo
  Ref<SceneObject> attackPrefab;                // carrier of each combo hit
  Ref<Transform> attackPoint;                   // own transform when empty
  float attackCast = 0.5f;                      // (s) wind-up of each hit
  float attackDelay = 1.f;                      // (s) upper bound of the pause after a combo (lower bound 0.5)
  int continueAttack = 1;                       // hits a combo: the number of attack clips, set at start
  float continueAttackDelay = 0.8f;             // (s) after each hit
  AIStatef followState = AIStatef::FollowMaster;
  float distance = 0.f;        // (units) horizontal distance to the target
  float masterDistance = 0.f;  // (units) horizontal distance to the master
  int atk = 0;                 // StatusC's atk and matk, read again at each combo
  int mag = 0;
  bool cancelAttack = false;  // a hit ends the combo before its next carrier
  bool meleefwd = false;      // lunging
  AIatkType attackType = AIatkType::Immobile;
  std::vector<AssetRef<AudioClip>> attackVoice = std::vector<AssetRef<AudioClip>>(3);  // by hit index
  AssetRef<AudioClip> hurtVoice;
  Ref<SceneObject> castEffect;  // shown through each wind-up, hidden after the combo
  Ref<SceneObject> Quest;       // the mission director's object, found at start
  bool stayWithMate = false;    // content only

  void Start() override;
  void Update() override;

  // The hurt reaction to a hit (sent by carriers); the direction is not used.
  void Flinch(Vec3 direction);
  // Starts a combo unless one is running.
  void Attack();
  void CheckDistance();
  Routine MeleeDash();
  Routine KnockBack();

  // AllyAi.
  Transform* Master() const override { return master.Get(); }
  void SetMaster(Transform* followed) override { master = Ref<Transform>(followed); }

  static void Register(TypeBuilder<AIfriendC>& t);

 private:
  Routine Combo();
  void ChooseTarget();
  void Leash(const Vec3& self);
  void Eat();
  void UpdateMoving();
  void UpdatePausing();
  void UpdateIdle();
  void UpdateFollowMaster();
  void Go(AIStatef state);    // with the chase animation
  void Halt(AIStatef state);  // with the idle animation
  void PlayChase();
  void PlayIdle();
  void PlayClip(const AssetRef<AnimationClip>& clip);
  void FaceFlat(const Vec3& point);
  void SpawnHit();
  void PlayVoice(const AssetRef<AudioClip>& voice, bool asMainClip);
  float Horizontal(const Vec3& point) const;
  bool IsMate() const;
  bool Held() const;
  Animation* Clips() const;

  Ref<StatusC> status_;
  Ref<CharacterController> controller_;
  bool comboRunning_ = false;  // from a combo's start until just before its CheckDistance
  bool voiceGapLogged_ = false;
};

}  // namespace prowl
