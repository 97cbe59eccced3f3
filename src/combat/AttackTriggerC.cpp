/*
 * Runs the player's melee combo, skill casts, aiming and hit reactions as a per-frame poll plus
 * timed routines. Awake finds the StatusC, camera and attack point, and marks the controller inert
 * when the StatusC or the attack point cannot be had. Update then polls keys and starts
 * AttackCombo or MagicSkill, which wait out wind-ups and delays and use SpawnCarrier to put a
 * stamped carrier at the attack point. Update and the routines share state: isCasting holds back
 * further key attacks, nextFire sets the earliest next one, and c carries the combo's position
 * from one run to the next.
 */
#include "combat/AttackTriggerC.h"

#include <algorithm>

#include "combat/BulletStatusC.h"
#include "combat/StatusC.h"
#include "game/OnceLog.h"
#include "game/SharedWorldValues.h"
#include "movement/ARPGcameraC.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerAnimationC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Minimap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace prowl {

namespace {

// A time equal to the mark, or later by no more than the tolerance, still counts as too early.
bool After(double now, double mark) { return now > mark + GameTime::kTolerance; }

Image* FillOf(const SceneObject* button) { return button ? button->GetComponent<Image>() : nullptr; }
Button* PressOf(const SceneObject* button) { return button ? button->GetComponent<Button>() : nullptr; }

}  // namespace

void AttackTriggerC::AtkSound::Register(TypeBuilder<AtkSound>& t) {
  t.Field("attackComboVoice", &AtkSound::attackComboVoice)
      .Field("magicCastVoice", &AtkSound::magicCastVoice)
      .Field("hurtVoice", &AtkSound::hurtVoice);
}

// ---- set-up ---------------------------------------------------------------------

void AttackTriggerC::Awake() {
  StatusC* status = GetComponent<StatusC>();
  if (!status) {
    LogOnce(GetWorld(), Object().Path() + ": the attack controller needs a StatusC on its object; it does nothing");
    inert_ = true;
    return;
  }
  status_ = Ref<StatusC>(status);
  if (!mainModel) mainModel = Ref<SceneObject>(Object());
  status->mainModel = mainModel;
  status->useMecanim = useMecanim;
  Object().SetTag("Player");
  SetUpCamera();
  RefreshAttack();
  if (!useMecanim) SetUpClipLayers();
  // RefreshAttack above needs status_, and the steps below are skipped when there is no attack
  // point, as the controller is then inert.
  if (!SetUpAttackPoint()) return;
  if (!useMecanim) {
    if (const PlayerAnimationC* clips = GetComponent<PlayerAnimationC>()) hurt = clips->hurt;
  }
  if (ARPGcameraC* camera = FollowCamera(); camera && aimingType == AimType::Raycast) camera->lockOn = true;
  if (SceneObject* map = GetWorld().FindWithTag("MiniMap")) {
    if (Minimap* minimap = map->GetComponent<Minimap>()) minimap->target = Ref<Transform>(mainModel->GetTransform());
  }
}

// Tries the assigned camera, then the tagged one, then the prefab. Awake ignores a false result:
// the controller works without a camera, so each later use checks for null.
bool AttackTriggerC::SetUpCamera() {
  if (!Maincam) Maincam = Ref<SceneObject>(GetWorld().FindWithTag("MainCamera"));
  if (!Maincam && MaincamPrefab) {
    const Transform& self = GetTransform();
    Maincam = Ref<SceneObject>(GetWorld().Instantiate(*MaincamPrefab, self.Position(), self.Rotation()));
  }
  ARPGcameraC* camera = FollowCamera();
  if (!camera) {
    LogOnce(GetWorld(),
            Object().Path() + ": no main camera with ARPGcameraC; the camera is not pointed at the creature");
    return false;
  }
  const bool zoomed = cameraZoomPoint && aimingType != AimType::Normal;
  camera->target = zoomed ? cameraZoomPoint : Ref<Transform>(GetTransform());
  camera->targetBody = Ref<Transform>(GetTransform());
  return true;
}

void AttackTriggerC::SetUpClipLayers() {
  Animation* clips = mainModel->GetComponentInChildren<Animation>();
  if (!clips) return;
  for (const AssetRef<AnimationClip>& swing : attackCombo) {
    // Stops at the first empty slot because a combo run does not play past one either.
    if (!swing) break;
    if (AnimationState* state = clips->State(swing)) state->layer = kSwingLayer;
  }
}

