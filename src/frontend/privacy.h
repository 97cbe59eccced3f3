#pragma once
// The privacy notice: shown when it starts while the stored "Policy" is 1
// (the value when absent: a fresh install, or after the whole-store erase),
// until the player agrees. Closing the panel is the agree control's own
// binding in the content.

#include "platform/core/Component.h"

namespace prowl {

class privacy : public Component {
  PROWL_COMPONENT(privacy, Component)
 public:
  static constexpr int kAgreed = 2;

  Ref<SceneObject> priv_Policy;  // the notice panel

  void Start() override;

  // Controls.
  void link();  // the privacy policy page (configuration "links.privacy")
  void Agree();
  void Exit();  // quits the app

  static void Register(TypeBuilder<privacy>& t);
};

}  // namespace prowl
