#include "missions/GamePlay.h"

#include "combat/StatusC.h"
#include "game/AllyAi.h"
#include "game/AnimationDriver.h"
#include "game/AttackController.h"
#include "game/MissionProgress.h"
#include "game/MissionTable.h"
#include "game/Partner.h"
#include "game/Show.h"
#include "game/TimedRemoval.h"
#include "missions/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace prowl {

namespace {

void SwitchOffBox(SceneObject& object) {
  if (BoxCollider* box = object.GetComponent<BoxCollider>()) box->SetEnabled(false);
}

}  // namespace

int GamePlay::Mission() const { return questManager ? questManager->currentQuest : 0; }

const MissionRules& GamePlay::Rules() const { return MissionTable::Of(GetWorld()).Rules(Mission()); }

void GamePlay::Start() {
  questManager = GetWorld().FindFirstComponent<QuestManager>();
  if (!questManager) Log(Object().Path(), ": no mission director in the scene; mission 0 rules apply");
  GetWorld().time.timeScale = 1.0;
  mainModel = &Object();
  status = Object().GetComponent<StatusC>();
  Show(eat, false);
  ShowBar(false);
  if (ActionBar) ActionBar->fillAmount = 0.f;
  picked = false;
  BringAlliesIn();
  ShowSpecialAttack(Rules().specialAttack);
}

// Contacts arrive in physics steps, and a frame may run none (frames shorter
// than the step): a press seen only by such a frame is kept for the next step.
void GamePlay::Update() {
  const bool stepped = GetWorld().FixedStepsLastFrame() > 0;
  // Once steps have run, contacts have had their chance at the kept press; dropping it stops an
  // old press from starting a meal at a carcass reached later.
  if (stepped) eatPressWaiting_ = false;
  if (!stepped && Input::GetKeyDown(KeyCode::E)) eatPressWaiting_ = true;
}

void GamePlay::BringAlliesIn() {
  size_t count = 0;
  switch (Rules().allies) {
    case AlliesComing::All: count = Ally.size(); break;
    case AlliesComing::First:
      count = std::min<size_t>(1, Ally.size());
      if (Ally.empty()) Log(Object().Path(), ": mission ", Mission(), " brings an ally, but the Ally list is empty");
      break;
    case AlliesComing::None: break;
  }
  for (size_t i = 0; i < count; ++i) {
    SceneObject* ally = Ally[i].Get();
    if (!ally) continue;
    ally->SetActive(true);
    const AllyAi* friendAi = ally->GetComponent<AllyAi>();
    if (Transform* master = friendAi ? friendAi->Master() : nullptr)
      ally->GetTransform().SetPosition(master->Position());
  }
}

void GamePlay::ShowSpecialAttack(bool shown) {
  const AttackController* attack = GetComponent<AttackController>();
  if (SceneObject* button = attack ? attack->SpecialAttackButton() : nullptr) button->SetActive(shown);
}

// An ally is reached through its box alone: its controller capsule enters
// the trigger beside the box and must not count it a second time.
void GamePlay::OnTriggerEnter(Collider& other) {
  if (!Rules().reachAllies || !other.CompareTag("Ally")) return;
  if (!dynamic_cast<BoxCollider*>(&other) || !other.Enabled()) return;
  ReachAlly(other.Object());
  SceneObject* effect = questManager ? questManager->WinParticles.Get() : nullptr;
  if (effect) GetWorld().Instantiate(*effect, GetTransform().Position(), effect->GetTransform().Rotation());
}

// Switching the ally's box off makes each ally count once; where only a
// carried carcass counts, an ally reached without one stays countable.
void GamePlay::ReachAlly(SceneObject& ally) {
  const MissionRules& rules = Rules();
  if (rules.reachOnlyCarrying && !picked) return;
  MissionProgress& progress = MissionProgress::Of(GetWorld());
  progress.CheckPoint = AddSaturated(progress.CheckPoint, 1);
  SwitchOffBox(ally);
  if (rules.reachedAllyFollows) {
    if (AllyAi* friendAi = PartnerOn<AllyAi>(*this, ally, "the reached ally does not start following")) {
      ComponentOf(*friendAi).SetEnabled(true);
    }
  }
}

void GamePlay::OnTriggerStay(Collider& other) {
  if (picked || !other.CompareTag("dead")) return;
  SceneObject& carcass = other.Object();
  if (!Action) Show(eat, true);
  Show(pickBtn, Rules().offersCarrying);
  if ((Input::GetKeyDown(KeyCode::E) || eatPressWaiting_) && !triger) BeginMeal(carcass);
  if (Action) {
    meal_ = &carcass;
    ContinueMeal(carcass);
  }
  if (Input::GetKey(KeyCode::P) && !carcass.IsRemovalPending()) PickUp(carcass);
}

