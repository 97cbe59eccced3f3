#include "movement/LockMouseC.h"

#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(LockMouseC);

void LockMouseC::Register(TypeBuilder<LockMouseC>& t) { t.Field("freeWhileShown", &LockMouseC::freeWhileShown); }

void LockMouseC::Start() {
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
  free_ = false;
  if (AnyPanelShown()) Apply(true);
}

// After the updates, so a panel a button showed this frame counts at once.
// Only a change of the panels touches the pointer, so whoever else frees it
// (the creature's death) is not overruled every frame.
void LockMouseC::LateUpdate() {
  const bool shown = AnyPanelShown();
  if (shown != free_) Apply(shown);
}

bool LockMouseC::AnyPanelShown() const {
  for (const Ref<SceneObject>& panel : freeWhileShown) {
    if (panel && panel->ActiveInHierarchy()) return true;
  }
  return false;
}

void LockMouseC::Apply(bool free) {
  Cursor::SetLockState(free ? CursorLockMode::None : CursorLockMode::Locked);
  Cursor::SetVisible(free);
  free_ = free;
}

}  // namespace prowl
