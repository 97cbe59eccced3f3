#pragma once
// The app as the game sees it: quitting, the screen orientation it asks for
// and the package identifier (configuration "app.packageId", set by the
// runner). One per world: App::Of(world). On desktop an orientation request
// is only recorded.

#include <string>

#include "platform/core/EngineSystem.h"

namespace prowl {

enum class ScreenOrientation { Auto, Portrait, LandscapeLeft, LandscapeRight };
const char* ScreenOrientationName(ScreenOrientation orientation);

class App final : public EngineSystem {
 public:
  App() = default;
  explicit App(World&) {}
  static App& Of(World& world);

  // The runner stops after the frame in which quit was requested (a window
  // run closes its window).
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  void RequestOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
  ScreenOrientation Orientation() const { return orientation_; }

  // The application package identifier ("com.maker.game"), set from configuration.
  void SetPackageId(std::string id) { packageId_ = std::move(id); }
  const std::string& PackageId() const { return packageId_; }

  void OnPhase(FramePhase, World&) override {}

 private:
  bool quitRequested_ = false;
  ScreenOrientation orientation_ = ScreenOrientation::Auto;
  std::string packageId_;
};

}  // namespace prowl
