/*
 * Lays out the canvases, routes pointer and keyboard to their widgets, and builds the frame's draw
 * list. LayOut flattens the active canvases into a list of nodes from back to front; drawing walks
 * it forwards and hit tests walk it backwards, so what is seen on top is hit first. Pointer events
 * arrive while input is polled and become deliveries, which wait in queued_ for the PointerEvents
 * phase unless the handler acts as input. That phase then runs clicks asked for by path, the
 * focused text field and keyboard or gamepad navigation, in that order. GuiEnd builds the draw
 * list and settles who holds the keyboard.
 */
#include "platform/ui/UiSystem.h"

#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace prowl {

namespace {
// The search starts at the parent, so an object's own canvas does not count. LayOut uses this to
// keep nested canvases from becoming roots: they are visited as part of the outer one and would
// otherwise be laid out twice.
bool HasCanvasAncestor(const SceneObject& object) {
  for (const Transform* up = object.GetTransform().Parent(); up; up = up->Parent()) {
    if (up->Object().GetComponent<Canvas>()) return true;
  }
  return false;
}

// A raycast-target graphic catches the pointer even without a handler, and so hides the widgets
// behind it. A handler catches it even when nothing is drawn there. Disabled components do
// neither.
bool CatchesPointer(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget) return true;
    if (dynamic_cast<const UiPointerHandler*>(component.get())) return true;
  }
  return false;
}

// A world-sized canvas's screen size scaled, both sides alike, into its
// pixel bounds; where the bounds disagree the upper one wins.
Vec2 WithinBounds(const Vec2& size, const Canvas& canvas) {
  // An empty size has no ratio to scale by, and the divisions below would be by zero.
  if (size.x <= 0.f || size.y <= 0.f) return size;
  float scale = 1.f;
  // A bound of 0 means none on that side. For example, size 200 x 50 with a minimum height of 100
  // asks for a scale of 2; a maximum width of 300 then cuts it to 1.5, giving 300 x 75.
  if (canvas.minSize.x > 0.f) scale = std::max(scale, canvas.minSize.x / size.x);
  if (canvas.minSize.y > 0.f) scale = std::max(scale, canvas.minSize.y / size.y);
  if (canvas.maxSize.x > 0.f) scale = std::min(scale, canvas.maxSize.x / size.x);
  if (canvas.maxSize.y > 0.f) scale = std::min(scale, canvas.maxSize.y / size.y);
  return size * scale;
}
}  // namespace

// Climbs from the object itself towards the root and returns the first enabled handler, or null
// when there is none or no object was given. It returns the Component so that callers can keep it
// in a Ref, which notices when it is destroyed.
Component* FindPointerHandler(SceneObject* object) {
  for (SceneObject* at = object; at;
       at = at->GetTransform().Parent() ? &at->GetTransform().Parent()->Object() : nullptr) {
    for (const auto& component : at->Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<UiPointerHandler*>(component.get())) return component.get();
    }
  }
  return nullptr;
}

UiSystem::UiSystem(World& world) : world_(world), gui_(std::make_unique<ImmediateGui>()) {
  // The events come by reference because Handle marks presses as claimed in them.
  world_.System<InputSystem>().SetPointerHandler(
      [this](std::vector<PointerEvent>& events) { HandlePointerEvents(events); });
}

// The input layer is torn down with the world, like this system, and only
// calls the handler while a frame polls.
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
  // Removing first keeps a canvas from being listed twice and moves it to the end, in front of
  // others with the same sort order.
  RemoveCanvas(canvas);
  canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Entries whose canvas no longer exists are cleared out along the way.
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& entry) { return entry.Get() == &canvas || !entry; });
}

// ---- layout ----------------------------------------------------------------------

UiSystem::LaidOut::LaidOut(const UiSystem& ui) : ui_(ui) {
  // Borrows a node list from the spares, so repeated layouts reuse memory. Layouts can be alive at
  // the same time, as when a handler called during HandlePointerEvents asks for RectOf, and each
  // then has a list of its own.
  if (!ui.spareLayouts_.empty()) {
    nodes_ = std::move(ui.spareLayouts_.back());
    ui.spareLayouts_.pop_back();
  }
  ui.LayOut(nodes_);
}

UiSystem::LaidOut::~LaidOut() { ui_.spareLayouts_.push_back(std::move(nodes_)); }