// The eat button goes while the meal lasts (a second press does nothing),
// so the bar is the one thing that speaks of the meal.
void GamePlay::BeginMeal(SceneObject& carcass) {
  triger = true;
  ShowBar(true);
  Show(eat, false);
  Face(carcass);
  PlayEatAnimation();
  if (questManager) Show(questManager->Joystick, false);
  Action = true;
}

// The bar fills only while a carcass is touched; each touching carcass adds
// its own share, so two at once fill it twice as fast.
void GamePlay::ContinueMeal(SceneObject& carcass) {
  if (!ActionBar) return;
  ActionBar->fillAmount = ActionBar->fillAmount + kEatRate * static_cast<float>(Time().fixedDeltaTime);
  if (ActionBar->fillAmount <= kMealDone) return;
  MissionProgress& progress = MissionProgress::Of(GetWorld());
  progress.EatCount = AddSaturated(progress.EatCount, 1);
  Log("Meals eaten: ", progress.EatCount);
  if (status) {
    status->gainEXP(kMealExp);
    status->Heal(kMealHealth, kMealMana);
  }
  ShowBar(false);
  Show(eat, false);
  SwitchOffBox(carcass);
  triger = false;
  GetWorld().Destroy(carcass);
  Action = false;
  meal_ = nullptr;
  ActionBar->fillAmount = 0.f;
  if (questManager) Show(questManager->Joystick, true);
}

std::optional<Vec3> GamePlay::MealPosition() const {
  if (!Action || !meal_) return std::nullopt;
  return meal_->GetTransform().Position();
}

void GamePlay::PickUp(SceneObject& carcass) {
  PlayEatAnimation();
  Show(eat, false);
  Show(pickBtn, false);
  Face(carcass);
  // Its timed removal stays scheduled; only the component stops.
  if (TimedRemoval* selfRemoval = carcass.GetComponent<TimedRemoval>()) ComponentOf(*selfRemoval).SetEnabled(false);
  SwitchOffBox(carcass);
  if (PickPoint) {
    carcass.GetTransform().SetParent(PickPoint.Get(), false);
    carcass.GetTransform().SetLocalPosition(Vec3(0.f));
  }
  picked = true;
}

// A meal left half eaten keeps its fill for a return to the carcass, but the
// on-screen stick comes back at once: a touch player must be able to walk.
void GamePlay::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("dead")) return;
  if (meal_.Get() == &other.Object()) meal_ = nullptr;
  Show(eat, false);
  ShowBar(false);
  Show(pickBtn, false);
  if (questManager) Show(questManager->Joystick, true);
}

void GamePlay::shutPanals() {
  Show(eat, false);
  Show(pickBtn, false);
}

void GamePlay::PlayEatAnimation() {
  if (!EatAnimation) return;
  AnimationDriver* driver = mainModel ? mainModel->GetComponent<AnimationDriver>() : nullptr;
  if (driver) driver->PlayAnim(std::string(EatAnimation.Name()));
}

// Turns about the vertical axis only.
void GamePlay::Face(const SceneObject& target) {
  Transform& self = mainModel ? mainModel->GetTransform() : GetTransform();
  Vec3 toward = target.GetTransform().Position() - self.Position();
  toward.y = 0.f;
  self.SetForward(toward);
}

void GamePlay::ShowBar(bool shown) {
  if (ActionBar) ActionBar->Object().SetActive(shown);
}

void GamePlay::Register(TypeBuilder<GamePlay>& t) {
  t.Field("questManager", &GamePlay::questManager)
      .Field("mainModel", &GamePlay::mainModel)
      .Field("status", &GamePlay::status)
      .Field("PickPoint", &GamePlay::PickPoint)
      .Field("Ally", &GamePlay::Ally)
      .Field("PopUpsPrefab", &GamePlay::PopUpsPrefab)
      .Field("eat", &GamePlay::eat)
      .Field("pickBtn", &GamePlay::pickBtn)
      .Field("ActionBar", &GamePlay::ActionBar)
      .Field("EatAnimation", &GamePlay::EatAnimation)
      .Field("Action", &GamePlay::Action)
      .Field("triger", &GamePlay::triger)
      .Field("picked", &GamePlay::picked);
  t.Method("shutPanals", &GamePlay::shutPanals);
}

PROWL_REGISTER_COMPONENT(GamePlay);

}  // namespace prowl