bool AttackTriggerC::SetUpAttackPoint() {
  if (attackPoint) return true;
  if (!attackPointPrefab) {
    Log("Please assign Attack Point");
    freeze = true;
    inert_ = true;
    return false;
  }
  Transform& self = GetTransform();
  SceneObject& point = GetWorld().Instantiate(*attackPointPrefab, self.Position(), self.Rotation());
  // As a child, the point follows the creature, so carriers spawn where it stands at the moment of
  // the hit.
  point.GetTransform().SetParent(&self);
  attackPoint = Ref<Transform>(point.GetTransform());
  return true;
}

ARPGcameraC* AttackTriggerC::FollowCamera() const { return Maincam ? Maincam->GetComponent<ARPGcameraC>() : nullptr; }

// ---- every frame -----------------------------------------------------------------

bool AttackTriggerC::Blocked() const {
  const StatusC* status = status_.Get();
  return inert_ || !status || freeze || atkDelay || Time().timeScale == 0.0 || status->freeze ||
         SharedWorldValues::Of(GetWorld()).freezeAll || SharedWorldValues::Of(GetWorld()).freezePlayer || flinch;
}

void AttackTriggerC::Update() {
  if (Blocked()) return;
  if (meleefwd) {
    if (CharacterController* mover = GetComponent<CharacterController>()) {
      // Over a swing's lunge of 0.2 s this adds up to about 1 unit (5 units/s * 0.2 s).
      mover->Move(GetTransform().Forward() * (kLungeSpeed * Time().DeltaTime()));
    }
  }
  if (aimingType == AimType::Raycast) {
    Aiming();
  } else if (ARPGcameraC* camera = FollowCamera()) {
    attackPoint->SetRotation(camera->aim);
  }
  const double now = Time().time;
  if (Input::GetKey(KeyCode::A) && After(now, nextFire) && !isCasting) {
    // With a hit at 2.0 s and attackSpeed 0.15, nextFire is 2.15: a request up to 2.65 plays the
    // next swing, a later one starts over at the first.
    if (After(now, nextFire + kComboWindow)) c = 0;
    // AttackCombo indexes the list without testing for an empty one, so this check has to stay
    // ahead of it.
    if (!attackCombo.empty()) {
      ++conCombo;
      StartRoutine(AttackCombo());
    }
  }
  // Null when skillEquip lies outside the list, which may be shorter than kSkillSlots; the cast
  // below then does not start.
  const SkillSetting* selected = skillEquip >= 0 && skillEquip < static_cast<int>(skill.size())
                                     ? &skill[static_cast<size_t>(skillEquip)]
                                     : nullptr;
  if (Input::GetButtonDown("Fire2") && After(now, nextFire) && !isCasting && selected && selected->skillPrefab &&
      !status_->silence) {
    StartRoutine(MagicSkill(skillEquip));
  }
  const KeyCode slotKeys[kSkillSlots] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
  for (int slot = 0; slot < kSkillSlots && slot < static_cast<int>(skill.size()); ++slot) {
    if (Input::GetKeyDown(slotKeys[slot]) && !isCasting && skill[static_cast<size_t>(slot)].skillPrefab) {
      skillEquip = slot;
    }
  }
}

// Update's call picks this overload because the object is not const there; the const one only
// answers the aim type. The ray leaves the screen centre, and when it hits nothing the attack
// point keeps its last rotation.
void AttackTriggerC::Aiming() {
  const Camera* view = Maincam ? Maincam->GetComponent<Camera>() : nullptr;
  if (!view || !attackPoint) return;
  const Ray ray = view->ViewportPointToRay({0.5f, 0.5f, 0.f});
  RaycastHit hit;
  if (Physics::Raycast(ray.origin, ray.direction, hit, kAimDistance, QueryTriggerInteraction::Ignore, &Object())) {
    attackPoint->LookAt(hit.point);
  }
}

// ---- melee -----------------------------------------------------------------------

void AttackTriggerC::RefreshAttack() {
  if (const StatusC* status = status_.Get()) {
    str = status->addAtk;
    matk = status->addMatk;
  }
}

