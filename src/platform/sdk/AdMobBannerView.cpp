/*
 * Keeps one banner on the simulated screen and a matching record of its state. The first LoadAd
 * creates both, and later calls reuse them through spot_ and record_. The network's answer arrives
 * on another thread, so the screen and record are updated by a function posted to the main thread,
 * while events are raised directly. The shared state_ lets late answers notice that the view was
 * destroyed or asked for a newer ad.
 */
#include "platform/sdk/AdMobBannerView.h"

#include "platform/core/Screen.h"

#include "platform/sdk/SdkText.h"

namespace prowl {

namespace {

nlohmann::json RectJson(const AdRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
}  // namespace

void AdMobBannerView::Events::Clear() {
  loaded.Clear();
  failedToLoad.Clear();
}

AdMobBannerView::AdMobBannerView(SdkServices& sdk, std::string adUnitId, AdMobAdSize size, AdMobAdPosition position)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)) {
  Place(size, position);
}

AdMobBannerView::AdMobBannerView(SdkServices& sdk, std::string adUnitId, AdMobAdSize size, int x, int y)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)) {
  // Called for the clamped size; the corner it sets is overwritten by the next two lines.
  Place(size, AdMobAdPosition::TopLeft);
  rect_.x = static_cast<float>(x);
  rect_.y = static_cast<float>(y);
}

AdMobBannerView::~AdMobBannerView() { Destroy(); }

void AdMobBannerView::Place(AdMobAdSize size, AdMobAdPosition position) {
  const float screenWidth = Screen::LogicalWidth();
  const float screenHeight = Screen::LogicalHeight();
  // A smart banner ignores its own width. Sizes below 1 are raised to 1, so the rectangle is never
  // empty.
  const float width = size.smart ? screenWidth : static_cast<float>(std::max(size.width, 1));
  const float height = static_cast<float>(std::max(size.height, 1));
  // On a 1280 by 720 screen a 320 by 50 banner gets centreX 480 and bottomY 670, so Bottom gives
  // {480, 670, 320, 50}. A smart banner gets centreX 0.
  const float centreX = (screenWidth - width) / 2.f;
  const float bottomY = screenHeight - height;
  switch (position) {
    case AdMobAdPosition::Top: rect_ = {centreX, 0.f, width, height}; break;
    case AdMobAdPosition::Bottom: rect_ = {centreX, bottomY, width, height}; break;
    case AdMobAdPosition::TopLeft: rect_ = {0.f, 0.f, width, height}; break;
    case AdMobAdPosition::TopRight: rect_ = {screenWidth - width, 0.f, width, height}; break;
    case AdMobAdPosition::BottomLeft: rect_ = {0.f, bottomY, width, height}; break;
    case AdMobAdPosition::BottomRight: rect_ = {screenWidth - width, bottomY, width, height}; break;
    case AdMobAdPosition::Center: rect_ = {centreX, (screenHeight - height) / 2.f, width, height}; break;
  }
}

void AdMobBannerView::Record(const nlohmann::json& changes) { sdk_.Recorder().Update("banners", record_, changes); }

void AdMobBannerView::LoadAd(const AdMobRequest& request) {
  if (IsDestroyed()) return;
  SimulatedAdNetwork& network = sdk_.Network("admob");
  // Zero means the banner has not been put on the overlay yet.
  if (spot_ == 0) {
    const bool test = network.IsTestRequest(adUnitId_, false);
    spot_ = sdk_.AddBanner(rect_, std::string("AD · AdMob banner") + (test ? " · TEST AD" : ""));
    record_ = sdk_.Recorder().Add("banners", {{"network", "admob"},
                                              {"unit", PrintableText(adUnitId_)},
                                              {"rect", RectJson(rect_)},
                                              {"test", test},
                                              {"visible", true},
                                              {"state", "loading"},
                                              {"destroyed", false}});
  } else {
    // Marks the banner as not loaded until the new answer arrives.
    sdk_.Overlay().SetBannerLoaded(spot_, false);
    Record({{"state", "loading"}});
  }
  // Each load takes a new number, and an answer carrying an older one is dropped.
  const std::uint64_t serial = ++state_->serial;
  network.RequestLoad(
      AdFormat::Banner, adUnitId_, false,
      [this, state = state_, events = events_, serial, handOff = sdk_.HandOff()](const AdLoadAnswer& answer) {
        // On the network's thread only the captured shared pointers are used, not the view itself,
        // which may already be gone.
        if (state->destroyed || state->serial != serial) return;
        // The screen is the main thread's: the banner appears at the next frame.
        handOff.Post([this, state, serial, filled = answer.filled] {
          // Checked again because the view may have been destroyed or reloaded before the posted
          // function ran. Destroy also belongs to the main thread, so the view cannot disappear
          // between this test and the lines below.
          if (state->destroyed || state->serial != serial) return;
          sdk_.Overlay().SetBannerLoaded(spot_, filled);
          Record({{"state", filled ? "loaded" : "failed"}});
        });
        if (answer.filled) {
          events->loaded.Raise();
        } else {
          events->failedToLoad.Raise(answer.message);
        }
      },
      request.ToJson());
}

void AdMobBannerView::Show() {
  // Before the first LoadAd there is nothing to show, and the call is not remembered.
  if (IsDestroyed() || spot_ == 0) return;
  sdk_.Overlay().SetBannerVisible(spot_, true);
  Record({{"visible", true}});
}

void AdMobBannerView::Hide() {
  if (IsDestroyed() || spot_ == 0) return;
  sdk_.Overlay().SetBannerVisible(spot_, false);
  Record({{"visible", false}});
}

void AdMobBannerView::Destroy() {
  // The exchange lets only the first call through, so the destructor can follow an explicit
  // Destroy.
  if (state_->destroyed.exchange(true)) return;
  events_->Clear();
  if (spot_ == 0) return;
  sdk_.Overlay().RemoveBanner(spot_);
  Record({{"destroyed", true}, {"visible", false}});
}

}  // namespace prowl