// Visits depth first, parents before children and siblings in order, which gives the back-to-front
// order the rest relies on. roots_ is one shared list, so nothing called from here may start
// another layout.
void UiSystem::LayOut(std::vector<Node>& nodes) const {
  nodes.clear();
  std::vector<Canvas*>& roots = roots_;
  roots.clear();
  for (const Ref<Canvas>& entry : canvases_) {
    Canvas* canvas = entry.Get();
    if (canvas && canvas->IsActiveAndEnabled() && !HasCanvasAncestor(canvas->Object())) roots.push_back(canvas);
  }
  // By sort order, equal ones as they were switched on (an insertion sort: a
  // few canvases, and no temporary buffer as std::stable_sort takes).
  for (size_t i = 1; i < roots.size(); ++i) {
    // The strict comparison never swaps equals: A with order 2, B with 1 and C with 1 end up as B,
    // C, A.
    for (size_t j = i; j > 0 && roots[j]->sortOrder < roots[j - 1]->sortOrder; --j) std::swap(roots[j], roots[j - 1]);
  }

  std::function<void(SceneObject&, const Rect&, Canvas*)> visit = [&](SceneObject& object, const Rect& rect,
                                                                      Canvas* canvas) {
    nodes.push_back({&object, rect, canvas});
    for (Transform* child : object.GetTransform().Children()) {
      SceneObject& childObject = child->Object();
      // Skipping a child skips everything below it too.
      if (!childObject.ActiveInHierarchy() || childObject.IsRemovalPending()) continue;
      const RectTransform* layout = childObject.GetComponent<RectTransform>();
      // A child without a RectTransform passes its parent's rect on unchanged, so plain grouping
      // objects do not disturb the layout. Nodes under a nested canvas keep the root canvas.
      visit(childObject, layout ? layout->Layout(rect) : rect, canvas);
    }
  };
  const Rect screen{0.f, 0.f, Screen::LogicalWidth(), Screen::LogicalHeight()};
  const Camera* camera = Camera::Main(world_);  // looked up once for every world-space canvas
  for (Canvas* canvas : roots) {
    SceneObject& object = canvas->Object();
    // A screen-space canvas always fills the screen; a RectTransform on the canvas object itself
    // is not consulted.
    if (canvas->renderMode == CanvasMode::ScreenSpace) {
      visit(object, screen, canvas);
      continue;
    }
    Vec3 projected;
    // A canvas that cannot be projected, or whose depth is not positive, is left out with all its
    // children, so it is neither drawn nor hit.
    if (!Project(object.GetTransform().Position(), projected, camera) || projected.z <= 0.f) continue;
    const RectTransform* layout = object.GetComponent<RectTransform>();
    Vec2 size = layout ? layout->size : Vec2(100.f);
    // With both sides of worldSize set, the canvas grows and shrinks with distance: 2 x 0.5 metres
    // at 80 pixels per metre is 160 x 40 before the bounds. Otherwise its size in canvas units
    // stays fixed.
    if (canvas->worldSize.x > 0.f && canvas->worldSize.y > 0.f) {
      size = WithinBounds(canvas->worldSize * PixelsPerMetre(object, projected, camera), *canvas);
    }
    const Vec2 pivot = layout ? layout->pivot : Vec2(0.5f);
    const Vec2 offset = layout ? layout->position : Vec2(0.f);
    // Projected y counts up from the bottom, layout y down from the top. On a screen 720 high, a
    // projected y of 600 becomes 120; a 160 x 40 canvas with a centred pivot at x = 400 then
    // starts at (320, 100).
    const Vec2 at{projected.x, Screen::LogicalHeight() - projected.y};
    const Vec2 topLeft = at + offset - pivot * size;
    visit(object, {topLeft.x, topLeft.y, size.x, size.y}, canvas);
  }
}

// Settles once per key and frame which button a shortcut belongs to. The first button to ask
// triggers the search, and later ones get the same answer without another layout. The asking
// button is the fallback when no laid-out button takes the key. The result can be null, if the
// chosen button is gone or Navigate has used up the key.
Button* UiSystem::ShortcutTarget(KeyCode key, Button& asking) {
  ShortcutChoice& choice = shortcutChoices_[key];
  if (choice.frame == world_.time.frameCount) return choice.button.Get();
  choice.frame = world_.time.frameCount;
  choice.button = &asking;
  const LaidOut layout(*this);
  const std::vector<Node>& nodes = layout.Nodes();
  // Backwards through the nodes, so the frontmost button that takes the key wins.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    Button* button = node->object->GetComponent<Button>();
    if (button && button->TakesShortcut(key)) {
      choice.button = button;
      break;
    }
  }
  return choice.button.Get();
}

