/*
 * Looks up the world's App system and names screen orientations, falling back to "Auto" for a
 * value outside the enum.
 */
#include "platform/net/App.h"

#include "platform/core/World.h"

namespace prowl {

App& App::Of(World& world) { return world.System<App>(); }

const char* ScreenOrientationName(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Auto: return "Auto";
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
  }
  return "Auto";
}

}  // namespace prowl
