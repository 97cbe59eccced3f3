#pragma once
// Marks a panel whose controls can be walked without a pointer: arrow keys,
// Tab (Shift+Tab back) or the gamepad's d-pad move a visible focus between
// the panel's interactable widgets, Return (Enter) or the gamepad's A presses
// the focused one, the gamepad's B is the back key. Left and right change a
// focused slider. The topmost active group (later in drawing order) is the
// one walked, so a dialog over a panel takes the keys. The focus shows from
// the first walking key after a group comes up; until then Return still
// reaches the panel's shortcut button.

#include "platform/core/Component.h"
#include "platform/ui/Selectable.h"

namespace prowl {

class FocusGroup : public Component {
  PROWL_COMPONENT(FocusGroup, Component)
 public:
  Ref<Selectable> first;  // focused when the group comes up; empty: its first widget in drawing order

  static void Register(TypeBuilder<FocusGroup>& t) { t.Field("first", &FocusGroup::first); }
};

}  // namespace prowl
