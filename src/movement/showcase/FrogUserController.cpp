/*
 * Polls the jump press per frame and the axes per physics step, looking the FrogCharacter up
 * afresh each time; without one, the input is simply dropped.
 */
#include "movement/showcase/FrogUserController.h"

#include "movement/showcase/FrogCharacter.h"
#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(FrogUserController);

void FrogUserController::Update() {
  FrogCharacter* frog = GetComponent<FrogCharacter>();
  if (frog && Input::GetButtonDown("Jump")) frog->Jump();
}

void FrogUserController::FixedUpdate() {
  if (FrogCharacter* frog = GetComponent<FrogCharacter>()) {
    frog->Move(Input::GetAxis("Vertical"), Input::GetAxis("Horizontal"));
  }
}

}  // namespace prowl
