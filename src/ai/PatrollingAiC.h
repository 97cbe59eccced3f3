#pragma once
// What an idle creature does: it stands, turns to a random heading and walks
// (or runs, while its AI has it flee) for a while, and stands again. Bumping
// into anything but the ground ("Terrain") turns it away at random. A prey
// animal (not aggressive) farther than 69 from the player is removed and
// counted off the prey spawner. An optional marker object is turned toward
// the camera while it is shown. Moves only while the AI is Idle (its timer
// holds meanwhile); a frozen world stands it still.
// Needs an AIsetC on its object, before it in component order.

#include "game/PreyPatrol.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class AIsetC;
class Animator;

class PatrollingAiC : public Component, public PreyPatrol {
  PROWL_COMPONENT(PatrollingAiC, Component)
 public:
  bool Run = false;                // flee mode, set and cleared by a prey animal's AI
  Ref<SceneObject> Target;         // marker: hidden at start, faces the camera while shown
  float walkSpeed = 1.5f;          // (units/s)
  float NormalIdleDuration = 2.f;  // (s)
  float NormalMoveDuration = 3.f;  // (s)
  float runSpeed = 2.5f;           // (units/s)
  float RunIdleDuration = 0.f;     // (s)
  float RunMoveDuration = 5.f;     // (s)
  float idleDuration = 0.f;        // (s) now, from the Normal or Run value
  float moveDuration = 0.f;        // (s) now
  Ref<AIsetC> ai;
  int state = 0;                            // 0 standing, 1 moving
  AssetRef<AnimationClip> movingAnimation;  // the AI's clips, taken at start
  AssetRef<AnimationClip> walkAnimation;
  AssetRef<AnimationClip> idleAnimation;
  Ref<SceneObject> mainModel;  // the AI's mainModel, else own object
  bool useMecanim = false;     // copied from the AI: drive the bools "run" and "walk"
  Ref<Animator> animator;      // the AI's, else the one on mainModel
  float wait = 0.f;            // (s) in the current phase
  float speed = 4.f;           // (units/s) of the current move
  Ref<Transform> player;       // the object tagged "Player", for the far-away removal
  int i = 0;                   // 1 once the flee bolt is made; cleared when walking resumes

  void Start() override;
  void Update() override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

  void RandomTurning();
  void checkDistanceForDestroy();

  // PreyPatrol.
  bool Running() const override { return Run; }
  void SetRun(bool run) override { Run = run; }
  float MoveDuration() const override { return moveDuration; }
  void SetMoveDuration(float seconds) override { moveDuration = seconds; }
  void SetIdleDuration(float seconds) override { idleDuration = seconds; }

  static void Register(TypeBuilder<PatrollingAiC>& t);

 private:
  void TurnMarker();
  void Stand();
};

}  // namespace prowl
