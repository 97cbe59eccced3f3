/*
 * Takes a character from hit to death and runs its timed states. OnDamage and OnMagicDamage choose
 * the defence, TakeDamage applies the hit, and at 0 health Die marks the character dead before
 * Death reports it, destroys the object and leaves a body. Abnormal states and buffs are routines
 * guarded by a flag per kind, so a second one of the same kind is refused while the first runs.
 * CalculateStatus rebuilds the attack and resistance totals and has to follow a change to their
 * parts. Start finds the mission links that the death path uses.
 */
#include "combat/StatusC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "combat/HealthBarCanvasC.h"
#include "game/AnimationDriver.h"
#include "game/DamagePopUp.h"
#include "game/EnemyAi.h"
#include "game/FoodSupply.h"
#include "game/InterfaceMaster.h"
#include "game/MissionActionsLink.h"
#include "game/MissionDirectorLink.h"
#include "game/Partner.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/sdk/MinimapMarker.h"

namespace prowl {

namespace {

// Callers add in 64 bits and clamp here, so a sum beyond the int range stops at its limit instead
// of wrapping to the other sign.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void StatusC::elem::Register(TypeBuilder<elem>& t) {
  t.Field("elementName", &elem::elementName).Field("effective", &elem::effective);
}

// The element table is indexed by element number: content with another
// number of entries would drop the hits of the missing elements.
void StatusC::Awake() {
  if (elementEffective.size() == static_cast<size_t>(kElements)) return;
  Log(Object().Path(), ": the element table has ", elementEffective.size(), " entries, not ", kElements,
      "; every element does normal damage");
  // The whole table is replaced, so entries that were present are dropped too.
  elementEffective = std::vector<elem>(kElements);
}

void StatusC::Start() {
  CalculateStatus();
  World& world = GetWorld();
  // The link types are not components, so the result is cast across to Component for the Ref to
  // hold; Quest() and Manager() cast back. With no such object in the scene the reference stays
  // empty.
  quest_ = Ref<Component>(dynamic_cast<Component*>(world.FindFirstComponent<MissionDirectorLink>()));
  manager_ = Ref<Component>(dynamic_cast<Component*>(world.FindFirstComponent<MissionActionsLink>()));
  player = world.FindWithTag("Player");
}

// Null without a director in the scene or before Start has run, so callers have to check it.
MissionDirectorLink* StatusC::Quest() const { return dynamic_cast<MissionDirectorLink*>(quest_.Get()); }

MissionActionsLink* StatusC::Manager() const { return dynamic_cast<MissionActionsLink*>(manager_.Get()); }

std::string StatusC::OnDamage(int amount, int element) {
  // The sum is built at the moment of the hit, so a barrier's buffDef counts at once without
  // passing through CalculateStatus.
  return TakeDamage(amount, element, Clamp32(int64_t{def} + addDef + buffDef));
}

std::string StatusC::OnMagicDamage(int amount, int element) {
  return TakeDamage(amount, element, Clamp32(int64_t{mdef} + addMdef + buffMdef));
}

std::string StatusC::TakeDamage(int amount, int element, int defence) {
  // The unreduced amount is returned as text, but nothing is applied and Die cannot run a second
  // time from here.
  if (dead) return std::to_string(amount);
  if (dodge) return "Evaded";
  if (immortal) return "Invulnerable";
  if (element < 0 || static_cast<size_t>(element) >= elementEffective.size()) {
    Log(Object().Path(), ": element ", element, " is outside the element table (", elementEffective.size(),
        " entries); the hit is not applied");
    return {};
  }
  // The test for above 0 is needed because a draw of 0 would otherwise guard a character that has
  // no autoGuard.
  if (hiddenStatus.autoGuard > 0 && Rng().Range(0, 100) <= hiddenStatus.autoGuard) return "Guard";

  const int reduced = Clamp32(int64_t{amount} - defence);
  const int scaled = MulSaturated(elementEffective[static_cast<size_t>(element)].effective, reduced);
  // A hit of 50 against defence 20 with effective 150 gives 30 * 150 = 4500, so 45 damage.
  // Anything below 100 before the division, including a defence above the hit, still costs 1
  // health.
  const int damage = scaled < 100 ? 1 : scaled / 100;
  health = AddSaturated(health, -damage);
  if (health <= 0) Die();
  return std::to_string(damage);
}

void StatusC::Die() {
  health = 0;
  SetEnabled(false);
  // `dead` is set before Death runs, so a hit arriving during the death returns early in
  // TakeDamage and HealthBarCanvasC keeps the "--" it is given.
  dead = true;
  Death();
}

void StatusC::Heal(int hp, int mp) {
  // The sum saturates before the cap, so a huge heal ends at maxHealth rather than wrapping to a
  // negative value.
  health = std::min(AddSaturated(health, hp), maxHealth);
  mana = std::min(mana + static_cast<float>(mp), static_cast<float>(maxMana));
}

void StatusC::gainEXP(int gain) {
  // The experience is added first; a missing mission link or template costs only the pop-up.
  exp = AddSaturated(exp, gain);
  MissionActionsLink* actions = Manager();
  SceneObject* popUpTemplate = actions ? actions->PopUpTemplate() : nullptr;
  if (!popUpTemplate) return;
  Transform& self = GetTransform();
  SceneObject& popUp = GetWorld().Instantiate(*popUpTemplate, self.Position(), self.Rotation());
  if (auto* text = PartnerOn<DamagePopUp>(*this, popUp, "the experience gain is not shown")) {
    text->SetDamage(std::to_string(gain));
  }
}

void StatusC::CalculateStatus() {
  // The totals are rebuilt from their parts, not added to, so repeated calls do not pile up: atk
  // 10, buffAtk 5 and weaponAtk 3 give 18 each time.
  addAtk = Clamp32(int64_t{atk} + buffAtk + weaponAtk);
  addMatk = Clamp32(int64_t{matk} + buffMatk + weaponMatk);
  if (health >= maxHealth) health = maxHealth;
  if (mana >= static_cast<float>(maxMana)) mana = static_cast<float>(maxMana);
  totalResist = statusResist + eqResist;
}

void StatusC::Death() {
  // The message goes out first, before the mission is told and the object is marked for removal.
  if (!sendMsgWhenDead.empty()) Object().SendMessage(sendMsgWhenDead);
  MissionDirectorLink* quest = Quest();
  if (CompareTag("Player")) {
    PlayerDeath(quest);
  } else if (CompareTag("Enemy")) {
    EnemyDeath(quest);
  }
  // LeaveDeathBody still reads this object's transform and tag, so the order relies on Destroy not
  // removing it on the spot.
  GetWorld().Destroy(Object());
  LeaveDeathBody(quest);
}

void StatusC::PlayerDeath(MissionDirectorLink* quest) {
  if (quest) {
    quest->saveData();
    quest->QuestFail();
    quest->DisablePauseButton();
  } else {
    Log(Object().Path(), ": the player died with no mission director in the scene; the mission is not failed");
  }
  Cursor::SetLockState(CursorLockMode::None);
  // LeaveDeathBody reads this flag afterwards to know that the body is the player's and still
  // needs the chosen skin.
  bodyAwaitsSkin = true;
  if (HealthBarCanvasC* bars = GetComponent<HealthBarCanvasC>()) {
    bars->ShowDeath();
  } else {
    Log(Object().Path(), ": the player died with no HealthBarCanvasC on it; no bar shows the death");
  }
  if (InterfaceMaster* ui = Object().GetComponent<InterfaceMaster>()) ui->DestroyAllUi();
}

void StatusC::EnemyDeath(MissionDirectorLink* quest) {
  const EnemyAi* ai = Object().GetComponent<EnemyAi>();
  // An enemy whose AI is not aggressive counts as prey and is taken off the food supply as well.
  // It still counts as a kill below.
  if (ai && !ai->IsAggressive()) {
    if (FoodSupply* food = PartnerInWorld<FoodSupply>(*this, "a prey animal died uncounted")) food->decrementItem();
  }
  if (quest) {
    quest->CountEnemyKill();
  } else {
    Log(Object().Path(), ": an enemy died with no mission director in the scene; the kill is not counted");
  }
}

void StatusC::LeaveDeathBody(MissionDirectorLink* quest) {
  if (!deathBody) {
    Log("This Object didn't assign the Death Body");
    return;
  }
  Transform& self = GetTransform();
  SceneObject& body = GetWorld().Instantiate(*deathBody, self.Position(), self.Rotation());
  // The body has no parent, so the character's world scale can be used as its local scale.
  body.GetTransform().SetLocalScale(self.LossyScale());
  // The skin applies only to the player's body with character choice 0; other bodies keep the
  // material of their template.
  if (!bodyAwaitsSkin || !quest || quest->CurrentPlayer() != 0 || !CompareTag("Player")) return;
  PlayerBodyrend = body.GetComponentInChildren<SkinnedMeshRenderer>();
  if (!PlayerBodyrend) return;
  if (AssetRef<Material> skin = quest->PlayerSkin()) PlayerBodyrend->SetSharedMaterial(skin);
  bodyAwaitsSkin = false;
}

void StatusC::ApplyAbnormalStat(int statId, float dur) {
  // While freezePlayer is set no new abnormal state starts, but those already running go on to
  // their end.
  if (SharedWorldValues::Of(GetWorld()).freezePlayer) return;
  switch (statId) {
    // For poison the duration is a number of ticks, not seconds: 5.9 gives 5 ticks of 0.7 s, about
    // 3.5 s.
    case 0: StartRoutine(OnPoison(FloatToInt(std::floor(dur)))); break;
    case 1: StartRoutine(OnSilence(dur)); break;
    case 2: StartRoutine(OnStun(dur)); break;
    case 3: StartRoutine(OnWebbedUp(dur)); break;
    default: break;
  }
}

void StatusC::ApplyBuff(int statId, float dur, int amount) {
  // The numbers match HealingSkillC::buff, and others are ignored. Buffs are tested against
  // neither freezePlayer nor resistance. The routines take the amount before the duration, the
  // reverse of this method.
  switch (statId) {
    case 1: StartRoutine(OnBarrier(amount, dur)); break;
    case 2: StartRoutine(OnMagicBarrier(amount, dur)); break;
    case 3: StartRoutine(OnBrave(amount, dur)); break;
    case 4: StartRoutine(OnFaith(amount, dur)); break;
    default: break;
  }
}

bool StatusC::TakesHold(bool running, int resist) {
  if (running) return false;
  const int64_t threshold = 100 - int64_t{resist};
  // The draw is 0..99, so resistance 0 lets the state through each time. At 100 or more the
  // threshold is 0 or less and has to be refused separately, since a draw of 0 would still pass a
  // threshold of 0.
  return threshold > 0 && Rng().Range(0, 100) <= threshold;
}

Ref<SceneObject> StatusC::AttachEffect(const Ref<SceneObject>& effect, bool characterRotation) {
  if (!effect) return {};
  Transform& self = GetTransform();
  const Quat rotation = characterRotation ? self.Rotation() : effect->GetTransform().Rotation();
  // The copy becomes a child of the character and so moves along with it. The reference is handed
  // back for the caller to remove it when the state ends.
  return Ref<SceneObject>(&GetWorld().Instantiate(*effect, self.Position(), rotation, &self));
}

namespace {
void RemoveEffect(World& world, const Ref<SceneObject>& copy) {
  // The copy may be missing, because no effect was assigned or because it was destroyed during the
  // wait.
  if (copy) world.Destroy(*copy);
}
}  // namespace

Routine StatusC::OnPoison(int hurtTime) {
  if (!TakesHold(poison, totalResist.poisonResist)) co_return;
  // Set before the first wait, so a second poisoning started meanwhile is turned away by
  // TakesHold.
  poison = true;
  // A tick costs 2 % of maxHealth, fixed when the poison starts: 250 gives 500 / 100 = 5.
  const int amount = MulSaturated(2, maxHealth) / 100;
  while (poison && hurtTime > 0) {
    const Ref<SceneObject> puff = AttachEffect(poisonEffect, false);
    co_await Wait(0.7);
    // Poison stops at 1 health and so does not kill: 3 health less 5 becomes 1.
    health = std::max(AddSaturated(health, -amount), 1);
    RemoveEffect(GetWorld(), puff);
    --hurtTime;
  }
  // Also when the duration gave no tick at all: a flag left set would shut
  // the character out of every later poisoning.
  poison = false;
}

Routine StatusC::OnSilence(float dur) {
  if (!TakesHold(silence, totalResist.silenceResist)) co_return;
  silence = true;
  const Ref<SceneObject> cloud = AttachEffect(silenceEffect, true);
  co_await Wait(dur);
  RemoveEffect(GetWorld(), cloud);
  silence = false;
}

Routine StatusC::OnStun(float dur) {
  if (!TakesHold(stun, totalResist.stunResist)) co_return;
  co_await HoldStill(stun, stunEffect, false, stunAnimation, dur);
}

Routine StatusC::OnWebbedUp(float dur) {
  if (!TakesHold(web, totalResist.webResist)) co_return;
  co_await HoldStill(web, webbedUpEffect, true, webbedUpAnimation, dur);
}

// Stun and web share `freeze`: whichever ends first releases the character.
Routine StatusC::HoldStill(bool& flag, const Ref<SceneObject>& effect, bool characterRotation,
                           const AssetRef<AnimationClip>& clip, float dur) {
  // `flag` is the stun or web member itself, held by reference across the wait, as are the effect
  // and the clip. The arguments must therefore be members that live as long as the routine, not
  // temporaries.
  flag = true;
  freeze = true;
  const Ref<SceneObject> shown = AttachEffect(effect, characterRotation);
  PlayStateClip(clip);
  co_await Wait(dur);
  RemoveEffect(GetWorld(), shown);
  StopStateClip(clip);
  flag = false;
  freeze = false;
}

// Above the swings (layer 10 hurt, the attack layers) so the held pose shows.
constexpr int kStateClipLayer = 25;

void StatusC::PlayStateClip(const AssetRef<AnimationClip>& clip) {
  if (!clip) return;
  if (useMecanim) {
    // The driver gets the clip's name and picks the animation itself; the layer below applies only
    // to the Animation component.
    if (AnimationDriver* driver = GetComponent<AnimationDriver>()) driver->PlayAnim(std::string(clip.Name()));
    return;
  }
  Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr;
  if (!clips) return;
  if (AnimationState* state = clips->State(clip)) {
    // The layer is set before playing, and a clip the component does not hold is skipped.
    state->layer = kStateClipLayer;
    clips->Play(clip);
  }
}

void StatusC::StopStateClip(const AssetRef<AnimationClip>& clip) {
  // A clip played through the driver is not stopped here, so under useMecanim the end of the state
  // leaves the animation to the driver.
  if (!clip || useMecanim) return;
  if (Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr) clips->Stop(clip.Name());
}

// These four pair a flag with the bonus it guards. The two barriers raise defences read at each
// hit, while brave and faith raise attack parts that reach addAtk and addMatk through
// CalculateStatus.
Routine StatusC::OnBarrier(int amount, float dur) { co_await RunBuff(barrier, buffDef, amount, dur); }
Routine StatusC::OnMagicBarrier(int amount, float dur) { co_await RunBuff(mbarrier, buffMdef, amount, dur); }
Routine StatusC::OnBrave(int amount, float dur) { co_await RunBuff(brave, buffAtk, amount, dur); }
Routine StatusC::OnFaith(int amount, float dur) { co_await RunBuff(faith, buffMatk, amount, dur); }

Routine StatusC::RunBuff(bool& flag, int& bonus, int amount, float dur) {
  // A repeat while the buff runs is dropped: it neither extends the time nor changes the amount.
  if (flag) co_return;
  flag = true;
  bonus = amount;
  CalculateStatus();
  co_await Wait(dur);
  bonus = 0;
  flag = false;
  // Recalculated again after the bonus is cleared; otherwise addAtk or addMatk would keep the
  // expired bonus until some later call.
  CalculateStatus();
}

void StatusC::OnDisable() {
  // The search covers the parents too, and only the marker component is destroyed, not the object
  // that carries it.
  if (MinimapMarker* marker = Object().GetComponentInParent<MinimapMarker>()) GetWorld().Destroy(*marker);
}

Json StatusC::DebugState() const {
  // Shows whether Start found the two mission links, which are not registered as fields.
  return Json{{"mission director", static_cast<bool>(quest_)}, {"mission actions", static_cast<bool>(manager_)}};
}

void StatusC::Register(TypeBuilder<StatusC>& t) {
  // The registered name can differ from the member: bodyAwaitsSkin is known as "temp", so a lookup
  // by name has to use that.
  t.Field("characterName", &StatusC::characterName)
      .Field("characterId", &StatusC::characterId)
      .Field("level", &StatusC::level)
      .Field("atk", &StatusC::atk)
      .Field("def", &StatusC::def)
      .Field("matk", &StatusC::matk)
      .Field("mdef", &StatusC::mdef)
      .Field("exp", &StatusC::exp)
      .Field("maxExp", &StatusC::maxExp)
      .Field("maxHealth", &StatusC::maxHealth)
      .Field("health", &StatusC::health)
      .Field("maxMana", &StatusC::maxMana)
      .Field("mana", &StatusC::mana)
      .Field("PlayerBodyrend", &StatusC::PlayerBodyrend)
      .Field("statusPoint", &StatusC::statusPoint)
      .Field("skillPoint", &StatusC::skillPoint)
      .Field("dead", &StatusC::dead)
      .Field("immortal", &StatusC::immortal)
      .Field("temp", &StatusC::bodyAwaitsSkin)
      .Field("player", &StatusC::player)
      .Field("mainModel", &StatusC::mainModel)
      .Field("addAtk", &StatusC::addAtk)
      .Field("addDef", &StatusC::addDef)
      .Field("addMatk", &StatusC::addMatk)
      .Field("addMdef", &StatusC::addMdef)
      .Field("deathBody", &StatusC::deathBody)
      .Field("spawnPointName", &StatusC::spawnPointName)
      .Field("buffAtk", &StatusC::buffAtk)
      .Field("buffDef", &StatusC::buffDef)
      .Field("buffMatk", &StatusC::buffMatk)
      .Field("buffMdef", &StatusC::buffMdef)
      .Field("weaponAtk", &StatusC::weaponAtk)
      .Field("weaponMatk", &StatusC::weaponMatk)
      .Field("poison", &StatusC::poison)
      .Field("silence", &StatusC::silence)
      .Field("web", &StatusC::web)
      .Field("stun", &StatusC::stun)
      .Field("freeze", &StatusC::freeze)
      .Field("dodge", &StatusC::dodge)
      .Field("brave", &StatusC::brave)
      .Field("barrier", &StatusC::barrier)
      .Field("mbarrier", &StatusC::mbarrier)
      .Field("faith", &StatusC::faith)
      .Field("poisonEffect", &StatusC::poisonEffect)
      .Field("silenceEffect", &StatusC::silenceEffect)
      .Field("stunEffect", &StatusC::stunEffect)
      .Field("webbedUpEffect", &StatusC::webbedUpEffect)
      .Field("stunAnimation", &StatusC::stunAnimation)
      .Field("webbedUpAnimation", &StatusC::webbedUpAnimation)
      .Field("elementEffective", &StatusC::elementEffective)
      .Field("statusResist", &StatusC::statusResist)
      .Field("eqResist", &StatusC::eqResist)
      .Field("totalResist", &StatusC::totalResist)
      .Field("hiddenStatus", &StatusC::hiddenStatus)
      .Field("useMecanim", &StatusC::useMecanim)
      .Field("sendMsgWhenDead", &StatusC::sendMsgWhenDead);
  t.Method("Death", &StatusC::Death).Method("CalculateStatus", &StatusC::CalculateStatus);
  t.Method("gainEXP", &StatusC::gainEXP);
  // The state names lead to the Start... methods, not to the routines of the same name.
  t.Method("OnPoison", &StatusC::StartPoison)
      .Method("OnSilence", &StatusC::StartSilence)
      .Method("OnStun", &StatusC::StartStun)
      .Method("OnWebbedUp", &StatusC::StartWebbedUp);
}

PROWL_REGISTER_COMPONENT(StatusC);

}  // namespace prowl