// Measured along the camera's up axis (the world's without a camera): how
// many pixels one metre at the object's distance covers.
float UiSystem::PixelsPerMetre(const SceneObject& object, const Vec3& projected, const Camera* camera) const {
  const Vec3 up = camera ? camera->GetTransform().Up() : Vec3(0.f, 1.f, 0.f);
  Vec3 above;
  // A failed projection gives 0, which makes a world-sized canvas empty. Otherwise, a point at
  // (400, 300) whose neighbour one metre up lands on (400, 380) gives 80.
  if (!Project(object.GetTransform().Position() + up, above, camera)) return 0.f;
  return glm::length(Vec2(above.x, above.y) - Vec2(projected.x, projected.y));
}

bool UiSystem::Project(const Vec3& point, Vec3& screen, const Camera* camera) const {
  // A projection function set on the system takes precedence over the camera. With neither,
  // world-space canvases are not laid out.
  if (worldToScreen_) return worldToScreen_(point, screen);
  if (!camera) return false;
  screen = camera->WorldToScreenPoint(point);
  return true;
}

// Makes a fresh layout on each call, so avoid it in loops; RectOfIn searches a layout already at
// hand. Empty when the object is not laid out, for example when it is inactive or under no canvas.
std::optional<Rect> UiSystem::RectOf(const SceneObject& object) const {
  const LaidOut layout(*this);
  for (const Node& node : layout.Nodes()) {
    if (node.object == &object) return node.rect;
  }
  return std::nullopt;
}

// The result points into the given list and is good only as long as that layout lives. This is why
// HitTest returns the object instead.
const UiSystem::Node* UiSystem::HitNode(const std::vector<Node>& nodes, Vec2 point) const {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->rect.Contains(point) && CatchesPointer(*it->object)) return &*it;
  }
  return nullptr;
}

// Looks at widgets only; unlike Handle, it does not ask whether an immediate GUI window covers the
// point.
SceneObject* UiSystem::HitTest(Vec2 point) const {
  const LaidOut layout(*this);
  const Node* hit = HitNode(layout.Nodes(), point);
  return hit ? hit->object : nullptr;
}

// ---- pointer events --------------------------------------------------------------

void UiSystem::HandlePointerEvents(std::vector<PointerEvent>& events) {
  // One layout serves the whole batch, so all events of a poll are judged against the same rects.
  const LaidOut layout(*this);
  const std::vector<Node>& nodes = layout.Nodes();
  for (PointerEvent& event : events) Handle(event, nodes);
  // Widgets may appear under or vanish from a mouse that did not move.
  if (auto it = pointers_.find(PointerEvent::kMouse); it != pointers_.end()) {
    // Only Hover sees this made-up move, so a mouse at rest sends enters and exits but no drags.
    const PointerEvent still{PointerEvent::Kind::Move, PointerEvent::kMouse, 0, it->second.position, false};
    const Node* hit = gui_->CoversPoint(still.position) ? nullptr : HitNode(nodes, still.position);
    Component* handler = hit ? FindPointerHandler(hit->object) : nullptr;
    Hover(it->second, still, handler, handler ? RectOfIn(nodes, handler->Object()) : Rect{});
  }
}

Rect UiSystem::RectOfIn(const std::vector<Node>& nodes, const SceneObject& object) {
  for (const Node& node : nodes) {
    if (node.object == &object) return node.rect;
  }
  return {};
}

