/*
 * Reads input bindings from JSON and refuses a document at its first mistake, with a message that
 * gives the place as a JSON pointer. Load reads the file and hands it to Parse, which lets a
 * Reader check and copy one section after another into a local InputBindings. CheckClashes then
 * goes over the complete result for keys and pad buttons claimed twice. The caller's object is
 * replaced only after that, so a refused document leaves the earlier bindings as they were.
 */
#include "platform/input/InputBindings.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/input/Gamepad.h"
#include "platform/scene/JsonFile.h"

namespace prowl {

namespace {

// JSON Pointer escapes, so that a name with a slash stays one segment: "a/b~c" gives "a~1b~0c".
// Going character by character keeps the "~" of a new escape from being escaped again.
std::string EscapePointer(std::string_view segment) {
  std::string out;
  for (char c : segment) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Walks the document keeping the JSON pointer of the value at hand; the first
// failure wins.
class Reader {
 public:
  // Empty until something fails. Parse tests it between sections, so a failure has to be reported
  // through Fail to count there.
  std::string error;

  // The result is false in every case, so a caller can report and leave with one return statement.
  // The root's pointer is empty and is shown as "/".
  bool Fail(const std::string& pointer, const std::string& reason) {
    if (error.empty()) error = (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
    return false;
  }

  // Members outside `allowed` are refused, so a misspelt optional member is reported instead of
  // quietly leaving the default in place.
  bool Object(const Json& json, const std::string& pointer, std::initializer_list<std::string_view> allowed) {
    if (!json.is_object()) return Fail(pointer, std::string("expected an object, found ") + json.type_name());
    for (const auto& [key, value] : json.items()) {
      bool known = false;
      for (std::string_view name : allowed) known = known || key == name;
      if (!known) return Fail(pointer + "/" + EscapePointer(key), "unknown member");
    }
    return true;
  }

  bool Array(const Json& json, const std::string& pointer) {
    if (!json.is_array()) return Fail(pointer, std::string("expected an array, found ") + json.type_name());
    return true;
  }

  bool String(const Json& json, const std::string& pointer, std::string& out) {
    if (!json.is_string()) return Fail(pointer, std::string("expected a string, found ") + json.type_name());
    out = json.get<std::string>();
    return true;
  }

  bool Number(const Json& json, const std::string& pointer, float& out) {
    if (!json.is_number()) return Fail(pointer, std::string("expected a number, found ") + json.type_name());
    const double value = json.get<double>();
    if (!std::isfinite(value)) return Fail(pointer, "expected a finite number");
    out = static_cast<float>(value);
    return true;
  }

  bool Bool(const Json& json, const std::string& pointer, bool& out) {
    if (!json.is_boolean()) return Fail(pointer, std::string("expected true or false, found ") + json.type_name());
    out = json.get<bool>();
    return true;
  }

  bool Vector(const Json& json, const std::string& pointer, Vec2& out) {
    // The size test has to come first: indexing a const JSON array past its end is undefined.
    if (!json.is_array() || json.size() != 2) return Fail(pointer, "expected [x, y]");
    return Number(json[0], pointer + "/0", out.x) && Number(json[1], pointer + "/1", out.y);
  }

  bool Key(const Json& json, const std::string& pointer, KeyCode& out) {
    std::string name;
    if (!String(json, pointer, name)) return false;
    const auto key = ParseKeyCode(name);
    if (!key) return Fail(pointer, "unknown key \"" + name + "\"");
    out = *key;
    return true;
  }

  bool PadButton(const Json& json, const std::string& pointer, int& out) {
    std::string name;
    if (!String(json, pointer, name)) return false;
    const auto button = ParseGamepadButton(name);
    if (!button) return Fail(pointer, "unknown gamepad button \"" + name + "\"");
    out = *button;
    return true;
  }

  // Appends to `out` and stops at the first bad element, which leaves the earlier ones in `out`;
  // Parse throws the whole result away then. Each element gets its index as pointer segment, so
  // the second entry of /gameKeys is reported as /gameKeys/1.
  template <class T, class ReadOne>
  bool List(const Json& json, const std::string& pointer, std::vector<T>& out, ReadOne readOne) {
    if (!Array(json, pointer)) return false;
    for (size_t i = 0; i < json.size(); ++i) {
      // A fresh value for each element, so a member missing from one entry gets its default and
      // not what the entry before it had.
      T value{};
      if (!readOne(json[i], pointer + "/" + std::to_string(i), value)) return false;
      out.push_back(value);
    }
    return true;
  }

  // A list whose elements are arrays of exactly two, the negative side first. In an axis called
  // Move, the positive key of the first pair is reported at /axes/Move/keys/0/1.
  template <class T, class ReadOne>
  bool Pairs(const Json& json, const std::string& pointer, std::vector<std::pair<T, T>>& out, ReadOne readOne) {
    return List(json, pointer, out, [&](const Json& item, const std::string& at, std::pair<T, T>& pair) {
      if (!item.is_array() || item.size() != 2) return Fail(at, "expected [negative, positive]");
      return readOne(item[0], at + "/0", pair.first) && readOne(item[1], at + "/1", pair.second);
    });
  }

  // Every member is optional, and a missing one leaves the field of `axis` as it came in. The name
  // is not read here; Parse has set it from the member name.
  bool Axis(const Json& json, const std::string& pointer, AxisBinding& axis) {
    if (!Object(json, pointer,
                {"keys", "gamepadButtons", "gamepadAxes", "mouse", "mouseScale", "sensitivity", "gravity", "snap"})) {
      return false;
    }
    auto key = [this](const Json& j, const std::string& p, KeyCode& k) { return Key(j, p, k); };
    auto pad = [this](const Json& j, const std::string& p, int& b) { return PadButton(j, p, b); };
    // Testing `contains` first is required, not just a shortcut: indexing a const JSON object with
    // a missing member is undefined.
    if (json.contains("keys") && !Pairs(json["keys"], pointer + "/keys", axis.keys, key)) return false;
    if (json.contains("gamepadButtons") &&
        !Pairs(json["gamepadButtons"], pointer + "/gamepadButtons", axis.gamepadButtons, pad)) {
      return false;
    }
    if (json.contains("gamepadAxes") &&
        !List(json["gamepadAxes"], pointer + "/gamepadAxes", axis.gamepadAxes,
              [this](const Json& j, const std::string& p, GamepadAxisBinding& b) { return PadAxis(j, p, b); })) {
      return false;
    }
    if (json.contains("mouse")) {
      std::string mouse;
      if (!String(json["mouse"], pointer + "/mouse", mouse)) return false;
      if (mouse == "deltaX") axis.mouse = MouseAxis::DeltaX;
      else if (mouse == "deltaY") axis.mouse = MouseAxis::DeltaY;
      else if (mouse == "wheel") axis.mouse = MouseAxis::Wheel;
      else return Fail(pointer + "/mouse", "expected \"deltaX\", \"deltaY\" or \"wheel\"");
    }
    // mouseScale may be negative, while sensitivity and gravity may go down to zero only.
    return Optional(json, pointer, "mouseScale", axis.mouseScale) &&
           NonNegative(json, pointer, "sensitivity", axis.sensitivity) &&
           NonNegative(json, pointer, "gravity", axis.gravity) &&
           (!json.contains("snap") || Bool(json["snap"], pointer + "/snap", axis.snap));
  }

  bool PadAxis(const Json& json, const std::string& pointer, GamepadAxisBinding& binding) {
    if (!Object(json, pointer, {"axis", "scale", "deadZone"})) return false;
    if (!json.contains("axis")) return Fail(pointer, "needs \"axis\"");
    std::string name;
    if (!String(json["axis"], pointer + "/axis", name)) return false;
    const auto axis = ParseGamepadAxis(name);
    if (!axis) return Fail(pointer + "/axis", "unknown gamepad axis \"" + name + "\"");
    binding.axis = *axis;
    if (!Optional(json, pointer, "scale", binding.scale)) return false;
    if (!Optional(json, pointer, "deadZone", binding.deadZone)) return false;
    // This also runs when the member is missing, so the default has to lie in the range too. 0
    // passes and 1 is refused.
    if (binding.deadZone < 0.f || binding.deadZone >= 1.f) return Fail(pointer + "/deadZone", "must be in [0, 1)");
    return true;
  }

  bool Button(const Json& json, const std::string& pointer, ButtonBinding& button) {
    if (!Object(json, pointer, {"keys", "gamepad"})) return false;
    auto key = [this](const Json& j, const std::string& p, KeyCode& k) { return Key(j, p, k); };
    auto pad = [this](const Json& j, const std::string& p, int& b) { return PadButton(j, p, b); };
    return (!json.contains("keys") || List(json["keys"], pointer + "/keys", button.keys, key)) &&
           (!json.contains("gamepad") || List(json["gamepad"], pointer + "/gamepad", button.gamepadButtons, pad));
  }

  // The strings in "holds" are taken as they stand; they are not compared with the names of
  // buttons or axes.
  bool Emulation(const Json& json, const std::string& pointer, KeyEmulation& emulation) {
    if (!Object(json, pointer, {"gamepad", "keys", "holds"})) return false;
    auto pad = [this](const Json& j, const std::string& p, int& b) { return PadButton(j, p, b); };
    auto key = [this](const Json& j, const std::string& p, KeyCode& k) { return Key(j, p, k); };
    auto name = [this](const Json& j, const std::string& p, std::string& n) { return String(j, p, n); };
    return (!json.contains("gamepad") || List(json["gamepad"], pointer + "/gamepad", emulation.gamepadButtons, pad)) &&
           (!json.contains("keys") || List(json["keys"], pointer + "/keys", emulation.keys, key)) &&
           (!json.contains("holds") || List(json["holds"], pointer + "/holds", emulation.holds, name));
  }

  // Only "kind" and "name" are required of both kinds. The kind is read first, because the last
  // test depends on it.
  bool Control(const Json& json, const std::string& pointer, OnScreenControl& control) {
    if (!Object(json, pointer,
                {"kind", "name", "label", "anchor", "position", "size", "horizontalAxis", "verticalAxis", "button",
                 "key", "hidden"})) {
      return false;
    }
    std::string kind;
    if (!json.contains("kind")) return Fail(pointer, "needs \"kind\" (\"stick\" or \"button\")");
    if (!String(json["kind"], pointer + "/kind", kind)) return false;
    if (kind == "stick") control.kind = OnScreenControl::Kind::Stick;
    else if (kind == "button") control.kind = OnScreenControl::Kind::Button;
    else return Fail(pointer + "/kind", "expected \"stick\" or \"button\"");
    if (!json.contains("name")) return Fail(pointer, "needs \"name\"");
    if (!String(json["name"], pointer + "/name", control.name)) return false;
    if (json.contains("label") && !String(json["label"], pointer + "/label", control.label)) return false;
    if (json.contains("anchor") && !Vector(json["anchor"], pointer + "/anchor", control.anchor)) return false;
    if (json.contains("position") && !Vector(json["position"], pointer + "/position", control.position)) return false;
    if (json.contains("size") && !Vector(json["size"], pointer + "/size", control.size)) return false;
    if (json.contains("horizontalAxis") &&
        !String(json["horizontalAxis"], pointer + "/horizontalAxis", control.horizontalAxis)) {
      return false;
    }
    if (json.contains("verticalAxis") &&
        !String(json["verticalAxis"], pointer + "/verticalAxis", control.verticalAxis)) {
      return false;
    }
    if (json.contains("button") && !String(json["button"], pointer + "/button", control.button)) return false;
    if (json.contains("key") && !Key(json["key"], pointer + "/key", control.key)) return false;
    if (json.contains("hidden") && !Bool(json["hidden"], pointer + "/hidden", control.hidden)) return false;
    // An empty "button" string counts as none. A stick has no such test, so it may name no axis at
    // all.
    if (control.kind == OnScreenControl::Kind::Button && control.button.empty() && control.key == KeyCode::None) {
      return Fail(pointer, "an on-screen button needs \"button\" or \"key\"");
    }
    return true;
  }

 private:
  // True when the member is missing, with `out` untouched; false only when it is there and is not
  // a usable number.
  bool Optional(const Json& json, const std::string& pointer, const char* name, float& out) {
    return !json.contains(name) || Number(json[name], pointer + "/" + name, out);
  }
  // The sign test runs on whatever `out` holds afterwards, so the default of a missing member must
  // not be negative either.
  bool NonNegative(const Json& json, const std::string& pointer, const char* name, float& out) {
    if (!Optional(json, pointer, name, out)) return false;
    if (out < 0.f) return Fail(pointer + "/" + name, "must not be negative");
    return true;
  }
};

// A key or pad button bound twice, or a game key bound to a name, makes one
// press do two things; the document is refused. A game key whose entry lists
// physical keys frees its own key and claims those.
class ClashCheck {
 public:
  // All game keys go in before any is taken out, since an entry under "keys" can free a key only
  // once it is in the set. Erasing a key that is not a game key does nothing.
  ClashCheck(Reader& reader, const InputBindings& bindings) : reader_(reader) {
    for (KeyCode key : bindings.gameKeys) gameKeys_.insert(key);
    for (const KeyEmulation& emulation : bindings.keys) {
      if (emulation.ReplacesOwnKey()) gameKeys_.erase(emulation.key);
    }
  }

  // `user` is the pointer of the list that wants the key. It is where a failure is reported, and
  // it is remembered as the owner if the claim succeeds.
  bool Key(KeyCode key, const std::string& user) {
    if (gameKeys_.count(key)) {
      return reader_.Fail(user, "key " + KeyCodeName(key) + " is read by the game itself and cannot be bound here");
    }
    return Claim(keyUsers_, static_cast<int>(key), user, "key " + KeyCodeName(key));
  }

  bool Pad(int button, const std::string& user) {
    return Claim(padUsers_, button, user, "gamepad button " + std::string(GamepadButtonName(button)));
  }

 private:
  bool Claim(std::map<int, std::string>& users, int id, const std::string& user, const std::string& what) {
    // emplace leaves an existing entry alone, so on a clash it->second is still the first user. If
    // /buttons/Jump/keys has claimed a key and /buttons/Fire/keys asks for it, the message stands
    // at Fire and names Jump. A key listed twice in one list clashes with itself in the same way.
    auto [it, fresh] = users.emplace(id, user);
    if (!fresh) return reader_.Fail(user, what + " is already bound at " + it->second);
    return true;
  }

  Reader& reader_;
  std::set<KeyCode> gameKeys_;
  // Keys and pad buttons are kept in separate maps because both are plain ints here: pad button 0
  // must not clash with the key whose code is 0.
  std::map<int, std::string> keyUsers_;
  std::map<int, std::string> padUsers_;
};

// Goes through axes, buttons and key entries with one ClashCheck, so a clash between two sections
// is found as well as one inside a section. On-screen controls claim nothing here, so a control
// may use a key that is also bound elsewhere.
bool CheckClashes(Reader& reader, const InputBindings& bindings) {
  ClashCheck check(reader, bindings);
  for (const AxisBinding& axis : bindings.axes) {
    const std::string at = "/axes/" + EscapePointer(axis.name);
    for (const auto& [negative, positive] : axis.keys) {
      if (!check.Key(negative, at + "/keys") || !check.Key(positive, at + "/keys")) return false;
    }
    for (const auto& [negative, positive] : axis.gamepadButtons) {
      if (!check.Pad(negative, at + "/gamepadButtons") || !check.Pad(positive, at + "/gamepadButtons")) return false;
    }
  }
  for (const ButtonBinding& button : bindings.buttons) {
    const std::string at = "/buttons/" + EscapePointer(button.name);
    for (KeyCode key : button.keys) {
      if (!check.Key(key, at + "/keys")) return false;
    }
    for (int pad : button.gamepadButtons) {
      if (!check.Pad(pad, at + "/gamepad")) return false;
    }
  }
  // The physical keys listed in the entry are claimed, not the key that the entry stands for.
  for (const KeyEmulation& emulation : bindings.keys) {
    const std::string at = "/keys/" + KeyCodeName(emulation.key);
    for (int pad : emulation.gamepadButtons) {
      if (!check.Pad(pad, at + "/gamepad")) return false;
    }
    for (KeyCode key : emulation.keys) {
      if (!check.Key(key, at + "/keys")) return false;
    }
  }
  return true;
}

}  // namespace

// Compares names one by one and returns null when none matches. The pointer leads into `axes`, so
// it is invalid once that vector is changed or the bindings are assigned anew.
const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
  for (const AxisBinding& axis : axes) {
    if (axis.name == name) return &axis;
  }
  return nullptr;
}

const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
  for (const ButtonBinding& button : buttons) {
    if (button.name == name) return &button;
  }
  return nullptr;
}

// On success `out` is replaced as a whole, not merged with what it held, and `error` is left
// alone. On failure only `error` is written.
bool InputBindings::Parse(const Json& json, InputBindings& out, std::string& error) {
  Reader reader;
  InputBindings parsed;
  auto fail = [&] {
    error = reader.error;
    return false;
  };
  if (!reader.Object(json, "", {"gameKeys", "axes", "buttons", "keys", "onScreen"})) return fail();
  auto key = [&reader](const Json& j, const std::string& p, KeyCode& k) { return reader.Key(j, p, k); };
  if (json.contains("gameKeys") && !reader.List(json["gameKeys"], "/gameKeys", parsed.gameKeys, key)) return fail();
  // True means that the member is there, even if it has the wrong type: Fail returns false and the
  // negation turns that into true. The loop may then run over a value that is no object, and the
  // test of reader.error after it is what refuses the document. The message stays "expected an
  // object", because Fail keeps the first reason.
  auto section = [&](const char* name) {
    if (!json.contains(name)) return false;
    if (!json[name].is_object()) return !reader.Fail(std::string("/") + name, "expected an object");
    return true;
  };
  if (section("axes")) {
    for (const auto& [name, body] : json["axes"].items()) {
      AxisBinding axis;
      axis.name = name;
      if (!reader.Axis(body, "/axes/" + EscapePointer(name), axis)) return fail();
      parsed.axes.push_back(std::move(axis));
    }
  }
  // Needed even when the loop ended normally: for an empty array given as "axes" the loop has no
  // elements to fail on, and only this test stops the parse.
  if (!reader.error.empty()) return fail();
  if (section("buttons")) {
    for (const auto& [name, body] : json["buttons"].items()) {
      ButtonBinding button;
      button.name = name;
      if (!reader.Button(body, "/buttons/" + EscapePointer(name), button)) return fail();
      parsed.buttons.push_back(std::move(button));
    }
  }
  if (!reader.error.empty()) return fail();
  if (section("keys")) {
    for (const auto& [name, body] : json["keys"].items()) {
      const std::string at = "/keys/" + EscapePointer(name);
      KeyEmulation emulation;
      // Here the key's name is the member name and not a JSON string value, so Reader::Key cannot
      // read it and the failure is reported by hand.
      const auto parsedKey = ParseKeyCode(name);
      if (!parsedKey) {
        reader.Fail(at, "unknown key \"" + name + "\"");
        return fail();
      }
      emulation.key = *parsedKey;
      if (!reader.Emulation(body, at, emulation)) return fail();
      parsed.keys.push_back(std::move(emulation));
    }
  }
  if (!reader.error.empty()) return fail();
  if (json.contains("onScreen") && !reader.List(json["onScreen"], "/onScreen", parsed.onScreen,
                                                [&reader](const Json& j, const std::string& p, OnScreenControl& c) {
                                                  return reader.Control(j, p, c);
                                                })) {
    return fail();
  }
  // Has to wait until every section is read: an entry under "keys" can free a game key that an
  // axis or button read earlier has bound.
  if (!CheckClashes(reader, parsed)) return fail();
  out = std::move(parsed);
  return true;
}

// Parse knows only the place inside the document, so the file's path is put in front of its
// message. A message from ReadContentJson is passed on unchanged.
bool InputBindings::Load(const std::filesystem::path& file, InputBindings& out, std::string& error) {
  Json json;
  if (!ReadContentJson(file, json, error)) return false;
  if (!Parse(json, out, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

// Only builds the path; whether the file exists shows when Load reads it.
std::filesystem::path InputBindings::DefaultFile(const std::filesystem::path& contentRoot) {
  return contentRoot / "input" / "bindings.json";
}

}  // namespace prowl