void AttackTriggerC::TakeControl(bool taken) {
  if (CharacterMotorC* motor = GetComponent<CharacterMotorC>()) motor->canControl = !taken;
}

// One swing per run; the run goes on through the combo only while swings
// are asked for. A run that finds its slot empty takes back its request.
Routine AttackTriggerC::AttackCombo() {
  const int slots = static_cast<int>(attackCombo.size());
  if (c >= slots) c = 0;
  if (!attackCombo[static_cast<size_t>(c)]) {
    LogOnce(GetWorld(), Object().Path() + ": Please assign attack animation in Attack Combo");
    conCombo = std::max(0, conCombo - 1);
    co_return;
  }
  RefreshAttack();
  isCasting = true;
  if (whileAttack == whileAtk::MeleeFwd) {
    TakeControl(true);
    // Runs beside this routine, so the slide can outlast the wind-up: by default the hit comes at
    // 0.1 s and the slide ends at 0.2 s.
    StartRoutine(MeleeDash());
  } else if (whileAttack == whileAtk::Immobile) {
    TakeControl(true);
  }
  if (c < static_cast<int>(sound.attackComboVoice.size())) Voice(sound.attackComboVoice[static_cast<size_t>(c)]);
  for (;;) {
    // The exit for a run that has swung, reached after either pause below. It undoes isCasting and
    // the taken control together; leaving the loop elsewhere would keep the player locked.
    if (conCombo <= 0 || c >= slots || !attackCombo[static_cast<size_t>(c)]) {
      isCasting = false;
      TakeControl(false);
      co_return;
    }
    const float pause = PlaySwing(c);
    co_await Wait(atkDelay1);
    // From here c names the next swing, so the test below compares it with the slot count. In a
    // list of three, the third swing makes it 3, which takes the long pause and returns to 0.
    ++c;
    nextFire = Time().Time() + attackSpeed;
    if (attackPrefab) {
      const StatusC* status = status_.Get();
      SpawnCarrier(*attackPrefab, status ? status->hiddenStatus.drainTouch : 0);
    }
    --conCombo;
    if (c < slots) {
      co_await Wait(attackSpeed);
    } else {
      c = 0;
      // Blocks the whole of Update, lunge and skill choice included, while isCasting alone would
      // stop only new attacks and slot changes.
      atkDelay = true;
      co_await Wait(pause);
      atkDelay = false;
    }
  }
}

// Plays the swing and answers the combo pause after a last swing.
float AttackTriggerC::PlaySwing(int swing) {
  const AssetRef<AnimationClip>& clip = attackCombo[static_cast<size_t>(swing)];
  if (useMecanim) {
    if (PlayerMecanimAnimationC* driver = GetComponent<PlayerMecanimAnimationC>())
      driver->AttackAnimation(clip->Name());
    const Animator* animator = mainModel ? mainModel->GetComponentInChildren<Animator>() : nullptr;
    const auto playing = animator ? animator->GetCurrentAnimatorClipInfo(0) : std::vector<AnimatorClipInfo>{};
    // A 1.0 s clip on the animator's first layer gives a pause of 0.7 s; with no clip playing
    // there is no pause.
    return playing.empty() || !playing.front().clip ? 0.f : playing.front().clip->length - kMecanimPauseTrim;
  }
  if (Animation* clips = mainModel ? mainModel->GetComponentInChildren<Animation>() : nullptr) {
    if (AnimationState* state = clips->State(clip)) state->speed = attackAnimationSpeed;
    clips->Play(clip);
  }
  return clip->length;
}

// Needs a valid attackPoint. A carrier without a BulletStatusC stays in the world but carries no
// attack totals.
void AttackTriggerC::SpawnCarrier(const SceneObject& carrier, int drainTouch) {
  SceneObject& spawned = GetWorld().Instantiate(carrier, attackPoint->Position(), attackPoint->Rotation());
  BulletStatusC* stamp = spawned.GetComponent<BulletStatusC>();
  if (!stamp) {
    LogOnce(GetWorld(), Object().Path() + ": " + carrier.Name() + " has no BulletStatusC; its hits do nothing");
    return;
  }
  stamp->Setting(str, matk, "Player", &Object());
  // Adds to the drain the carrier already has. Only melee swings pass a value here; skill casts
  // pass 0.
  if (drainTouch > 0) stamp->drainHp = AddSaturated(stamp->drainHp, drainTouch);
}

