#pragma once
// The widget layer of a world. It lays out the active widget trees of the
// enabled canvases, hit-tests the pointer (the topmost widget wins: later
// canvases and later tree order are on top; hidden objects are skipped),
// delivers widget events, keeps the text field with keyboard focus, runs the
// immediate-mode pass (GUI, Gui.h) around the components' OnGUI and builds
// each frame's draw list. Immediate-mode windows lie over the widgets: the
// pointer on one of them does not reach widgets under it.
//
// Frame timing: the pointer events of a frame are hit-tested while input is
// polled (on-screen controls act there, so the names they emit count in that
// frame, and presses a widget takes never reach the game's mouse buttons);
// the other widgets hear them in the pointer-event phase, before Start and
// Update. Widget clicks by path (input timelines) are delivered there too.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiNavigator.h"
#include "platform/ui/UiPointerHandler.h"

namespace prowl {

class Button;
class FocusGroup;
class Selectable;
class Camera;
class Canvas;
class Component;
class Graphic;
class ImmediateGui;
class InputField;
class SceneObject;
class World;

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  void OnPhase(FramePhase phase, World& world) override;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  struct Node {
    SceneObject* object = nullptr;
    Rect rect;
    Canvas* canvas = nullptr;
  };
  std::optional<Rect> RectOf(const SceneObject& object) const;
  // The topmost widget that catches the pointer at `point`, or null.
  SceneObject* HitTest(Vec2 point) const;

  // Presses, releases and clicks the widget at `path` (a timeline's
  // "widget" line); false with the reason when nothing there takes clicks.
  bool ClickByPath(const std::string& path, std::string& reason);

  // Keyboard focus (kept by text fields).
  InputField* Focused() const;
  void Focus(InputField* field);
  void Unfocus(InputField* field);

  // This frame's drawing (widgets, then immediate-mode windows).
  const UiDrawList& DrawList() const { return drawList_; }

  // Projects a world point to the screen for world-space canvases: logical
  // pixels from the bottom left and the depth along the view; false when
  // nothing projects. By default the main camera (Camera::Main) projects.
  using WorldToScreen = std::function<bool(const Vec3& world, Vec3& screen)>;
  void SetWorldToScreen(WorldToScreen project) { worldToScreen_ = std::move(project); }

  ImmediateGui& Gui() { return *gui_; }

  // The one button a press of shortcut `key` in this frame clicks: the
  // topmost laid-out button that takes the key (see HitTest for the order),
  // chosen when the first button asks in the frame, so a click that changes
  // the panels cannot hand the same press on. `asking` when no laid-out
  // button takes the key.
  Button* ShortcutTarget(KeyCode key, Button& asking);

 private:
  struct PointerState {
    Ref<Component> press;  // the handler that took the press
    Ref<Component> hover;
    Rect pressRect;
    Vec2 pressPosition{0.f};
    Vec2 position{0.f};  // last known
  };
  struct Delivery {
    enum class Kind { Enter, Exit, Down, Up, Click, Drag };
    Kind kind;
    Ref<Component> handler;
    UiPointer pointer;
  };

  void HandlePointerEvents(std::vector<PointerEvent>& events);
  void Handle(PointerEvent& event, const std::vector<Node>& nodes);
  void Hover(PointerState& state, const PointerEvent& event, Component* handler, const Rect& rect);
  void Queue(Delivery::Kind kind, Component* handler, const UiPointer& pointer);
  void Deliver(const Delivery& delivery);
  void DeliverQueued();
  void EditFocused();
  // Keyboard and gamepad walking of the topmost FocusGroup (FocusGroup.h).
  void Navigate();
  FocusGroup* TopFocusGroup(const std::vector<Node>& nodes) const;
  void FocusWidgets(const std::vector<Node>& nodes, const FocusGroup* group,
                    std::vector<UiNavigator::Widget>& widgets) const;
  void Press(Selectable& widget, const Rect& rect);
  void UpdateKeyboardCapture();
  // `camera`: the main camera, when the default projection is used.
  bool Project(const Vec3& point, Vec3& screen, const Camera* camera) const;
  float PixelsPerMetre(const SceneObject& object, const Vec3& projected, const Camera* camera) const;
  // The active widgets as laid out now, in drawing order (back to front).
  void LayOut(std::vector<Node>& nodes) const;
  // A layout in storage lent from the system's spares and given back when it
  // ends (a pass over one layout may ask for another), so a steady frame lays
  // out without allocating.
  class LaidOut {
   public:
    explicit LaidOut(const UiSystem& ui);
    ~LaidOut();
    LaidOut(const LaidOut&) = delete;
    LaidOut& operator=(const LaidOut&) = delete;
    const std::vector<Node>& Nodes() const { return nodes_; }

   private:
    const UiSystem& ui_;
    std::vector<Node> nodes_;
  };
  void BuildDrawList();
  const Node* HitNode(const std::vector<Node>& nodes, Vec2 point) const;
  static Rect RectOfIn(const std::vector<Node>& nodes, const SceneObject& object);

  World& world_;
  std::vector<Ref<Canvas>> canvases_;  // in the order they were switched on
  std::map<int, PointerState> pointers_;
  std::vector<Delivery> queued_;
  Ref<Component> focused_;
  UiDrawList drawList_;
  WorldToScreen worldToScreen_;
  std::unique_ptr<ImmediateGui> gui_;
  struct ShortcutChoice {
    int64_t frame = -1;
    Ref<Button> button;
  };
  std::map<KeyCode, ShortcutChoice> shortcutChoices_;
  mutable std::vector<std::vector<Node>> spareLayouts_;
  mutable std::vector<Canvas*> roots_;  // of the layout under way
  std::vector<std::pair<const Graphic*, Color>> tints_;
  UiNavigator navigator_;
  mutable std::vector<UiNavigator::Widget>
      focusWidgets_;  // kept for their storage  // BuildDrawList's, kept for their storage
};

// The handler a pointer event on `object` goes to: the first enabled pointer
// handler on the object, else on its nearest ancestor that has one.
Component* FindPointerHandler(SceneObject* object);

}  // namespace prowl
