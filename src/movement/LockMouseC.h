#pragma once
// Locks and hides the pointer of the input layer when it starts (mouse
// motion then steers the camera). Panels with buttons a desktop player must
// click (a briefing, a pause or an outcome panel) can be listed: while any of
// them is shown the pointer is free and visible, and it is locked again once
// none is.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace prowl {

class LockMouseC : public Component {
  PROWL_COMPONENT(LockMouseC, Component)
 public:
  std::vector<Ref<SceneObject>> freeWhileShown;

  static void Register(TypeBuilder<LockMouseC>& t);
  void Start() override;
  void LateUpdate() override;

 private:
  bool AnyPanelShown() const;
  void Apply(bool free);

  bool free_ = false;
};

}  // namespace prowl
