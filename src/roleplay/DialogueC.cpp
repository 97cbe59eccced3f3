#include "roleplay/DialogueC.h"

#include <glm/gtc/quaternion.hpp>

#include "game/SharedWorldValues.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Utf8.h"
#include "roleplay/WindowPause.h"

namespace prowl {

namespace {

// The rotation that turns `from` about the vertical axis to face `target`;
// false when the target is straight above or below (the facing stays).
bool FacingToward(const Transform& from, const Vec3& target, Quat& facing) {
  Vec3 toward = target - from.Position();
  toward.y = 0.f;
  return LookRotation(toward, axis::kUp, facing);
}

// Moves `mover` the `fraction` (0..1) of the way toward facing `target`.
void TurnToward(Transform& mover, const Vec3& target, float fraction) {
  Quat facing;
  if (!FacingToward(mover, target, facing)) return;
  mover.SetRotation(fraction >= 1.f ? facing : glm::slerp(mover.Rotation(), facing, fraction));
}

}  // namespace

void DialogueC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  SceneObject* entered = inside_.Enter(other);
  if (!entered) return;
  s = 0;
  talkFinish = false;
  player = Ref<SceneObject>(*entered);
  enter = true;
}

// Leaving ends a talk under way; with none open there is nothing to give back
// (a window's pause, a freed pointer stay as they are).
void DialogueC::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player") || !inside_.Exit(other)) return;
  if (TalkOpen()) CloseTalk();
  s = 0;
  enter = false;
}

void DialogueC::Update() {
  if (enter && activateSelf && Input::GetKeyDown(KeyCode::E)) {
    if (s == 0 && SharedWorldValues::Of(GetWorld()).interacting) return;
    NextPage();
  }
  if (begin) TypeTick();
  if (rot) Turn(kTurnRate * static_cast<float>(Time().unscaledDeltaTime));
}

void DialogueC::NextPage() {
  if (!enter) return;
  World& world = GetWorld();
  // A talk does not start under a window that paused the game.
  if (s == 0 && window_pause::GamePaused(world)) return;
  if (s == 0 && player) StartRoutine(TurningPhase());
  if (begin) {
    str = wordComplete;
    begin = false;
    return;
  }
  ++s;
  if (s <= static_cast<int>(message.size())) {
    if (freezeTime) {
      world.time.timeScale = 0.0;
      stoppedTime_ = true;
    } else {
      SharedWorldValues::Of(world).freezeAll = true;
      raisedFreeze_ = true;
    }
    talkFinish = false;
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    showGui = true;
    const TextDialogue& page = message[static_cast<size_t>(s - 1)];
    AnimateText(page.textLine1, page.textLine2, page.textLine3, page.textLine4);
    return;
  }
  showGui = false;
  talkFinish = true;
  CloseTalk();
  if (!sendMessageWhenDone.empty()) SendMessage(sendMessageWhenDone);
}

void DialogueC::AnimateText(const std::string& l1, const std::string& l2, const std::string& l3,
                            const std::string& l4) {
  str = {};
  i = 0;
  wordComplete = {l1, l2, l3, l4};
  line = 0;
  begin = true;
}

// A frame either types one character (and the wait starts over) or adds its
// real time to the wait. An empty line takes one tick.
void DialogueC::TypeTick() {
  constexpr float kTolerance = 1e-6f;
  if (wait + kTolerance < delay) {
    wait += static_cast<float>(Time().unscaledDeltaTime);
    return;
  }
  const std::string& full = wordComplete[static_cast<size_t>(line)];
  const int length = static_cast<int>(CodePointCount(full));
  if (!full.empty()) {
    const size_t from = FirstCodePoints(full, static_cast<size_t>(i)).size();
    const size_t to = FirstCodePoints(full, static_cast<size_t>(i) + 1).size();
    str[static_cast<size_t>(line)] += full.substr(from, to - from);
    ++i;
  }
  wait = 0.f;
  if (i < length || line < kLines - 1) {
    if (i >= length) {
      i = 0;
      ++line;
    }
  } else {
    begin = false;
  }
}

