#include "movement/LockMouseC.h"

#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(LockMouseC);

void LockMouseC::Start() {
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
}

}  // namespace prowl
