#pragma once
// The player's attack controller, beside its StatusC: turns the attack key
// into timed melee combos and "Fire2" / the special-attack button into skill
// casts, aims them, spawns their carriers stamped with the creature's attack
// totals, reels from hits ("Flinch") and refills the special-attack button.
// Movement and animation belong to the motor and the animation drivers; this
// controller only takes control of movement away and gives it back.

#include <string>
#include <vector>

#include "combat/SkillSetting.h"
#include "game/AttackController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace prowl {

class ARPGcameraC;
class Button;
class StatusC;

class AttackTriggerC : public Component, public AttackController {
  PROWL_COMPONENT(AttackTriggerC, Component)
 public:
  static constexpr int kComboSlots = 3;
  static constexpr int kSkillSlots = 3;
  static constexpr float kLungeSpeed = 5.f;         // (units/s) while `meleefwd`
  static constexpr double kLungeTime = 0.2;         // (s) of a swing's lunge
  static constexpr double kFlinchTime = 0.2;        // (s) input blocked after a hit
  static constexpr double kComboWindow = 0.5;       // (s) after nextFire before the combo starts over
  static constexpr float kMecanimPauseTrim = 0.3f;  // (s) off the animator's clip for the combo pause
  static constexpr float kAimDistance = 1000.f;     // (units) of the screen-centre aim ray
  static constexpr int kSwingLayer = 15;
  static constexpr int kCastLayer = 16;

  struct AtkSound {
    PROWL_RECORD(AtkSound)
    std::vector<AssetRef<AudioClip>> attackComboVoice = std::vector<AssetRef<AudioClip>>(kComboSlots);
    AssetRef<AudioClip> magicCastVoice;
    AssetRef<AudioClip> hurtVoice;
    static void Register(TypeBuilder<AtkSound>& t);
  };

  Ref<SceneObject> mainModel;  // the visible model; the own object when empty
  Ref<Transform> attackPoint;  // where carriers spawn and which way they face
  Ref<Transform> cameraZoomPoint;
  Ref<SceneObject> attackPrefab;  // the melee carrier
  bool useMecanim = false;
  Ref<SceneObject> specialAtkBtn;  // the special-attack button; its image is the refill gauge
  whileAtk whileAttack = whileAtk::MeleeFwd;
  AimType aimingType = AimType::Normal;
  bool atkDelay = false;      // the pause after a combo's last swing
  bool freeze = false;        // no input at all (no attack point, in water)
  float attackSpeed = 0.15f;  // (s) after each hit before the next swing
  float nextFire = 0.f;       // (game s) no attack or skill starts before
  float atkDelay1 = 0.1f;     // (s) wind-up from a swing's start to its hit
  std::vector<AssetRef<AnimationClip>> attackCombo = std::vector<AssetRef<AnimationClip>>(kComboSlots);
  float attackAnimationSpeed = 1.f;
  std::vector<SkillSetting> skill = std::vector<SkillSetting>(kSkillSlots);
  AssetRef<AnimationClip> hurt;
  bool meleefwd = false;  // sliding forward
  bool isCasting = false;
  int c = 0;                 // the next combo swing
  int conCombo = 0;          // swings asked for and not yet delivered
  Ref<SceneObject> Maincam;  // the main camera, carrying ARPGcameraC; the one tagged "MainCamera" when empty
  Ref<SceneObject> MaincamPrefab;
  Ref<SceneObject> attackPointPrefab;
  int str = 0;   // StatusC.addAtk
  int matk = 0;  // StatusC.addMatk
  bool flinch = false;
  int skillEquip = 0;  // 0..2
  AtkSound sound;
  Ref<SceneObject> pet;
  Ref<SceneObject> castEff;

  void Awake() override;
  void Update() override;

  void Flinch(Vec3 direction);
  void WhileAttackSet(int watk);
  void specialAttack0();
  void Aiming();

  Json DebugState() const override;
  // AttackController.
  bool IsCasting() const override { return isCasting; }
  bool IsFlinching() const override { return flinch; }
  bool IsFrozen() const override { return freeze; }
  void SetFrozen(bool frozen) override { freeze = frozen; }
  bool UsesMecanim() const override { return useMecanim; }
  void SetUseMecanim(bool value) override { useMecanim = value; }
  SceneObject* MainModel() const override { return mainModel.Get(); }
  SceneObject* MainCamera() const override { return Maincam.Get(); }
  Transform* CameraZoomPoint() const override { return cameraZoomPoint.Get(); }
  AimType Aiming() const override { return aimingType; }
  void SetAiming(AimType aiming) override { aimingType = aiming; }
  SceneObject* SpecialAttackButton() const override { return specialAtkBtn.Get(); }

  static void Register(TypeBuilder<AttackTriggerC>& t);

 private:
  bool Blocked() const;
  Routine AttackCombo();
  Routine MagicSkill(int skillID);
  Routine MeleeDash();
  Routine KnockBack();
  Routine waitForAttackButtonFill(float skillDelay);

  void RefreshAttack();
  void TakeControl(bool taken);
  float PlaySwing(int swing);
  void PlayCast(const SkillSetting& slot);
  void SpawnCarrier(const SceneObject& carrier, int drainTouch);
  void Voice(const AssetRef<AudioClip>& clip);
  ARPGcameraC* FollowCamera() const;
  bool SetUpCamera();
  bool SetUpAttackPoint();
  void SetUpClipLayers();

  Ref<StatusC> status_;
  bool inert_ = false;  // set-up failed: the controller never works
};

}  // namespace prowl