Routine AttackTriggerC::MeleeDash() {
  meleefwd = true;
  co_await Wait(kLungeTime);
  meleefwd = false;
}

// ---- skills ----------------------------------------------------------------------

Routine AttackTriggerC::MagicSkill(int skillID) {
  if (skillID < 0 || skillID >= static_cast<int>(skill.size()) || !status_) co_return;
  // A copy, since the slot is read again after the waits, when the list may have been changed or
  // resized and a reference would no longer hold.
  const SkillSetting slot = skill[static_cast<size_t>(skillID)];
  StatusC& status = *status_;
  c = 0;
  int cost = slot.manaCost;
  if (status.hiddenStatus.mpReduce > 0)
    cost = MulSaturated(std::max(0, 100 - status.hiddenStatus.mpReduce), cost) / 100;
  if (status.mana < static_cast<float>(cost)) co_return;
  if (!slot.sendMsg.empty()) Object().SendMessage(slot.sendMsg);
  status.mana -= static_cast<float>(cost);
  if (!slot.skillAnimation) {
    LogOnce(GetWorld(), Object().Path() + ": Please assign skill animation in Skill Animation");
    co_return;
  }
  RefreshAttack();
  if (status.silence) co_return;
  Voice(sound.magicCastVoice);
  isCasting = true;
  if (slot.whileAttack == whileAtk::MeleeFwd) {
    TakeControl(true);
    // Set directly and not through MeleeDash, so the slide lasts for the whole cast and is cleared
    // at the end of this routine.
    meleefwd = true;
  } else if (slot.whileAttack == whileAtk::Immobile) {
    TakeControl(true);
  }
  PlayCast(slot);
  // Each cast removes its own effect, even when casts overlap.
  Ref<SceneObject> effect;
  if (slot.castEffect) {
    Transform& self = GetTransform();
    effect = Ref<SceneObject>(GetWorld().Instantiate(*slot.castEffect, self.Position(), self.Rotation(), &self));
    castEff = effect;
  }
  // Counted from the start of the cast. With castTime 0.5 and skillDelay 0.3 it passes at 0.3 s,
  // but isCasting holds key attacks back until 0.8 s.
  nextFire = Time().Time() + slot.skillDelay;
  if (ARPGcameraC* camera = FollowCamera()) camera->lockOn = true;
  co_await Wait(slot.castTime);
  // Only normal aiming lets the camera go again; in raycast aiming the lock was set by Awake and
  // has to outlast the cast.
  if (ARPGcameraC* camera = FollowCamera(); camera && aimingType == AimType::Normal) camera->lockOn = false;
  if (SceneObject* shown = effect.Get()) GetWorld().Destroy(*shown);
  if (slot.skillPrefab) SpawnCarrier(*slot.skillPrefab, 0);
  co_await Wait(slot.skillDelay);
  isCasting = false;
  meleefwd = false;
  TakeControl(false);
}

void AttackTriggerC::PlayCast(const SkillSetting& slot) {
  if (useMecanim) {
    if (PlayerMecanimAnimationC* driver = GetComponent<PlayerMecanimAnimationC>()) {
      driver->AttackAnimation(slot.skillAnimation->Name());
    }
    return;
  }
  if (Animation* clips = mainModel ? mainModel->GetComponentInChildren<Animation>() : nullptr) {
    if (AnimationState* state = clips->State(slot.skillAnimation)) state->layer = kCastLayer;
    clips->Play(slot.skillAnimation);
  }
}

// Casts the first skill whatever skillEquip says. It does not pass through Blocked, and the button
// refills even when MagicSkill ends early, for instance for lack of mana.
void AttackTriggerC::specialAttack0() {
  if (inert_) return;
  StartRoutine(MagicSkill(0));
  if (Button* button = PressOf(specialAtkBtn.Get())) button->interactable = false;
  if (Image* fill = FillOf(specialAtkBtn.Get())) fill->fillAmount = 0.f;
  StartRoutine(waitForAttackButtonFill(skill.empty() ? 0.f : skill.front().attackButtonDelay));
}