void UiSystem::Handle(PointerEvent& event, const std::vector<Node>& nodes) {
  // The first event of a pointer creates its state here. The mouse keeps its state, while other
  // pointers lose theirs when they go up.
  PointerState& state = pointers_[event.pointerId];
  state.position = event.position;
  // Immediate GUI windows lie in front of the widgets: under one, there is no hit and no handler.
  const bool underWindow = gui_->CoversPoint(event.position);
  const Node* hit = underWindow ? nullptr : HitNode(nodes, event.position);
  Component* handler = hit ? FindPointerHandler(hit->object) : nullptr;
  const Rect handlerRect = handler ? RectOfIn(nodes, handler->Object()) : Rect{};
  UiPointer pointer{event.pointerId, event.button, event.position, state.pressPosition, handlerRect};
  switch (event.kind) {
    case PointerEvent::Kind::Move:
      Hover(state, event, handler, handlerRect);
      // Drags go to the widget that took the press, wherever the pointer is now, and carry the
      // rect from press time so that positions are measured against a steady frame.
      if (Component* pressed = state.press.Get()) {
        pointer.rect = state.pressRect;
        Queue(Delivery::Kind::Drag, pressed, pointer);
      }
      break;
    case PointerEvent::Kind::Down:
      Hover(state, event, handler, handlerRect);
      // Claimed for any button and even when no handler was found: a plain panel still stops the
      // press.
      event.claimed = underWindow || hit != nullptr;
      if (event.button != 0) break;
      state.press = Ref<Component>(handler);
      state.pressRect = handlerRect;
      state.pressPosition = event.position;
      pointer.pressPosition = event.position;
      // Queued even when the handler is null, because Deliver also uses a press beside all widgets
      // to end text editing.
      Queue(Delivery::Kind::Down, handler, pointer);
      break;
    case PointerEvent::Kind::Up:
      if (event.button == 0) {
        if (Component* pressed = state.press.Get()) {
          pointer.rect = state.pressRect;
          Queue(Delivery::Kind::Up, pressed, pointer);
          // Released elsewhere, the widget gets its Up but no Click. A widget destroyed since the
          // press gets neither.
          if (pressed == handler) Queue(Delivery::Kind::Click, pressed, pointer);
        }
        state.press = nullptr;
      }
      // A lifted finger is no longer anywhere, so its widget hears an exit. Hover must run before
      // the erase, since state refers to the entry being erased.
      if (event.pointerId != PointerEvent::kMouse) {
        Hover(state, event, nullptr, {});
        pointers_.erase(event.pointerId);
      }
      break;
  }
}

void UiSystem::Hover(PointerState& state, const PointerEvent& event, Component* handler, const Rect& rect) {
  Component* previous = state.hover.Get();
  // Nothing is sent while the handler stays the same, so moving between children of one handler
  // causes no exit and enter.
  if (previous == handler) return;
  UiPointer pointer{event.pointerId, event.button, event.position, state.pressPosition, rect};
  if (previous) Queue(Delivery::Kind::Exit, previous, pointer);
  state.hover = Ref<Component>(handler);
  if (handler) Queue(Delivery::Kind::Enter, handler, pointer);
}

void UiSystem::Queue(Delivery::Kind kind, Component* handler, const UiPointer& pointer) {
  // The Ref lets a queued delivery outlive its handler: Deliver finds it null and drops it.
  Delivery delivery{kind, Ref<Component>(handler), pointer};
  const auto* target = dynamic_cast<const UiPointerHandler*>(handler);
  if (target && target->ActsAsInput()) Deliver(delivery);
  else queued_.push_back(std::move(delivery));
}

void UiSystem::Deliver(const Delivery& delivery) {
  Component* component = delivery.handler.Get();
  // Done before the null check below, so a press on empty space ends the edit as well. A press on
  // the field being edited leaves it running.
  if (delivery.kind == Delivery::Kind::Down) {
    InputField* field = Focused();
    if (field && field != component) field->EndEdit();
  }
  // Checked again at delivery, since the handler may have been disabled or destroyed while queued
  // or by an earlier delivery.
  if (!component || !component->IsActiveAndEnabled()) return;
  auto* handler = dynamic_cast<UiPointerHandler*>(component);
  if (!handler) return;
  switch (delivery.kind) {
    case Delivery::Kind::Enter: handler->OnPointerEnter(delivery.pointer); break;
    case Delivery::Kind::Exit: handler->OnPointerExit(delivery.pointer); break;
    case Delivery::Kind::Down: handler->OnPointerDown(delivery.pointer); break;
    case Delivery::Kind::Up: handler->OnPointerUp(delivery.pointer); break;
    case Delivery::Kind::Click: handler->OnPointerClick(delivery.pointer); break;
    case Delivery::Kind::Drag: handler->OnDrag(delivery.pointer); break;
  }
}

void UiSystem::DeliverQueued() {
  // The list is moved out first, so deliveries queued by a handler do not disturb this loop and
  // wait for the next call.
  std::vector<Delivery> deliveries = std::move(queued_);
  queued_.clear();
  for (const Delivery& delivery : deliveries) Deliver(delivery);
}

