/*
 * Runs one interface pass per frame: BeginPass reads the pointer events and settles which window
 * they concern, the controls test themselves against that state while adding their drawing, and
 * EndPass stacks the layers and drops what was not drawn. The static GUI functions at the end find
 * the running pass through one shared pointer and forward to it. A stack of scopes gives each
 * control its layer, origin and clip. State kept between passes (window rectangles and order, the
 * active control, focus, drag) links a press in one frame to its effect in later ones.
 */
#include "platform/ui/ImmediateGui.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Utf8.h"

namespace prowl {

namespace {
// One pointer for the whole process, whatever the number of worlds, so passes must not overlap.
ImmediateGui*& CurrentPass() {
  static ImmediateGui* current = nullptr;
  return current;
}

constexpr float kDefaultFontSize = 14.f;
constexpr float kTitleHeight = 20.f;  // (reference px) a window's title band

// Padding is left, top, right, bottom. A size never goes below 0: with 4 on each side, a width of
// 30 becomes 22 and a width of 6 becomes 0.
Rect Inset(const Rect& rect, const Vec4& padding) {
  return {rect.x + padding.x, rect.y + padding.y, std::max(0.f, rect.width - padding.x - padding.z),
          std::max(0.f, rect.height - padding.y - padding.w)};
}

// Rectangles that do not meet give size 0: spans 0..10 and 20..30 make x0 = 20 and x1 = 10, so the
// width is clamped from -10 to 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

ImmediateGui* ImmediateGui::Current() { return CurrentPass(); }

// ---- the pass ----------------------------------------------------------------------

void ImmediateGui::BeginPass(InputSystem& input) {
  CurrentPass() = this;
  input_ = &input;
  GUI::skin = nullptr;
  GUI::tooltip.clear();
  base_.Clear();
  windowLists_.clear();
  controlCounts_.clear();
  // Only the mark is cleared. The rectangles stay, because WindowAt needs last pass's windows
  // before this pass has declared its own.
  for (auto& [id, window] : windows_) window.declared = false;
  // The bottom scope is the whole canvas outside any window; it stays on the stack for the whole
  // pass.
  scopes_.assign(1, Scope{kNoWindow, Vec2(0.f), Rect(0.f, 0.f, Screen::LogicalWidth(), Screen::LogicalHeight())});
  focusSeen_ = false;
  pressTaken_ = false;

  // held_ is left alone, since a press may last many frames.
  pressed_ = released_ = false;
  pointer_ = input.PointerPosition();
  // Events are read in order, so a quick tap whose Down and Up arrive in one frame sets both
  // pressed_ and released_ and still clicks. An Up counts only after a Down seen here.
  for (const PointerEvent& event : input.PointerEvents()) {
    pointer_ = event.position;
    if (event.button != 0) continue;
    if (event.kind == PointerEvent::Kind::Down && !pressed_) {
      pressed_ = true;
      pressPosition_ = event.position;
      held_ = true;
    } else if (event.kind == PointerEvent::Kind::Up && held_) {
      released_ = true;
      releasePosition_ = event.position;
      held_ = false;
    }
  }
  hoverLayer_ = WindowAt(pointer_);
  pressLayer_ = kNoWindow;
  if (pressed_) {
    pressLayer_ = WindowAt(pressPosition_);
    // A new press forgets the control that took an earlier one, so a release can only fire what
    // this press lands on.
    active_ = {};
    if (pressLayer_ != kNoWindow) {
      // The back of order_ is the front-most window: with {1, 2, 3}, a press in 1 gives {2, 3, 1}.
      std::erase(order_, pressLayer_);
      order_.push_back(pressLayer_);
    }
  }
}

void ImmediateGui::EndPass(UiDrawList& out) {
  for (const UiDrawCommand& command : base_.Commands()) out.Add(command);
  // order_ is pruned first: its test uses windows_[id], which would put back empty entries for
  // windows already erased.
  std::erase_if(order_, [this](int id) { return !windows_[id].declared; });
  std::erase_if(windows_, [](const auto& entry) { return !entry.second.declared; });
  for (int id : order_) {
    for (const UiDrawCommand& command : windowLists_[id].Commands()) out.Add(command);
  }
  // The focused text field was not drawn this pass, so it gives up the keyboard.
  if (!focusSeen_) focus_ = {};
  // Cleared even if the pressed control was not drawn in the frame of the release.
  if (released_) active_ = {};
  // A drag ends with the button up or with its window gone, which is known only after the pruning
  // above.
  if (!held_ || !windows_.count(dragging_)) dragging_ = kNoWindow;
  CurrentPass() = nullptr;
}

int ImmediateGui::WindowAt(Vec2 point) const {
  // Walks from the front-most window back, so the first hit is the one the player sees on top.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    const auto window = windows_.find(*it);
    if (window != windows_.end() && window->second.rect.Contains(point)) return *it;
  }
  return kNoWindow;
}

bool ImmediateGui::CoversPoint(Vec2 point) const { return WindowAt(point) != kNoWindow; }

const Rect* ImmediateGui::WindowRect(int id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second.rect;
}

UiDrawList& ImmediateGui::Layer() { return Top().layer == kNoWindow ? base_ : windowLists_[Top().layer]; }

// Numbers start at 0 in each layer, so the third control of window 3 is {3, 2}. Only buttons and
// text fields take one; drawing one of these conditionally shifts the ids after it, and focus or a
// held press can move to another control.
ImmediateGui::ControlId ImmediateGui::NextControl() { return {Top().layer, controlCounts_[Top().layer]++}; }

// The clip counts too: the part of a control cut off by its group or window cannot be pressed or
// hovered.
bool ImmediateGui::Reachable(const Rect& screen, Vec2 point) const {
  return screen.Contains(point) && Top().clip.Contains(point);
}

bool ImmediateGui::Hovered(const Rect& screen) const {
  return hoverLayer_ == Top().layer && Reachable(screen, pointer_);
}

void ImmediateGui::Hover(const Rect& screen, const GUIContent& content) {
  // A later control under the pointer replaces the text; one without a tooltip leaves it as it is.
  if (!content.tooltip.empty() && Hovered(screen)) GUI::tooltip = content.tooltip;
}

// ---- drawing -----------------------------------------------------------------------

void ImmediateGui::DrawStyled(const Rect& screen, const GUIStyle& style, const GUIContent& content, const Color& tint) {
  // Background, picture, border and content are added in that order, each over the one before. The
  // tint reaches only the background colour and picture, so a held button darkens while its border
  // and text keep their colours.
  UiDrawList& list = Layer();
  const Rect& clip = Top().clip;
  if (style.backgroundColor.a > 0.f) list.AddQuad(screen, Multiply(style.backgroundColor, tint), clip);
  if (style.background && style.background->texture) {
    UiDrawCommand picture;
    picture.rect = screen;
    picture.color = tint;
    picture.texture = style.background->texture;
    picture.uv = style.background->uv;
    picture.clip = clip;
    list.Add(std::move(picture));
  }
  if (style.borderColor.a > 0.f) {
    UiDrawCommand frame;
    frame.kind = UiDrawCommand::Kind::Frame;
    frame.rect = screen;
    frame.color = style.borderColor;
    frame.clip = clip;
    list.Add(std::move(frame));
  }
  const Rect inner = Inset(screen, style.padding);
  if (content.image) {
    UiDrawCommand picture;
    picture.rect = inner;
    // A shared_ptr with no owner: it does not keep the texture alive, so the caller's asset must
    // outlast the drawing of this list.
    picture.texture = std::shared_ptr<Asset>(std::shared_ptr<Asset>(), const_cast<Asset*>(content.image));
    picture.clip = clip;
    list.Add(std::move(picture));
  }
  if (!content.text.empty()) {
    const float size = style.fontSize > 0.f ? style.fontSize : kDefaultFontSize;
    list.AddText(inner, content.text, size, style.textColor, style.alignment, style.wordWrap, clip);
  }
}

// ---- controls ----------------------------------------------------------------------

Rect ImmediateGui::Window(int id, const Rect& rect, const GUI::WindowFunction& function, const std::string& title,
                          const GUIStyle& style) {
  // This value marks the layer outside windows, so a window using it would mix with the base
  // drawing.
  if (id == kNoWindow) {
    Log("GUI::Window: id ", id, " is reserved");
    return rect;
  }
  Rect placed = rect;
  // Measured from where the drag began, not added up per frame: a window at x 100 pressed at 150
  // sits at 120 once the pointer is at 170, whatever rectangle the caller passes.
  if (dragging_ == id) placed = dragRect_.Offset(pointer_ - dragFrom_);
  WindowState& state = windows_[id];
  if (state.declared) Log("GUI::Window: window ", id, " drawn twice in one pass; the second replaces the first");
  // A window not seen in the last pass opens in front of the others.
  if (std::find(order_.begin(), order_.end(), id) == order_.end()) order_.push_back(id);
  state.rect = placed;
  state.declared = true;
  // Starting afresh lets a second declaration of the same id replace the drawing of the first.
  windowLists_[id].Clear();
  controlCounts_[id] = 0;

  // Clipped to the canvas, not to the scope around the call, so a window declared inside a group
  // is not cut by it.
  scopes_.push_back({id, placed.Min(), Intersect(placed, scopes_.front().clip)});
  DrawStyled(placed, style, GUIContent(), Color());
  // The title is drawn as text alone in the top band, since the frame above already covers the
  // whole window.
  GUIStyle titleStyle = style;
  titleStyle.backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
  titleStyle.borderColor = Color(0.f, 0.f, 0.f, 0.f);
  titleStyle.background = {};
  DrawStyled({placed.x, placed.y, placed.width, kTitleHeight}, titleStyle, GUIContent(title), Color());
  // Emptied so the window function reads only hover text set by its own controls.
  GUI::tooltip.clear();
  if (function) function(id);
  scopes_.pop_back();
  return placed;
}

void ImmediateGui::DragWindow(const Rect* area) {
  const int id = Top().layer;
  if (id == kNoWindow) {
    Log("GUI::DragWindow is only for window functions");
    return;
  }
  const Rect& window = windows_[id].rect;
  const Rect screen = area ? ToScreen(*area) : window;
  // Controls called earlier have had their chance at the press, so a window function should call
  // this last; called first, it would take presses meant for buttons. The window moves from the
  // next pass on, as its rectangle is already placed.
  if (pressed_ && !pressTaken_ && pressLayer_ == id && Reachable(screen, pressPosition_)) {
    dragging_ = id;
    dragFrom_ = pressPosition_;
    dragRect_ = window;
    pressTaken_ = true;
  }
}

void ImmediateGui::Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  const Rect screen = ToScreen(rect);
  Hover(screen, content);
  DrawStyled(screen, style, content, Color());
}