// The refill counts scaled frame time, so it halts while the game is paused.
Routine AttackTriggerC::waitForAttackButtonFill(float skillDelay) {
  float elapsed = 0.f;
  for (;;) {
    co_await EndOfFrame();
    elapsed += Time().DeltaTime();
    // With a delay of 4 s the gauge stands at 0.25 after 1 s. A delay of 0 or less shows it full,
    // which also avoids the division. The button is looked up on each pass, so losing it midway
    // does no harm.
    if (Image* fill = FillOf(specialAtkBtn.Get())) fill->fillAmount = skillDelay > 0.f ? elapsed / skillDelay : 1.f;
    if (elapsed >= skillDelay - static_cast<float>(GameTime::kTolerance)) {
      if (Button* button = PressOf(specialAtkBtn.Get())) button->interactable = true;
      co_return;
    }
  }
}

// ---- being hit -------------------------------------------------------------------

void AttackTriggerC::Flinch(Vec3) {
  const StatusC* status = status_.Get();
  if (status && status->health > 0) Voice(sound.hurtVoice);
  if (SharedWorldValues::Of(GetWorld()).freezePlayer) return;
  StartRoutine(KnockBack());
}

// Update stops for this time, which also halts a lunge, but a combo or cast already under way
// keeps running and still spawns its carrier.
Routine AttackTriggerC::KnockBack() {
  flinch = true;
  if (!useMecanim && hurt) {
    if (Animation* clips = mainModel ? mainModel->GetComponentInChildren<Animation>() : nullptr) clips->Play(hurt);
  }
  co_await Wait(kFlinchTime);
  flinch = false;
}

// 1 is Immobile and 2 is WalkFree; any other number, 0 included, gives MeleeFwd.
void AttackTriggerC::WhileAttackSet(int watk) {
  whileAttack = watk == 1 ? whileAtk::Immobile : watk == 2 ? whileAtk::WalkFree : whileAtk::MeleeFwd;
}

void AttackTriggerC::Voice(const AssetRef<AudioClip>& clip) {
  if (!clip) return;
  AudioSource* source = GetComponent<AudioSource>();
  // Added on the first sound when the object has none; later calls find it again.
  if (!source) source = &Object().AddComponent<AudioSource>();
  source->PlayOneShot(clip);
}

Json AttackTriggerC::DebugState() const { return Json{{"inert", inert_}}; }

void AttackTriggerC::Register(TypeBuilder<AttackTriggerC>& t) {
  using A = AttackTriggerC;
  t.Field("mainModel", &A::mainModel)
      .Field("attackPoint", &A::attackPoint)
      .Field("cameraZoomPoint", &A::cameraZoomPoint)
      .Field("attackPrefab", &A::attackPrefab)
      .Field("useMecanim", &A::useMecanim)
      .Field("specialAtkBtn", &A::specialAtkBtn)
      .Field("whileAttack", &A::whileAttack)
      .Field("aimingType", &A::aimingType)
      .Field("atkDelay", &A::atkDelay)
      .Field("freeze", &A::freeze)
      .Field("attackSpeed", &A::attackSpeed)
      .Field("nextFire", &A::nextFire)
      .Field("atkDelay1", &A::atkDelay1)
      .Field("attackCombo", &A::attackCombo)
      .Field("attackAnimationSpeed", &A::attackAnimationSpeed)
      .Field("skill", &A::skill)
      .Field("hurt", &A::hurt)
      .Field("meleefwd", &A::meleefwd)
      .Field("isCasting", &A::isCasting)
      .Field("c", &A::c)
      .Field("conCombo", &A::conCombo)
      .Field("Maincam", &A::Maincam)
      .Field("MaincamPrefab", &A::MaincamPrefab)
      .Field("attackPointPrefab", &A::attackPointPrefab)
      .Field("str", &A::str)
      .Field("matk", &A::matk)
      .Field("flinch", &A::flinch)
      .Field("skillEquip", &A::skillEquip)
      .Field("sound", &A::sound)
      .Field("pet", &A::pet)
      .Field("castEff", &A::castEff);
  // The name "Flinch" has to match the message that AreaDamageSkillC sends to its targets.
  t.Method("Flinch", &A::Flinch)
      .Method("WhileAttackSet", &A::WhileAttackSet)
      .Method("specialAttack0", &A::specialAttack0)
      .Method("Aiming", &A::Aiming);
}

PROWL_REGISTER_COMPONENT(AttackTriggerC);

}  // namespace prowl
