#pragma once
// What the ad stand-ins put on the screen: at most one full-screen ad (a
// clearly labelled house ad with a countdown and a close button) and any
// number of banners. Positions are logical pixels of the screen (the canvas
// units of the interface and the pointer), origin top left.
//
// The logic runs headless too: Tick() counts the ad down on the SDK clock
// and lets the simulated viewer act; Click() is the pointer. Drawing reads
// View() (see AdOverlayDrawing.h). Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace prowl {

struct AdRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
  bool Contains(Vec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
};

// A full-screen ad to present. The callbacks run on the main thread.
struct FullScreenAd {
  std::string networkName;  // "AdMob"
  AdFormat format = AdFormat::Interstitial;
  bool test = false;
  double seconds = 5.0;  // (s) countdown; a rewarded video must run it out to earn
  AdViewer viewer = AdViewer::Watch;
  double closeAfter = 2.0;  // (s) CloseEarly viewer
  Color background{0.16f, 0.12f, 0.22f, 1.f};
  std::string title;
  std::string text;
  std::function<void()> opened;
  std::function<void()> watchedToEnd;  // the countdown ran out (rewarded: the reward)
  std::function<void()> clicked;       // the body of the ad was clicked
  std::function<void(bool watchedToEnd)> closed;
};

// Everything a frame draws, already laid out.
struct AdOverlayView {
  struct FullScreen {
    AdRect screen;
    Color background;
    std::string badge;  // "AD · AdMob · Rewarded video · TEST AD"
    std::string title;
    std::string text;
    std::string countdown;  // "Reward in 3 s", "Ad ends in 3 s", "Reward earned"
    AdRect closeButton;
    std::string closeLabel;  // "Close", or "Skip (no reward)" before a reward is earned
    AdRect clickThrough;
    std::string clickLabel;
  };
  struct Banner {
    AdRect rect;
    std::string label;
  };
  std::optional<FullScreen> fullScreen;
  std::vector<Banner> banners;  // visible, loaded banners in creation order
};

class AdOverlay {
 public:
  // False (nothing changes) when another full-screen ad is on screen.
  bool Show(FullScreenAd ad, double now);
  bool Showing() const { return current_.has_value(); }
  // Once a frame: the countdown, then what the simulated viewer does.
  void Tick(double now);
  // A pointer press at a canvas point: the close button closes; the body
  // reports a click. True when the ad took the press.
  bool Click(Vec2 canvasPoint);
  // The close button.
  void Close();
  // (s) left on the countdown; 0 when nothing is shown.
  double SecondsLeft() const;

  // Banners: a place on the screen that shows once loaded and not hidden.
  int AddBanner(AdRect rect, std::string label);
  void SetBannerLoaded(int id, bool loaded);
  void SetBannerVisible(int id, bool visible);
  void RemoveBanner(int id);

  AdOverlayView View() const;

 private:
  struct Current {
    FullScreenAd ad;
    double shownAt = 0.0;
    double now = 0.0;
    bool watchedToEnd = false;
  };
  struct BannerSpot {
    int id;
    AdRect rect;
    std::string label;
    bool loaded = false;
    bool visible = true;
  };

  void Finish();
  BannerSpot* FindBanner(int id);

  std::optional<Current> current_;
  std::vector<BannerSpot> banners_;
  int nextBannerId_ = 1;
};

}  // namespace prowl