// ---- walking by keyboard and gamepad ----------------------------------------------

FocusGroup* UiSystem::TopFocusGroup(const std::vector<Node>& nodes) const {
  // The last active group in layout order is the frontmost, so a dialog's group takes over from
  // the screen behind it.
  FocusGroup* top = nullptr;
  for (const Node& node : nodes) {
    if (auto* group = node.object->GetComponent<FocusGroup>(); group && group->IsActiveAndEnabled()) top = group;
  }
  return top;
}

// Collects the widgets that can be walked to: those on the group's object or below it, in layout
// order. Without a group the list is just emptied.
void UiSystem::FocusWidgets(const std::vector<Node>& nodes, const FocusGroup* group,
                            std::vector<UiNavigator::Widget>& widgets) const {
  widgets.clear();
  if (!group) return;
  const Transform& root = group->GetTransform();
  for (const Node& node : nodes) {
    const Transform* up = &node.object->GetTransform();
    while (up && up != &root) up = up->Parent();
    if (!up) continue;
    for (const auto& component : node.object->Components()) {
      auto* selectable = dynamic_cast<Selectable*>(component.get());
      // Disabled and zero-sized widgets are passed over, so the focus cannot land on something
      // that cannot be used or seen. An object adds at most one widget.
      if (selectable && selectable->IsInteractable() && node.rect.width > 0.f && node.rect.height > 0.f) {
        widgets.push_back({selectable, node.rect});
        break;
      }
    }
  }
}

// While a text field is being edited its keys are its own.
void UiSystem::Navigate() {
  InputSystem& input = world_.System<InputSystem>();
  if (Focused()) return;
  const LaidOut layout(*this);
  FocusGroup* group = TopFocusGroup(layout.Nodes());
  FocusWidgets(layout.Nodes(), group, focusWidgets_);
  Selectable* pressed = navigator_.Update(group, focusWidgets_, input);
  // Storing an empty choice for this frame makes ShortcutTarget answer null for both keys without
  // searching.
  if (!pressed) return;
  // The press is the focused widget's: no shortcut button takes this Return.
  for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter}) shortcutChoices_[key] = {world_.time.frameCount, {}};
  for (const UiNavigator::Widget& widget : focusWidgets_) {
    if (widget.selectable == pressed) Press(*pressed, widget.rect);
  }
}

// Plays a whole press at the widget's centre. It goes straight to Deliver, so the handler reacts
// at once, no hover changes and the real mouse's state is untouched.
void UiSystem::Press(Selectable& widget, const Rect& rect) {
  const UiPointer pointer{PointerEvent::kMouse, 0, rect.Center(), rect.Center(), rect};
  for (Delivery::Kind kind : {Delivery::Kind::Down, Delivery::Kind::Up, Delivery::Kind::Click}) {
    Deliver({kind, Ref<Component>(&widget), pointer});
  }
}

// Clicks without a hit test, so a covered widget can be clicked too. Only handlers on the named
// object itself count, not those on its ancestors. The reason is written only on failure.
bool UiSystem::ClickByPath(const std::string& path, std::string& reason) {
  SceneObject* object = world_.Find(path);
  Component* handler = nullptr;
  if (object) {
    for (const auto& component : object->Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<UiPointerHandler*>(component.get())) {
        handler = component.get();
        break;
      }
    }
  }
  if (!handler) {
    reason = object ? "nothing there takes clicks" : "no active object there";
    return false;
  }
  // An object that is not laid out is still clicked, with an empty rect.
  const Rect rect = RectOf(*object).value_or(Rect{});
  const UiPointer pointer{PointerEvent::kMouse, 0, rect.Center(), rect.Center(), rect};
  for (Delivery::Kind kind : {Delivery::Kind::Down, Delivery::Kind::Up, Delivery::Kind::Click}) {
    Deliver({kind, Ref<Component>(handler), pointer});
  }
  return true;
}

// ---- keyboard focus ----------------------------------------------------------------

InputField* UiSystem::Focused() const { return dynamic_cast<InputField*>(focused_.Get()); }

void UiSystem::Focus(InputField* field) {
  InputField* current = Focused();
  // The old edit ends while its field still has the focus, and the new field takes over after
  // that. Passing null just drops the focus.
  if (current && current != field) current->EndEdit();
  focused_ = Ref<Component>(field);
  UpdateKeyboardCapture();
}

