#pragma once
// The player's mission actions, on the creature: eating carcasses with a
// timed action bar (the mission's meal counter, experience and healing),
// picking a carcass up and carrying it, reaching allies for check points in
// the missions that ask for it, and bringing each mission's allies in.
// Contacts come from the creature's collider; keys E (eat) and P (pick up)
// from the input layer.

#include <vector>

#include "game/MealView.h"
#include "game/MissionActionsLink.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class Image;
struct MissionRules;
class QuestManager;
class StatusC;

class GamePlay : public Component, public MissionActionsLink, public MealView {
  PROWL_COMPONENT(GamePlay, Component)
 public:
  static constexpr float kEatRate = 0.3f;   // (fill per second of contact)
  static constexpr float kMealDone = 0.9f;  // fill past which the meal counts
  static constexpr int kMealExp = 30;
  static constexpr int kMealHealth = 30;
  static constexpr int kMealMana = 50;

  Ref<QuestManager> questManager;      // found at start
  Ref<SceneObject> mainModel;          // the creature itself (start)
  Ref<StatusC> status;                 // the creature's own (start)
  Ref<Transform> PickPoint;            // where a carried carcass sits
  std::vector<Ref<SceneObject>> Ally;  // the mission's allies; each follows its AIfriendC.master
  Ref<SceneObject> PopUpsPrefab;
  Ref<SceneObject> eat;
  Ref<SceneObject> pickBtn;
  Ref<Image> ActionBar;  // fill 0..1; its object shows only while eating
  AssetRef<AnimationClip> EatAnimation;
  bool Action = false;  // a meal is in progress
  bool triger = false;  // the eat press has been taken
  bool picked = false;  // a carcass is carried

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void shutPanals();

  SceneObject* PopUpTemplate() const override { return PopUpsPrefab.Get(); }
  // MealView: the camera keeps the carcass in view while it is eaten.
  std::optional<Vec3> MealPosition() const override;

  static void Register(TypeBuilder<GamePlay>& t);

 private:
  int Mission() const;
  const MissionRules& Rules() const;
  void BringAlliesIn();
  void ShowSpecialAttack(bool shown);
  void ReachAlly(SceneObject& ally);
  void BeginMeal(SceneObject& carcass);
  void ContinueMeal(SceneObject& carcass);
  void PickUp(SceneObject& carcass);
  void PlayEatAnimation();
  void Face(const SceneObject& target);
  void ShowBar(bool shown);

  // The eat key went down in a frame that ran no physics step: the next step takes it.
  bool eatPressWaiting_ = false;
  Ref<SceneObject> meal_;  // the carcass being eaten while touched
};

}  // namespace prowl
