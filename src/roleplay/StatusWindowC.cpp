/*
 * Runs the status window as a toggle plus a per-frame redraw. Key C and the "X" button both go
 * through OnOffMenu, which pairs each opening with a Hold and each closing with a Release of the
 * game. While shown, OnGUI reads the StatusC on the same object and redraws its values, so a spent
 * point needs no separate refresh.
 */
#include "roleplay/StatusWindowC.h"

#include <string>

#include "combat/StatusC.h"
#include "platform/input/Input.h"
#include "platform/ui/Gui.h"
#include "roleplay/StatusPoints.h"
#include "roleplay/WindowPause.h"

namespace prowl {

namespace {

// Window-relative rows: a label, its value and, for the four statistics, a
// 25 px "+" at the row's end.
constexpr Rect kClose{200.f, 5.f, 30.f, 30.f};
constexpr float kFirstRow = 40.f, kRowPitch = 32.f;
// Row 0 starts at y = 40 and row 2 at 40 + 2 * 32 = 104; the three helpers share this formula so a
// row's parts line up.
Rect LabelAt(int row) { return {15.f, kFirstRow + kRowPitch * static_cast<float>(row), 100.f, 25.f}; }
Rect ValueAt(int row) { return {120.f, kFirstRow + kRowPitch * static_cast<float>(row), 70.f, 25.f}; }
Rect PlusAt(int row) { return {200.f, kFirstRow + kRowPitch * static_cast<float>(row), 25.f, 25.f}; }

}  // namespace

// Overwrites any configured originalRect: the place to return to is where the window stands at
// start.
void StatusWindowC::Start() { originalRect = windowRect; }

void StatusWindowC::Update() {
  if (Input::GetKeyDown(KeyCode::C)) OnOffMenu();
}

void StatusWindowC::OnOffMenu() {
  if (show) {
    show = false;
    window_pause::Release(GetWorld());
    return;
  }
  // Has to come before Hold, which itself makes GamePaused true. The closing branch above skips
  // this test, because this window's own pause would otherwise keep it open.
  if (window_pause::GamePaused(GetWorld())) return;
  show = true;
  window_pause::Hold(GetWorld());
  ResetPosition();
}

void StatusWindowC::ResetPosition() {
  if (window_pause::DraggedOffScreen(windowRect)) windowRect = originalRect;
}

void StatusWindowC::OnGUI() {
  if (!show) return;
  StatusC* status = GetComponent<StatusC>();
  if (!status) return;
  GUI::skin = &skin;
  // The returned rectangle is stored, so a drag made by DrawWindow carries over to the next frame.
  windowRect = GUI::Window(
      0, windowRect, [this, status](int) { DrawWindow(*status); }, "Status");
}

void StatusWindowC::DrawWindow(StatusC& status) {
  const struct {
    const char* label;
    int value;
  } rows[] = {{"Level", status.level},
              {"STR", status.atk},
              {"DEF", status.def},
              {"MATK", status.matk},
              {"MDEF", status.mdef},
              {"EXP", status.exp},
              {"Next LV", status.maxExp - status.exp},
              {"Status Point", status.statusPoint}};
  // "Next LV" is the remainder: maxExp 100 with exp 30 shows 70.
  for (int row = 0; row < static_cast<int>(std::size(rows)); ++row) {
    GUI::Label(LabelAt(row), rows[row].label, textStyle);
    GUI::Label(ValueAt(row), std::to_string(rows[row].value), textStyle2);
  }
  if (status.statusPoint > 0) {
    // The statistics' rows follow "Level": STR is row 1.
    for (int id = 0; id < status_points::kStatistics; ++id) {
      // The button index is the statusId that Raise expects, so the order of the rows above must
      // stay STR, DEF, MATK, MDEF. Raise checks the points again itself.
      if (GUI::Button(PlusAt(id + 1), "+")) status_points::Raise(status, id);
    }
  }
  if (GUI::Button(kClose, "X")) OnOffMenu();
  GUI::DragWindow();
}

void StatusWindowC::Register(TypeBuilder<StatusWindowC>& t) {
  t.Field("show", &StatusWindowC::show)
      .Field("textStyle", &StatusWindowC::textStyle)
      .Field("textStyle2", &StatusWindowC::textStyle2)
      .Field("skin", &StatusWindowC::skin)
      .Field("windowRect", &StatusWindowC::windowRect)
      .Field("originalRect", &StatusWindowC::originalRect);
  t.Method("OnOffMenu", &StatusWindowC::OnOffMenu).Method("ResetPosition", &StatusWindowC::ResetPosition);
}

PROWL_REGISTER_COMPONENT(StatusWindowC);

}  // namespace prowl
