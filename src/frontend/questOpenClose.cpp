/*
 * Flips the open flag on a press, plays the matching slide at once and changes the button's sprite
 * after a delay. The flag changes even when no animator is found, so the sprite keeps following
 * the presses.
 */
#include "frontend/questOpenClose.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace prowl {

void questOpenClose::Start() { anim = Ref<Animator>(GetComponent<Animator>()); }

void questOpenClose::OpenClose() {
  // The old state picks both results: with isOpen true, a press plays "QuestSlide" and passes
  // sprite 1.
  const bool wasOpen = isOpen;
  isOpen = !isOpen;
  if (Animator* animator = anim.Get()) {
    animator->Play(wasOpen ? "QuestSlide" : "QuestSlideR");
  } else {
    Log("questOpenClose on ", Object().Path(), " has no animator; the panel does not slide");
  }
  StartRoutine(ShowTray(wasOpen ? 1 : 0));
}

Routine questOpenClose::ShowTray(int sprite) {
  co_await Wait(kTrayDelay);
  // Looked up after the wait, so the routine holds no button pointer while it sleeps.
  Button* button = openCloseBtn.Get();
  Image* image = button ? button->Object().GetComponent<Image>() : nullptr;
  if (image) image->sprite = questTray[static_cast<size_t>(sprite)];
}

void questOpenClose::Register(TypeBuilder<questOpenClose>& t) {
  t.Field("anim", &questOpenClose::anim)
      .Field("isOpen", &questOpenClose::isOpen)
      .Field("questTray", &questOpenClose::questTray)
      .Field("openCloseBtn", &questOpenClose::openCloseBtn);
  t.Method("OpenClose", &questOpenClose::OpenClose);
}

PROWL_REGISTER_COMPONENT(questOpenClose);

}  // namespace prowl