bool ImmediateGui::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  const ControlId id = NextControl();
  const Rect screen = ToScreen(rect);
  // The first control in call order that contains the press takes it, so where two overlap the
  // earlier call wins.
  if (pressed_ && !pressTaken_ && pressLayer_ == Top().layer && Reachable(screen, pressPosition_)) {
    active_ = id;
    pressTaken_ = true;
  }
  bool clicked = false;
  // Tested after the press, so a tap within one frame clicks at once. A release elsewhere ends the
  // press without a click.
  if (released_ && active_ == id) {
    clicked = Reachable(screen, releasePosition_);
    active_ = {};
  }
  Hover(screen, content);
  // Stays darkened while the button is held, even when the pointer has slid off it.
  const bool down = held_ && active_ == id;
  DrawStyled(screen, style, content, down ? Color(0.78f, 0.78f, 0.78f, 1.f) : Color());
  return clicked;
}

void ImmediateGui::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  const Rect screen = ToScreen(rect);
  Hover(screen, content);
  DrawStyled(screen, style, content, Color());
}

std::string ImmediateGui::TextField(const Rect& rect, const std::string& text, int maxLength, const GUIStyle& style) {
  const ControlId id = NextControl();
  const Rect screen = ToScreen(rect);
  const size_t limit = maxLength > 0 ? static_cast<size_t>(maxLength) : 0;
  // Text over the limit is cut in every pass, focused or not, so the caller gets the shortened
  // text back.
  std::string edited(limit > 0 ? FirstCodePoints(text, limit) : std::string_view(text));
  // A press that this field does not take removes its focus, whether it landed on another control
  // or on nothing.
  if (pressed_) {
    const bool onMe = !pressTaken_ && pressLayer_ == Top().layer && Reachable(screen, pressPosition_);
    if (onMe) {
      focus_ = id;
      pressTaken_ = true;
    } else if (focus_ == id) {
      focus_ = {};
    }
  }
  if (focus_ == id) {
    focusSeen_ = true;
    AppendTyped(edited, input_->TypedText(), limit);
    if (input_->RawKey(KeyCode::Backspace).down) PopCodePoint(edited);
    // Handled after the typing, so characters entered in the same frame as Return are kept in the
    // result.
    if (input_->RawKey(KeyCode::Return).down || input_->RawKey(KeyCode::KeypadEnter).down ||
        input_->RawKey(KeyCode::Escape).down) {
      focus_ = {};
    }
  }
  const bool focused = focus_ == id;
  // The caret is only drawn; the returned text does not contain it.
  DrawStyled(screen, style, GUIContent(focused ? edited + "|" : edited), Color());
  return edited;
}

