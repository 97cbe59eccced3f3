#pragma once
// Makes a creature fly. It cruises at its height with the motor off while
// its AI chases; when the target comes within flyDownRange it drops
// (holding the AI) until its controller touches anything, lands with the
// motor on and, landingDelay later, fights on the ground; when the target
// gets flyUpRange away it climbs flyUpHeight (or to a roof), motor off, and
// cruises again. A descent or climb under way finishes even when the target
// is gone; only the decisions to start one need a target. The AI's own
// attacks also clear its hold, so one ending mid-transit frees the AI early.
// Needs an AIsetC, a CharacterController and a CharacterMotorC on its object.

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class AIsetC;
class Animator;
class CharacterController;
class CharacterMotorC;

class FlyingEnemyC : public Component {
  PROWL_COMPONENT(FlyingEnemyC, Component)
 public:
  int flying = 0;                            // vertical transit: 0 none, 1 descending, 2 climbing
  bool onGround = false;                     // landed; a flyer starts in the air
  Ref<Transform> target;                     // the AI's followTarget when empty
  float distance = 0.f;                      // (units) horizontal distance to the target
  float flyDownRange = 5.5f;                 // (units) descend when the target is this close
  float flyUpRange = 8.5f;                   // (units) take off when the target is at least this far
  float flyingSpeed = 8.f;                   // (units/s) of descents and climbs
  float flyUpHeight = 7.f;                   // (units) gained by a take-off
  float landingDelay = 0.4f;                 // (s) from touching down to fighting
  float currentHeight = 0.f;                 // world y where the last take-off began
  AssetRef<AnimationClip> flyDownAnimation;  // legacy clips; with useMecanim the bools "flyDown" and "flyUp"
  AssetRef<AnimationClip> flyUpAnimation;
  AssetRef<AnimationClip> landingAnimation;  // a clip, or the state played on landing
  Ref<SceneObject> mainModel;                // the AI's mainModel, else own object
  bool useMecanim = false;                   // copied from the AI
  Ref<Animator> animator;                    // the AI's, else the one on mainModel
  Ref<AIsetC> ai;

  void Start() override;
  void Update() override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

  void FlyUp();
  void FlyDown();
  Routine Landing();

  static void Register(TypeBuilder<FlyingEnemyC>& t);

 private:
  void Climb(float dt);
  void Descend(float dt);
  void Decide();
  void Fade(const AssetRef<AnimationClip>& clip, const char* flag);

  Ref<CharacterController> controller_;
  Ref<CharacterMotorC> motor_;
  bool landingStarted_ = false;  // this descent's landing runs: later contacts add none
};

}  // namespace prowl
