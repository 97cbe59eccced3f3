#pragma once
// The app as the game sees it: quitting, the screen orientation it asks for
// and the package identifier (from configuration). On desktop an
// orientation request is only recorded. A run's instance is
// SdkServices::Of(world).Application(); the runner ends the run after the
// frame in which quit was requested.

#include <string>

namespace prowl {

enum class ScreenOrientation { Auto, Portrait, LandscapeLeft, LandscapeRight };
const char* ScreenOrientationName(ScreenOrientation orientation);

class App {
 public:
  // The main loop ends after the frame in which quit was requested.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  void RequestOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
  ScreenOrientation Orientation() const { return orientation_; }

  // The application package identifier ("com.maker.game"), set from configuration.
  void SetPackageId(std::string id) { packageId_ = std::move(id); }
  const std::string& PackageId() const { return packageId_; }

 private:
  bool quitRequested_ = false;
  ScreenOrientation orientation_ = ScreenOrientation::Auto;
  std::string packageId_;
};

}  // namespace prowl