void ImmediateGui::DrawTexture(const Rect& rect, const Asset* texture) {
  if (!texture) return;
  UiDrawCommand picture;
  picture.rect = ToScreen(rect);
  picture.texture = std::shared_ptr<Asset>(std::shared_ptr<Asset>(), const_cast<Asset*>(texture));
  picture.clip = Top().clip;
  Layer().Add(std::move(picture));
}

void ImmediateGui::BeginGroup(const Rect& rect) {
  const Rect screen = ToScreen(rect);
  // Clips only shrink as groups nest: a group 0..100 wide holding one at 80..150 leaves 80..100
  // visible.
  scopes_.push_back({Top().layer, screen.Min(), Intersect(screen, Top().clip)});
}

void ImmediateGui::EndGroup() {
  // Refuses to pop the canvas scope or a window's own scope, which shows by a layer unlike the one
  // beneath. With layers {none, 3} the call is logged; with {none, 3, 3} the group is popped.
  if (scopes_.size() <= 1 || (scopes_.size() >= 2 && scopes_.back().layer != scopes_[scopes_.size() - 2].layer)) {
    Log("GUI::EndGroup without BeginGroup");
    return;
  }
  scopes_.pop_back();
}

// ---- the static front --------------------------------------------------------------

const GUISkin* GUI::skin = nullptr;
std::string GUI::tooltip;