// Only what this talk did is undone: game time comes back after a talk that
// stopped it, freezeAll drops after one that raised it, and the pointer is
// locked again only when no other window still holds the game.
void DialogueC::CloseTalk() {
  World& world = GetWorld();
  showGui = false;
  if (stoppedTime_) world.time.timeScale = 1.0;
  if (raisedFreeze_) SharedWorldValues::Of(world).freezeAll = false;
  stoppedTime_ = raisedFreeze_ = false;
  window_pause::ReturnPointer(world);
  s = 0;
}

// With a stopped game time the wait ends only after the talk.
Routine DialogueC::TurningPhase() {
  rot = true;
  co_await Wait(freezeTime ? 0.1 : 1.0);
  Turn(1.f);
  rot = false;
}

void DialogueC::Turn(float fraction) {
  if (!player || !mainModel) return;
  if (lookAtNpc) TurnToward(player->GetTransform().Root(), mainModel->Position(), fraction);
  if (npcLookPlayer) TurnToward(*mainModel, player->GetTransform().Position(), fraction);
}

void DialogueC::LookAtMe() {
  if (player && mainModel) TurnToward(player->GetTransform().Root(), mainModel->Position(), 1.f);
}

void DialogueC::LookPlayer() {
  if (player && mainModel) TurnToward(*mainModel, player->GetTransform().Position(), 1.f);
}

void DialogueC::OnGUI() {
  if (!player) return;
  const float half = static_cast<float>(Screen::Width() / 2);
  const float height = static_cast<float>(Screen::Height());
  GUI::skin = &skin;
  if (enter && !showGui && activateSelf && !SharedWorldValues::Of(GetWorld()).interacting) {
    if (GUI::Button({half - 130.f, height - 180.f, 260.f, 80.f}, GUIContent(hint, button.Get()))) NextPage();
  }
  if (!showGui || s > static_cast<int>(message.size())) return;
  const Rect box{half - 308.f, height - 255.f, 615.f, 220.f};
  if (textWindow) {
    GUI::DrawTexture(box, textWindow.Get());
  } else {
    GUI::Box(box, GUIContent());
  }
  for (int k = 0; k < kLines; ++k) {
    GUI::Label({half - 263.f, height - 220.f + 30.f * static_cast<float>(k), 500.f, 200.f}, str[static_cast<size_t>(k)],
               textStyle);
  }
  if (GUI::Button({half + 160.f, height - 100.f, 100.f, 30.f}, "Next")) NextPage();
}

void DialogueC::Register(TypeBuilder<DialogueC>& t) {
  using D = DialogueC;
  t.Field("message", &D::message)
      .Field("mainModel", &D::mainModel)
      .Field("button", &D::button)
      .Field("hint", &D::hint)
      .Field("textWindow", &D::textWindow)
      .Field("enter", &D::enter)
      .Field("showGui", &D::showGui)
      .Field("s", &D::s)
      .Field("player", &D::player)
      .Field("talkFinish", &D::talkFinish)
      .Field("sendMessageWhenDone", &D::sendMessageWhenDone)
      .Field("textStyle", &D::textStyle)
      .Field("skin", &D::skin)
      .Field("str", &D::str)
      .Field("line", &D::line)
      .Field("wait", &D::wait)
      .Field("delay", &D::delay)
      .Field("begin", &D::begin)
      .Field("i", &D::i)
      .Field("wordComplete", &D::wordComplete)
      .Field("freezeTime", &D::freezeTime)
      .Field("lookAtNpc", &D::lookAtNpc)
      .Field("npcLookPlayer", &D::npcLookPlayer)
      .Field("rot", &D::rot)
      .Field("activateSelf", &D::activateSelf);
  t.Method("NextPage", &D::NextPage).Method("CloseTalk", &D::CloseTalk);
  t.Method("LookAtMe", &D::LookAtMe).Method("LookPlayer", &D::LookPlayer);
}

PROWL_REGISTER_COMPONENT(DialogueC);

}  // namespace prowl
