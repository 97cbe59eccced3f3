/*
 * Copies the world's run mode into the button's label and outline and into the keyboard hint. No
 * previous value is kept: the texts and the outline are written anew each frame, so they follow a
 * change of the mode whatever caused it.
 */
#include "missions/RunToggleDisplay.h"

#include "movement/PlayerRunMode.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prowl {

void RunToggleDisplay::LateUpdate() {
  const bool running = PlayerRunMode::Of(GetWorld()).isRunning;
  // Each widget is looked up on its own, so a missing label, image or hint leaves the other two
  // working.
  if (Text* label = buttonLabel.Get()) label->text = running ? "RUN ON" : "RUN OFF";
  if (Image* image = buttonImage.Get()) {
    image->outlineColor = running ? onOutline : offOutline;
    image->outlineWidth = running ? onOutlineWidth : offOutlineWidth;
  }
  if (Text* hint = keyHint.Get()) hint->text = running ? "R  run: on" : "R  run: off";
}

void RunToggleDisplay::Register(TypeBuilder<RunToggleDisplay>& t) {
  t.Field("buttonLabel", &RunToggleDisplay::buttonLabel)
      .Field("buttonImage", &RunToggleDisplay::buttonImage)
      .Field("keyHint", &RunToggleDisplay::keyHint)
      .Field("onOutline", &RunToggleDisplay::onOutline)
      .Field("offOutline", &RunToggleDisplay::offOutline)
      .Field("onOutlineWidth", &RunToggleDisplay::onOutlineWidth)
      .Field("offOutlineWidth", &RunToggleDisplay::offOutlineWidth);
}

PROWL_REGISTER_COMPONENT(RunToggleDisplay);

}  // namespace prowl
