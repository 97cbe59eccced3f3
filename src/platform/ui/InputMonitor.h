#pragma once
// A draggable immediate-mode window that shows what the input layer reads
// this frame: the "Horizontal" and "Vertical" axes, the bound buttons and
// game keys held, and the pointer in canvas units; with a button that counts
// its clicks (hover text on it) and a text field. For trying out devices
// and the touch layout (the InterfaceLab scene).

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace prowl {

class InputMonitor : public Component {
  PROWL_COMPONENT(InputMonitor, Component)
 public:
  Rect windowRect{880.f, 20.f, 380.f, 300.f};  // (reference px) moved by dragging
  std::string title = "Input";
  int textLimit = 16;  // characters of the text field

  void OnGUI() override;
  Json DebugState() const override;

  static void Register(TypeBuilder<InputMonitor>& t);

 private:
  void DrawContents();
  std::string HeldNames() const;

  int clicks_ = 0;
  std::string text_;
  std::string hover_;  // the hover text shown in the last pass
};

}  // namespace prowl
