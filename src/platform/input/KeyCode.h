#pragma once
// Key codes the game reads (Input::GetKey and friends). The values are the
// classic ones game content is written against: letters are their lower-case
// character codes (E = 101, P = 112), Escape is 27, mouse buttons follow the
// keyboard at 323.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace prowl {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Semicolon = 59,
  Equals = 61,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  BackQuote = 96,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  Keypad0 = 256,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod = 266,
  KeypadDivide = 267,
  KeypadMultiply = 268,
  KeypadMinus = 269,
  KeypadPlus = 270,
  KeypadEnter = 271,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  CapsLock = 301,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  Mouse0 = 323,  // left
  Mouse1 = 324,  // right
  Mouse2 = 325,  // middle
};

// One past the largest code; tables indexed by code have this many entries.
inline constexpr int kKeyCodeCount = 326;

// "E", "Escape", "LeftShift", "Alpha1" (also "1"), "Mouse0"; nullopt when unknown.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
std::string KeyCodeName(KeyCode key);
bool IsMouseKey(KeyCode key);

// Content names keys as ParseKeyCode does ("E", "Escape"); "None" for no key.
template <>
struct ValueCodec<KeyCode> {
  static std::string Name() { return "key"; }
  static bool Read(KeyCode& value, const Json& json, ReadContext& context);
  static Json Write(const KeyCode& value);
  static bool HasRefs() { return false; }
  static void VisitRefs(KeyCode&, const RefVisitor&) {}
};

}  // namespace prowl