// The keyboard stays captured to the end of the frame (GuiEnd), so the Return
// or Escape that ended an edit does not reach the game as well.
void UiSystem::Unfocus(InputField* field) {
  // A field that has already lost the focus cannot take it away from the one that has it now.
  if (Focused() != field) return;
  focused_ = nullptr;
}

void UiSystem::UpdateKeyboardCapture() {
  world_.System<InputSystem>().SetKeyboardCaptured(Focused() != nullptr || gui_->HasKeyboardFocus());
}

void UiSystem::EditFocused() {
  InputField* field = Focused();
  InputSystem& input = world_.System<InputSystem>();
  // Covers both no focus and a field that was destroyed or disabled in mid-edit; either way the
  // capture is worked out again.
  if (!field || !field->IsActiveAndEnabled()) {
    focused_ = nullptr;
    UpdateKeyboardCapture();
    return;
  }
  // Text goes in before the keys are looked at, so characters typed in the same frame as Return
  // are part of what is submitted. Return wins over Escape when both go down together.
  field->Type(input.TypedText());
  if (input.RawKey(KeyCode::Backspace).down) field->Backspace();
  if (input.RawKey(KeyCode::Return).down || input.RawKey(KeyCode::KeypadEnter).down) field->Submit();
  else if (input.RawKey(KeyCode::Escape).down) field->Cancel();
}

// ---- the frame -------------------------------------------------------------------

void UiSystem::OnPhase(FramePhase phase, World&) {
  switch (phase) {
    case FramePhase::PointerEvents:
      // Pointer deliveries and path clicks come before EditFocused: if one of them moves the
      // focus, this frame's typed text goes to the newly focused field.
      DeliverQueued();
      for (const std::string& path : world_.System<InputSystem>().TakeWidgetClicks()) {
        std::string reason;
        if (!ClickByPath(path, reason)) Log("Widget click ", path, ": ", reason);
      }
      EditFocused();
      Navigate();
      break;
    case FramePhase::GuiBegin: gui_->BeginPass(world_.System<InputSystem>()); break;
    case FramePhase::GuiEnd:
      // The widgets fill the list before EndPass receives it. The keyboard capture is updated
      // last, once this frame's edits and windows are done.
      BuildDrawList();
      gui_->EndPass(drawList_);
      UpdateKeyboardCapture();
      break;
    default: break;
  }
}

void UiSystem::BuildDrawList() {
  drawList_.Clear();
  const LaidOut layout(*this);
  const std::vector<Node>& nodes = layout.Nodes();
  // The tint each selectable gives its target graphic (the last one wins);
  // a screen has a few selectables, so a list searched in place will do.
  std::vector<std::pair<const Graphic*, Color>>& tints = tints_;
  tints.clear();
  auto tintOf = [&tints](const Graphic* graphic) {
    // The pointer returned leads into tints and is good only until the next entry is added, so
    // callers use it at once.
    auto it = std::find_if(tints.begin(), tints.end(), [graphic](const auto& entry) { return entry.first == graphic; });
    return it == tints.end() ? nullptr : &it->second;
  };
  // Tints are gathered in a pass of their own because a selectable may come later in the list than
  // the graphic it tints.
  for (const Node& node : nodes) {
    for (const auto& component : node.object->Components()) {
      const auto* selectable = dynamic_cast<const Selectable*>(component.get());
      if (!selectable || !selectable->IsActiveAndEnabled()) continue;
      const Graphic* target = selectable->TargetGraphic();
      if (!target) continue;
      if (Color* tint = tintOf(target)) {
        *tint = selectable->CurrentTint();
      } else {
        tints.emplace_back(target, selectable->CurrentTint());
      }
    }
  }
  for (const Node& node : nodes) {
    for (const auto& component : node.object->Components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (!graphic || !graphic->IsActiveAndEnabled()) continue;
      // A graphic that no selectable targets is drawn with the default colour.
      const Color* tint = tints.empty() ? nullptr : tintOf(graphic);
      graphic->Draw(drawList_, node.rect, tint ? *tint : Color(), UiDrawCommand{}.clip);
    }
  }
  // Collected again from this layout, since widgets may have moved or gone since Navigate ran.
  // Drawn last, the navigator's marks lie over the graphics.
  FocusWidgets(nodes, TopFocusGroup(nodes), focusWidgets_);
  navigator_.Draw(drawList_, focusWidgets_);
}

}  // namespace prowl
