#include "missions/GamePlay.h"

#include "combat/StatusC.h"
#include "game/AllyAi.h"
#include "game/AnimationDriver.h"
#include "game/AttackController.h"
#include "game/Partner.h"
#include "game/TimedRemoval.h"
#include "missions/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace prowl {

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SwitchOffBox(SceneObject& object) {
  if (BoxCollider* box = object.GetComponent<BoxCollider>()) box->SetEnabled(false);
}

bool AllAlliesCome(int mission) {
  return mission == 14 || mission == 16 || mission == 17 || mission == 18 || mission >= 21;
}

bool OffersPickUp(int mission) { return mission == 8 || mission == 15; }

}  // namespace

int GamePlay::Mission() const { return questManager ? questManager->currentQuest : 0; }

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
  const int mission = Mission();
  BringAlliesIn(mission);
  ShowSpecialAttack(mission >= 5);
}

// Contacts arrive in physics steps, and a frame may run none (frames shorter
// than the step): a press seen only by such a frame is kept for the next step.
void GamePlay::Update() {
  const bool stepped = GetWorld().FixedStepsLastFrame() > 0;
  if (stepped) eatPressWaiting_ = false;
  if (!stepped && Input::GetKeyDown(KeyCode::E)) eatPressWaiting_ = true;
}

void GamePlay::BringAlliesIn(int mission) {
  size_t count = 0;
  if (AllAlliesCome(mission)) {
    count = Ally.size();
  } else if (mission == 10 || mission == 11) {
    count = std::min<size_t>(1, Ally.size());
    if (Ally.empty()) Log(Object().Path(), ": mission ", mission, " brings an ally, but the Ally list is empty");
  }
  for (size_t i = 0; i < count; ++i) {
    SceneObject* ally = Ally[i].Get();
    if (!ally) continue;
    ally->SetActive(true);
    const AllyAi* friendAi = ally->GetComponent<AllyAi>();
    if (Transform* master = friendAi ? friendAi->Master() : nullptr) ally->GetTransform().SetPosition(master->Position());
  }
}

void GamePlay::ShowSpecialAttack(bool shown) {
  const AttackController* attack = GetComponent<AttackController>();
  if (SceneObject* button = attack ? attack->SpecialAttackButton() : nullptr) button->SetActive(shown);
}

void GamePlay::OnTriggerEnter(Collider& other) {
  const int mission = Mission();
  const bool rewardsAllies = mission == 4 || mission == 6 || mission == 8 || mission == 12 || mission == 13 ||
                             mission == 15;
  if (!rewardsAllies || !other.CompareTag("Ally")) return;
  ReachAlly(other.Object(), mission);
  SceneObject* effect = questManager ? questManager->WinParticles.Get() : nullptr;
  if (effect) GetWorld().Instantiate(*effect, GetTransform().Position(), effect->GetTransform().Rotation());
}

// Switching the ally's box off makes each ally count once; in mission 15 an
// ally reached without a carcass stays countable.
void GamePlay::ReachAlly(SceneObject& ally, int mission) {
  if (mission == 15 && !picked) return;
  CheckPoint = AddSaturated(CheckPoint, 1);
  SwitchOffBox(ally);
  if (mission == 12 || mission == 13) {
    if (AllyAi* friendAi = PartnerOn<AllyAi>(*this, ally, "the reached ally does not start following")) {
      ComponentOf(*friendAi).SetEnabled(true);
    }
  }
}

void GamePlay::OnTriggerStay(Collider& other) {
  if (picked || !other.CompareTag("dead")) return;
  SceneObject& carcass = other.Object();
  if (!Action) Show(eat, true);
  Show(pickBtn, OffersPickUp(Mission()));
  if ((Input::GetKeyDown(KeyCode::E) || eatPressWaiting_) && !triger) BeginMeal(carcass);
  if (Action) ContinueMeal(carcass);
  if (Input::GetKey(KeyCode::P) && !carcass.IsRemovalPending()) PickUp(carcass);
}

void GamePlay::BeginMeal(SceneObject& carcass) {
  triger = true;
  ShowBar(true);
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
  EatCount = AddSaturated(EatCount, 1);
  Log("Meals eaten: ", EatCount);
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
  ActionBar->fillAmount = 0.f;
  if (questManager) Show(questManager->Joystick, true);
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
