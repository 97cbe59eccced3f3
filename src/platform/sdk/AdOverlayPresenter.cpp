/*
 * Draws the simulated ads once per immediate-mode pass. OnGUI takes one laid-out view from the
 * SDK's overlay, draws its banners as boxes and hands a full-screen ad, if there is one, to
 * DrawFullScreen. No state is kept here between passes.
 */
#include "platform/sdk/AdOverlayPresenter.h"

#include "platform/core/World.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Gui.h"
#include "platform/ui/ImmediateGui.h"

namespace prowl {

namespace {

Rect ToRect(const AdRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The default background has zero alpha, so plain labels let the ad's own colour show through.
GUIStyle Style(float fontSize, TextAnchor alignment, Color text, Color background = {0.f, 0.f, 0.f, 0.f}) {
  GUIStyle style;
  style.fontSize = fontSize;
  style.alignment = alignment;
  style.textColor = text;
  style.backgroundColor = background;
  style.wordWrap = true;
  return style;
}

constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kBadge{1.f, 0.84f, 0.1f, 1.f};
constexpr Color kButton{0.f, 0.f, 0.f, 0.55f};
constexpr Color kBanner{0.1f, 0.1f, 0.12f, 0.92f};

void DrawFullScreen(const AdOverlayView::FullScreen& ad) {
  const Rect screen = ToRect(ad.screen);
  const GUIStyle window = Style(14.f, TextAnchor::UpperLeft, kWhite, ad.background);
  // The callback captures `screen` and `ad` by reference, so it may run only while this call and
  // the caller's view are alive. Text is placed by screen height: at 1000 the title starts at 300,
  // the text at 400 and the countdown at 470.
  GUI::Window(
      AdOverlayPresenter::kWindowId, screen,
      [&](int) {
        GUI::Label({24.f, 24.f, screen.width - 320.f, 40.f}, ad.badge, Style(20.f, TextAnchor::MiddleLeft, kBadge));
        GUI::Label({0.f, screen.height * 0.3f, screen.width, 90.f}, ad.title,
                   Style(64.f, TextAnchor::MiddleCenter, kWhite));
        GUI::Label({0.f, screen.height * 0.3f + 100.f, screen.width, 50.f}, ad.text,
                   Style(28.f, TextAnchor::MiddleCenter, kWhite));
        GUI::Label({0.f, screen.height * 0.3f + 170.f, screen.width, 40.f}, ad.countdown,
                   Style(24.f, TextAnchor::MiddleCenter, kBadge));
        // Boxes, not buttons: their rectangles come from the overlay, which also decides what a
        // press hits.
        GUI::Box(ToRect(ad.closeButton), ad.closeLabel, Style(22.f, TextAnchor::MiddleCenter, kWhite, kButton));
        GUI::Box(ToRect(ad.clickThrough), ad.clickLabel, Style(26.f, TextAnchor::MiddleCenter, kWhite, kButton));
      },
      "", window);
}

}  // namespace

void AdOverlayPresenter::OnGUI() {
  SdkServices* sdk = GetWorld().FindSystem<SdkServices>();
  if (!sdk || !ImmediateGui::Current()) return;  // no interface layer: nothing to draw on
  const AdOverlayView view = sdk->Overlay().View();
  const GUIStyle banner = Style(16.f, TextAnchor::MiddleCenter, kWhite, kBanner);
  for (const AdOverlayView::Banner& spot : view.banners) GUI::Box(ToRect(spot.rect), spot.label, banner);
  if (view.fullScreen) DrawFullScreen(*view.fullScreen);
}

PROWL_REGISTER_COMPONENT(AdOverlayPresenter);

}  // namespace prowl
