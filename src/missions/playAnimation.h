#pragma once
// Holds its animator in one idle state (a big lizard standing by); a state
// already playing goes on.

#include "platform/core/Component.h"

namespace prowl {

class Animator;

class playAnimation : public Component {
  PROWL_COMPONENT(playAnimation, Component)
 public:
  static constexpr const char* kIdleState = "Rex|Stand1B1";

  Ref<Animator> anim;  // its own

  void Awake() override;
  void Update() override;

  static void Register(TypeBuilder<playAnimation>& t);
};

}  // namespace prowl
