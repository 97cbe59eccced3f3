/*
 * Polls the leap and eat presses per frame and the axes per physics step. The character is looked
 * up afresh each time, and without one the input is dropped.
 */
#include "movement/showcase/FrogUserController2.h"

#include "movement/showcase/FrogCharacter2.h"
#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(FrogUserController2);
PROWL_REGISTER_COMPONENT(FrogUserController3);

void FrogUserController2::Update() {
  FrogCharacter2* frog = GetComponent<FrogCharacter2>();
  if (!frog) return;
  if (Input::GetButtonDown("Jump")) frog->Jump();
  if (Input::GetButtonDown("Fire1")) frog->Eat();
}

void FrogUserController2::FixedUpdate() {
  if (FrogCharacter2* frog = GetComponent<FrogCharacter2>()) {
    frog->Move(Input::GetAxis("Vertical"), Input::GetAxis("Horizontal"));
  }
}

}  // namespace prowl
