#include "platform/net/App.h"

namespace prowl {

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
