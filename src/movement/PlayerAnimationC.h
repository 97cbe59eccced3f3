#pragma once
// The legacy-clip driver of the player's model: cross-fades idle, run,
// strafe and back clips from the axes while on the ground (strafing wins over
// forward and back), sets their playback speeds, and answers the on-screen
// run and walk buttons. Announces itself to the attack controller
// (useMecanim false) when it starts.

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class Animation;

class PlayerAnimationC : public Component {
  PROWL_COMPONENT(PlayerAnimationC, Component)
 public:
  float runMaxAnimationSpeed = 0.f;   // playback speed of run, right and left (the buttons set 1.5 / 2.5)
  float backMaxAnimationSpeed = 0.f;  // playback speed of back
  float sprintAnimationSpeed = 1.5f;  // kept for content; not read
  Ref<SceneObject> player;            // has the character controller; own object when empty
  Ref<SceneObject> mainModel;         // carries the clip player; the attack controller's model, else own object
  AssetRef<AnimationClip> idle, run, right, left, back;
  AssetRef<AnimationClip> jump, jumpUp;  // not played here
  AssetRef<AnimationClip> hurt;          // put on layer 5 at start
  AssetRef<AnimationClip> doubleJump;
  Ref<SceneObject> runBtn, walkBtn;  // on-screen buttons swapped by the toggle

  bool isRunning = false;  // set by the on-screen run and walk buttons

  void AnimationSpeedSet();
  void runBtnPressed();
  void walkBtnPressed();
  void DoubleJumpAnimation();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<PlayerAnimationC>& t);

 private:
  Animation* ClipPlayer() const;
  void SetSpeed(Animation& clips, const AssetRef<AnimationClip>& clip, float speed);
};

}  // namespace prowl
