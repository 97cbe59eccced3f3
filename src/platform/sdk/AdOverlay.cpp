/*
 * Holds at most one full-screen ad and a list of banners, and runs the ad from Show to Finish.
 * Show records the start time; Tick measures against it to fire watchedToEnd once and to close the
 * ad for simulated viewers, while Click acts for the pointer. Each way of closing ends in Finish,
 * which empties the slot before it calls out. View turns the state into rectangles and texts
 * without changing it.
 */
#include "platform/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameTime.h"
#include "platform/core/Screen.h"

namespace prowl {

namespace {
// Laid out on the screen's logical size, which the pointer uses too.
AdRect CloseButton() { return {Screen::LogicalWidth() - 264.f, 24.f, 240.f, 64.f}; }
// Centred near the bottom: on a 1920 by 1080 screen it spans x 800 to 1120 and y 910 to 990.
AdRect ClickThrough() { return {Screen::LogicalWidth() / 2.f - 160.f, Screen::LogicalHeight() - 170.f, 320.f, 80.f}; }

std::string FormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "Rewarded video";
    case AdFormat::Banner: return "Banner";
  }
  return "Ad";
}
}  // namespace

bool AdOverlay::Show(FullScreenAd ad, double now) {
  if (current_) return false;
  current_ = Current{std::move(ad), now, now, false};
  // Runs once the ad is in place, so Showing() is already true inside the callback.
  if (current_->ad.opened) current_->ad.opened();
  return true;
}

double AdOverlay::SecondsLeft() const {
  if (!current_) return 0.0;
  return std::max(0.0, current_->ad.seconds - (current_->now - current_->shownAt));
}

void AdOverlay::Tick(double now) {
  if (!current_) return;
  current_->now = now;
  const double elapsed = now - current_->shownAt;
  // The tolerance lets a countdown that is short by a rounding error count as finished. The flag
  // is set before the callback, so a callback that closes the ad passes true to closed.
  if (!current_->watchedToEnd && elapsed + GameTime::kTolerance >= current_->ad.seconds) {
    current_->watchedToEnd = true;
    if (current_->ad.watchedToEnd) current_->ad.watchedToEnd();
  }
  if (!current_) return;  // a callback closed it
  const FullScreenAd& ad = current_->ad;
  // A Manual viewer matches neither case and waits for Click or Close. With 5 seconds of ad and
  // closeAfter 8, a CloseEarly viewer sees the end first and closes at 8.
  const bool viewerCloses = (ad.viewer == AdViewer::Watch && current_->watchedToEnd) ||
                            (ad.viewer == AdViewer::CloseEarly && elapsed + GameTime::kTolerance >= ad.closeAfter);
  if (viewerCloses) Finish();
}

bool AdOverlay::Click(Vec2 canvasPoint) {
  if (!current_) return false;
  if (CloseButton().Contains(canvasPoint)) {
    Finish();
  } else if (ClickThrough().Contains(canvasPoint) && current_->ad.clicked) {
    current_->ad.clicked();
  }
  return true;  // a full-screen ad takes every press
}

void AdOverlay::Close() {
  if (current_) Finish();
}

void AdOverlay::Finish() {
  // The ad is moved out and the slot emptied first, so the closed callback can show another ad at
  // once.
  Current finished = std::move(*current_);
  current_.reset();
  if (finished.ad.closed) finished.ad.closed(finished.watchedToEnd);
}

int AdOverlay::AddBanner(AdRect rect, std::string label) {
  // Ids only count up, so the id of a removed banner never reaches a newer one.
  const int id = nextBannerId_++;
  banners_.push_back({id, rect, std::move(label)});
  return id;
}

// The pointer is valid until a banner is added or removed. An unknown id gives null, which the
// setters ignore.
AdOverlay::BannerSpot* AdOverlay::FindBanner(int id) {
  auto it = std::find_if(banners_.begin(), banners_.end(), [id](const BannerSpot& spot) { return spot.id == id; });
  return it == banners_.end() ? nullptr : &*it;
}

void AdOverlay::SetBannerLoaded(int id, bool loaded) {
  if (BannerSpot* spot = FindBanner(id)) spot->loaded = loaded;
}

void AdOverlay::SetBannerVisible(int id, bool visible) {
  if (BannerSpot* spot = FindBanner(id)) spot->visible = visible;
}

void AdOverlay::RemoveBanner(int id) {
  std::erase_if(banners_, [id](const BannerSpot& spot) { return spot.id == id; });
}

AdOverlayView AdOverlay::View() const {
  AdOverlayView view;
  for (const BannerSpot& spot : banners_) {
    if (spot.loaded && spot.visible) view.banners.push_back({spot.rect, spot.label});
  }
  if (!current_) return view;
  const FullScreenAd& ad = current_->ad;
  const bool rewarded = ad.format == AdFormat::RewardedVideo;
  // Rounds up, so 2.3 seconds left reads "3 s"; taking off the tolerance stops a hair over 3 from
  // reading "4 s".
  const int secondsLeft = static_cast<int>(std::ceil(SecondsLeft() - GameTime::kTolerance));
  AdOverlayView::FullScreen screen;
  screen.screen = {0.f, 0.f, Screen::LogicalWidth(), Screen::LogicalHeight()};
  screen.background = ad.background;
  screen.badge = "AD · " + ad.networkName + " · " + FormatLabel(ad.format) + (ad.test ? " · TEST AD" : "");
  screen.title = ad.title;
  screen.text = ad.text;
  if (current_->watchedToEnd) {
    screen.countdown = rewarded ? "Reward earned" : "Ad finished";
  } else {
    screen.countdown = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(secondsLeft) + " s";
  }
  screen.closeButton = CloseButton();
  screen.closeLabel = rewarded && !current_->watchedToEnd ? "Skip (no reward)" : "Close";
  screen.clickThrough = ClickThrough();
  screen.clickLabel = "Learn more";
  view.fullScreen = std::move(screen);
  return view;
}

}  // namespace prowl
