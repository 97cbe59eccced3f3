#pragma once
// A showcase frog grounded by its limbs: it counts as grounded when a ray
// straight down of groundCheckDistance from any of its feet or hands (left
// foot, right foot, left hand, right hand) reaches something. Hops ("Jump")
// while grounded; walks and turns ("Forward", "Turn").

#include "platform/core/Component.h"

namespace prowl {

class Animator;

class FrogCharacter : public Component {
  PROWL_COMPONENT(FrogCharacter, Component)
 public:
  Ref<SceneObject> leftFoot, rightFoot, leftHand, rightHand;
  float groundCheckDistance = 0.15f;  // (m) below each limb
  bool isGrounded = false;

  void Jump();
  void Move(float v, float h);

  void Update() override;

  static void Register(TypeBuilder<FrogCharacter>& t);

 private:
  Animator* Model() const;
};

}  // namespace prowl