namespace {
// Looked up at each call, so a skin set in mid-pass applies from the next control on.
const GUISkin& Skin() { return GUI::skin ? *GUI::skin : GUISkin::Default(); }

ImmediateGui* Pass(const char* call) {
  ImmediateGui* pass = ImmediateGui::Current();
  if (!pass) {
    // One flag serves all the functions, so only the first misplaced call is logged.
    static bool warned = false;
    if (!warned) Log("GUI::", call, " called outside an interface pass (OnGUI); ignored");
    warned = true;
  }
  return pass;
}
}  // namespace

Rect GUI::Window(int id, const Rect& rect, const WindowFunction& function, const std::string& title) {
  return Window(id, rect, function, title, Skin().window);
}
Rect GUI::Window(int id, const Rect& rect, const WindowFunction& function, const std::string& title,
                 const GUIStyle& style) {
  ImmediateGui* pass = Pass("Window");
  // Outside a pass the window function does not run and the rectangle comes back unchanged.
  return pass ? pass->Window(id, rect, function, title, style) : rect;
}
void GUI::DragWindow() {
  if (ImmediateGui* pass = Pass("DragWindow")) pass->DragWindow(nullptr);
}
void GUI::DragWindow(const Rect& area) {
  if (ImmediateGui* pass = Pass("DragWindow")) pass->DragWindow(&area);
}
void GUI::Box(const Rect& rect, const GUIContent& content) { Box(rect, content, Skin().box); }
void GUI::Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  if (ImmediateGui* pass = Pass("Box")) pass->Box(rect, content, style);
}
bool GUI::Button(const Rect& rect, const GUIContent& content) { return Button(rect, content, Skin().button); }
bool GUI::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  ImmediateGui* pass = Pass("Button");
  return pass && pass->Button(rect, content, style);
}
void GUI::Label(const Rect& rect, const GUIContent& content) { Label(rect, content, Skin().label); }
void GUI::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  if (ImmediateGui* pass = Pass("Label")) pass->Label(rect, content, style);
}
std::string GUI::TextField(const Rect& rect, const std::string& text, int maxLength) {
  return TextField(rect, text, maxLength, Skin().textField);
}
std::string GUI::TextField(const Rect& rect, const std::string& text, int maxLength, const GUIStyle& style) {
  ImmediateGui* pass = Pass("TextField");
  // Outside a pass the text comes back as given, not cut to maxLength.
  return pass ? pass->TextField(rect, text, maxLength, style) : text;
}
void GUI::DrawTexture(const Rect& rect, const Asset* texture) {
  if (ImmediateGui* pass = Pass("DrawTexture")) pass->DrawTexture(rect, texture);
}
void GUI::BeginGroup(const Rect& rect) {
  if (ImmediateGui* pass = Pass("BeginGroup")) pass->BeginGroup(rect);
}
void GUI::EndGroup() {
  if (ImmediateGui* pass = Pass("EndGroup")) pass->EndGroup();
}

}  // namespace prowl
