/*
 * Drives the animator's booleans from a table of keys. Update walks the table each frame and Apply
 * writes one row per held key; rows that ask for it also restart the coroutine that later clears
 * the attack and flinch flags and sets idle.
 */
#include "movement/showcase/Scorpion.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Scorpion);

namespace {
// Rows are applied from top to bottom, so the lower one has the last word: with 1 and 2 held, the
// first sets idle, then the second sets attack1 and clears idle.
const Scorpion::KeyRow kRows[] = {
    {KeyCode::Alpha1, "idle", {"walk", "attack1", "attack2", "hit", "turnleft", "turnright"}, false},
    {KeyCode::Alpha2, "attack1", {"walk", "idle", "attack2", "attack3", "attack4"}, true},
    {KeyCode::Alpha3, "attack2", {"attack1", "attack3", "attack4", "idle", "walk"}, true},
    {KeyCode::Alpha4, "attack3", {"attack2", "idle", "walk"}, true},
    {KeyCode::Alpha5, "attack4", {"attack3", "idle", "walk"}, true},
    {KeyCode::Alpha6, "hit", {"idle", "walk"}, true},
    {KeyCode::Alpha7, "die", {"idle", "walk"}, false},
    {KeyCode::DownArrow, "walk", {"idle", "attack1", "turnleft", "turnright"}, false},
    {KeyCode::LeftArrow, "turnleft", {"walk", "idle", "turnright"}, false},
    {KeyCode::RightArrow, "turnright", {"walk", "turnleft", "idle"}, false},
};
}  // namespace

void Scorpion::Start() {
  if (!scorpion) scorpion = Ref<Animator>(Object().GetComponentInChildren<Animator>());
}

void Scorpion::Update() {
  for (const KeyRow& row : kRows) {
    if (Input::GetKey(row.key)) Apply(row);
  }
}

void Scorpion::Apply(const KeyRow& row) {
  Animator* model = scorpion.Get();
  if (!model) return;
  model->SetBool(row.on, true);
  for (const char* name : row.off) {
    if (name) model->SetBool(name, false);
  }
  if (!row.backToIdle) return;
  // The pending wait is dropped first, so that an earlier press can't cut a later attack short.
  StopRoutine("idle");
  StartRoutine("idle");
}

Routine Scorpion::idle() {
  co_await Wait(kBackToIdle);
  // Fetched after the wait, since the animator may have gone in the meantime.
  Animator* model = scorpion.Get();
  if (!model) co_return;
  for (const char* name : {"attack1", "attack2", "attack3", "attack4", "hit"}) model->SetBool(name, false);
  model->SetBool("idle", true);
}

void Scorpion::Register(TypeBuilder<Scorpion>& t) {
  t.Field("scorpion", &Scorpion::scorpion);
  t.Routine("idle", &Scorpion::idle);
}

}  // namespace prowl
