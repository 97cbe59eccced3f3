/*
 * Polls the hop press per frame and the axes per physics step, looking the SimpleFrogCharacter up
 * afresh each time; without one, the input is simply dropped.
 */
#include "movement/showcase/SimpleFrogUserController.h"

#include "movement/showcase/SimpleFrogCharacter.h"
#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(SimpleFrogUserController);

void SimpleFrogUserController::Update() {
  SimpleFrogCharacter* frog = GetComponent<SimpleFrogCharacter>();
  if (frog && Input::GetButtonDown("Jump")) frog->Jump();
}

void SimpleFrogUserController::FixedUpdate() {
  if (SimpleFrogCharacter* frog = GetComponent<SimpleFrogCharacter>()) {
    frog->Move(Input::GetAxis("Vertical"), Input::GetAxis("Horizontal"));
  }
}

}  // namespace prowl
