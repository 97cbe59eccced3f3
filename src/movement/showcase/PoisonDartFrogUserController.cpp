/*
 * Maps each key or button to one action of the frog. The presses are tested by separate ifs, not
 * an else chain, so several in one frame all reach the frog in the order written: W and D together
 * fire HopForward, then HopRight. Without a character beside it, input is dropped.
 */
#include "movement/showcase/PoisonDartFrogUserController.h"

#include "movement/showcase/PoisonDartFrogCharacter.h"
#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(PoisonDartFrogUserController);

void PoisonDartFrogUserController::Update() {
  PoisonDartFrogCharacter* frog = GetComponent<PoisonDartFrogCharacter>();
  if (!frog) return;
  if (Input::GetButtonDown("Fire1")) frog->Attack();
  if (Input::GetButtonDown("Jump")) frog->Jump();
  if (Input::GetKeyDown(KeyCode::H)) frog->Hit();
  if (Input::GetKeyDown(KeyCode::E)) frog->Eat();
  if (Input::GetKeyDown(KeyCode::K)) frog->Death();
  if (Input::GetKeyDown(KeyCode::R)) frog->Rebirth();
  if (Input::GetKeyDown(KeyCode::W)) frog->HopForward();
  if (Input::GetKeyDown(KeyCode::A)) frog->HopLeft();
  if (Input::GetKeyDown(KeyCode::D)) frog->HopRight();
}

void PoisonDartFrogUserController::FixedUpdate() {
  if (PoisonDartFrogCharacter* frog = GetComponent<PoisonDartFrogCharacter>()) {
    frog->Move(Input::GetAxis("Vertical"), Input::GetAxis("Horizontal"));
  }
}

}  // namespace prowl
