#pragma once
// The character's status window drawn in immediate mode (key C): level, the
// four base statistics, experience and the unspent status points, with a "+"
// beside each statistic while points are left. Open, it holds the game
// (WindowPause); it opens only while the game runs. Layout in
// docs/roleplay-windows.md.

#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace prowl {

class StatusC;

class StatusWindowC : public Component {
  PROWL_COMPONENT(StatusWindowC, Component)
 public:
  static constexpr Rect kDefaultWindow{180.f, 170.f, 240.f, 320.f};

  bool show = false;
  GUIStyle textStyle;   // the labels
  GUIStyle textStyle2;  // the values
  GUISkin skin;
  Rect windowRect = kDefaultWindow;
  Rect originalRect = kDefaultWindow;

  void OnOffMenu();
  // Brings a window dragged (nearly) off the screen back to where it began.
  void ResetPosition();

  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void Register(TypeBuilder<StatusWindowC>& t);

 private:
  void DrawWindow(StatusC& status);
};

}  // namespace prowl
