/*
 * Draws a station's picture and centred caption into one fixed-size rectangle, skipping whichever
 * is absent.
 */
#include "roleplay/StationHint.h"

#include "platform/core/Screen.h"
#include "platform/ui/Gui.h"

namespace prowl {

void DrawStationHint(const Asset* picture, const std::string& text) {
  // On a 1920 x 1080 screen: x = 960 - 130 = 830, y = 1080 - 120 = 960.
  const Rect place{static_cast<float>(Screen::Width() / 2) - 130.f, static_cast<float>(Screen::Height()) - 120.f, 260.f,
                   80.f};
  if (picture) GUI::DrawTexture(place, picture);
  if (text.empty()) return;
  static const GUIStyle style = [] {
    GUIStyle centred;
    centred.alignment = TextAnchor::MiddleCenter;
    centred.fontSize = 26.f;
    return centred;
  }();
  GUI::Label(place, text, style);
}

}  // namespace prowl
