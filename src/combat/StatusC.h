#pragma once
// The statistics record of every fighting character (the player's creature,
// its allies, every enemy): base and bonus statistics, health, mana,
// experience, abnormal-state flags, element table, resistances and hidden
// equipment abilities; damage intake, healing, experience and the death
// sequence, which branches on the character's tag ("Player", "Enemy", other).

#include <string>
#include <vector>

#include "combat/CombatEnums.h"
#include "combat/HiddenStat.h"
#include "combat/Resist.h"
#include "game/CreatureStatus.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace prowl {

class MissionActionsLink;
class SkinnedMeshRenderer;
class MissionDirectorLink;

class StatusC : public Component, public CreatureStatus {
  PROWL_COMPONENT(StatusC, Component)
 public:
  // One entry of the element table; the index is the element number.
  struct elem {
    PROWL_RECORD(elem)
    std::string elementName;
    int effective = 100;  // (%) of the damage taken from this element: 100 normal, 200 double
    static void Register(TypeBuilder<elem>& t);
  };
  static constexpr int kElements = 5;

  std::string characterName;
  int characterId = 0;
  int level = 1;
  int atk = 0;
  int def = 0;
  int matk = 0;
  int mdef = 0;
  int exp = 0;
  int maxExp = 100;
  int maxHealth = 0;
  int health = 0;  // 0..maxHealth
  int maxMana = 100;
  float mana = 100.f;                       // 0..maxMana
  Ref<SkinnedMeshRenderer> PlayerBodyrend;  // the player's death body, once re-skinned
  int statusPoint = 0;
  int skillPoint = 0;
  bool dead = false;
  bool immortal = false;        // every hit answers "Invulnerable"
  bool bodyAwaitsSkin = false;  // the player's death body still waits for its skin (registered as "temp")
  Ref<SceneObject> mainModel;
  int addAtk = 0;              // atk + buffAtk + weaponAtk (CalculateStatus)
  int addDef = 0;              // equipment
  int addMatk = 0;             // matk + buffMatk + weaponMatk (CalculateStatus)
  int addMdef = 0;             // equipment
  Ref<SceneObject> deathBody;  // template left where the character dies
  std::string spawnPointName;
  int buffAtk = 0;
  int buffDef = 0;
  int buffMatk = 0;
  int buffMdef = 0;
  int weaponAtk = 0;
  int weaponMatk = 0;
  bool poison = false;
  bool silence = false;
  bool web = false;
  bool stun = false;
  bool freeze = false;
  bool dodge = false;  // every hit answers "Evaded"
  bool brave = false;
  bool barrier = false;
  bool mbarrier = false;
  bool faith = false;
  Ref<SceneObject> poisonEffect;
  Ref<SceneObject> silenceEffect;
  Ref<SceneObject> stunEffect;
  Ref<SceneObject> webbedUpEffect;
  AssetRef<AnimationClip> stunAnimation;
  AssetRef<AnimationClip> webbedUpAnimation;
  std::vector<elem> elementEffective = std::vector<elem>(kElements);
  Resist statusResist;
  Resist eqResist;
  Resist totalResist;  // statusResist + eqResist (CalculateStatus)
  HiddenStat hiddenStatus;
  bool useMecanim = false;
  std::string sendMsgWhenDead;  // sent to the character's own components at death; "" none

  // Found when the component starts; each may be absent.
  Ref<SceneObject> player;  // the object tagged "Player"

  void Awake() override;
  void Start() override;
  // Switched off (at death in particular): the character leaves the minimap.
  void OnDisable() override;

  // Damage intake. The answer is the damage in decimal digits, or "Evaded",
  // "Guard" or "Invulnerable". An element outside the table is a content
  // error: a log line, the hit is not applied and the answer is empty.
  std::string OnDamage(int amount, int element) override;
  std::string OnMagicDamage(int amount, int element);
  // Raises health and mana, each capped at its maximum (no revival).
  void Heal(int hp, int mp) override;
  void gainEXP(int gain);
  void CalculateStatus();
  void Death();
  // How a killing hit ends the character: health 0, the record switched
  // off, `dead` set, then Death. Later hits find it dead and change nothing.
  void Die();

  // Abnormal states: 0 Poison (ticks = dur rounded down), 1 Silence, 2 Stun,
  // 3 WebbedUp, each for `dur` seconds. Other ids, and every call while the
  // world freezes the player, do nothing.
  void ApplyAbnormalStat(int statId, float dur);
  // Buffs: 1 Barrier (buffDef), 2 MagicBarrier (buffMdef), 3 Brave (buffAtk),
  // 4 Faith (buffMatk), `amount` for `dur` seconds. Other ids do nothing.
  void ApplyBuff(int statId, float dur, int amount);
  // The timed effects, run on this component. Each tests its flag first: a
  // second effect of a kind already running is ignored. The states also
  // test their resistance; poison ticks every 0.7 s for 2 % of maxHealth
  // and never takes health below 1.
  Routine OnPoison(int hurtTime);
  Routine OnSilence(float dur);
  Routine OnStun(float dur);
  Routine OnWebbedUp(float dur);
  Routine OnBarrier(int amount, float dur);
  Routine OnMagicBarrier(int amount, float dur);
  Routine OnBrave(int amount, float dur);
  Routine OnFaith(int amount, float dur);

  // CreatureStatus.
  int Health() const override { return health; }
  int MaxHealth() const override { return maxHealth; }
  float Mana() const override { return mana; }
  int MaxMana() const override { return maxMana; }
  void SetMana(float value) override { mana = value; }
  bool IsDead() const override { return dead; }
  bool IsFrozen() const override { return freeze; }
  void SetDodging(bool dodging) override { dodge = dodging; }
  bool CanDoubleJump() const override { return hiddenStatus.doubleJump; }
  SceneObject* MainModel() const override { return mainModel.Get(); }
  void SetSpawnPointName(const std::string& name) override { spawnPointName = name; }

  MissionDirectorLink* Quest() const;
  MissionActionsLink* Manager() const;

  Json DebugState() const override;
  static void Register(TypeBuilder<StatusC>& t);

 private:
  std::string TakeDamage(int amount, int element, int defence);
  void PlayerDeath(MissionDirectorLink* quest);
  void EnemyDeath(MissionDirectorLink* quest);
  void LeaveDeathBody(MissionDirectorLink* quest);
  // True when a state not yet running takes hold against its resistance (percent).
  bool TakesHold(bool running, int resist);
  // A copy of an effect template attached to the character; null when none.
  Ref<SceneObject> AttachEffect(const Ref<SceneObject>& effect, bool characterRotation);
  // Stun and web: the flag and the freeze, the effect and the clip for `dur`.
  Routine HoldStill(bool& flag, const Ref<SceneObject>& effect, bool characterRotation,
                    const AssetRef<AnimationClip>& clip, float dur);
  void PlayStateClip(const AssetRef<AnimationClip>& clip);
  void StopStateClip(const AssetRef<AnimationClip>& clip);
  Routine RunBuff(bool& flag, int& bonus, int amount, float dur);
  // The one-argument forms content and messages start by name.
  void StartPoison(int hurtTime) { StartRoutine(OnPoison(hurtTime)); }
  void StartSilence(float dur) { StartRoutine(OnSilence(dur)); }
  void StartStun(float dur) { StartRoutine(OnStun(dur)); }
  void StartWebbedUp(float dur) { StartRoutine(OnWebbedUp(dur)); }

  Ref<Component> quest_;
  Ref<Component> manager_;
};

}  // namespace prowl
