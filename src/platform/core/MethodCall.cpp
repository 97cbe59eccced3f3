/*
 * Turns a written call into its parts and carries it out on a live world. Parse splits off the
 * object path and leaves the rest to ParseTarget; the text is not checked against any object at
 * that point. Invoke and Check later share FindObject and Target, so both refuse a missing object,
 * component or method with the same reasons. Lookups are repeated on each call and nothing found
 * is kept.
 */
#include "platform/core/MethodCall.h"

#include <charconv>
#include <limits>

#include "platform/core/Quoted.h"
#include "platform/core/World.h"

namespace prowl {

namespace {
// Accepts true, false or a decimal integer that fills the whole text; "12x", "+5" and an empty
// argument are refused.
bool ParseArg(std::string_view text, MessageArg& out, std::string& error) {
  if (text == "true" || text == "false") {
    out = text == "true";
    return true;
  }
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, value);
  if (text.empty() || status != std::errc() || stop != end) {
    error = "argument " + Quoted(text) + " is neither an integer nor true/false";
    return false;
  }
  // Parsing into a wider type first lets 3000000000 be reported as out of range instead of as not
  // a number.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    error = "argument " + Quoted(text) + " is outside the integer range";
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

// Gives an empty string when there is no argument, which callers use as the test for "none".
std::string ArgText(const MessageArg& arg) {
  if (const int* whole = std::get_if<int>(&arg)) return std::to_string(*whole);
  if (const bool* flag = std::get_if<bool>(&arg)) return *flag ? "true" : "false";
  return {};
}
}  // namespace

bool MethodCall::ParseTarget(std::string_view text, MethodCall& out, std::string& error) {
  MessageArg parsedArg;
  std::string_view body = text;
  const size_t equals = text.find('=');
  if (equals != std::string_view::npos) {
    body = text.substr(0, equals);
    if (!ParseArg(text.substr(equals + 1), parsedArg, error)) return false;
  }
  const size_t dot = body.find('.');
  // Exactly one dot is allowed, with text on both sides.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == body.size() ||
      body.find('.', dot + 1) != std::string_view::npos) {
    error = Quoted(text) + " is not Component.Method";
    return false;
  }
  // out is written only after every check has passed, so a failed parse leaves it as it was.
  out.component = std::string(body.substr(0, dot));
  out.method = std::string(body.substr(dot + 1));
  out.arg = parsedArg;
  return true;
}

bool MethodCall::Parse(std::string_view text, MethodCall& out, std::string& error) {
  const size_t equals = text.find('=');
  // Only the part before '=' is searched, and the last slash wins because object paths contain
  // slashes themselves: "Canvas/Menu/Panel.Show=1" gives the path "Canvas/Menu". Without '=',
  // equals is npos and substr takes the whole text.
  const size_t slash = text.substr(0, equals).rfind('/');
  if (slash == std::string_view::npos || slash == 0) {
    error = Quoted(text) + " is not OBJECT/COMPONENT.METHOD[=ARG]";
    return false;
  }
  MethodCall parsed;
  if (!ParseTarget(text.substr(slash + 1), parsed, error)) return false;
  parsed.objectPath = std::string(text.substr(0, slash));
  out = parsed;
  return true;
}

std::string MethodCall::ToString() const {
  std::string text = objectPath.empty() ? "" : objectPath + "/";
  text += component + "." + method;
  const std::string argText = ArgText(arg);
  if (!argText.empty()) text += "=" + argText;
  return text;
}

bool MethodCall::Target(SceneObject& object, Component*& target, const MethodInfo*& info, std::string& error) const {
  target = nullptr;
  info = nullptr;
  if (component == "SceneObject") {
    if (method != "SetActive") {
      error = "SceneObject offers only SetActive(bool), not " + Excerpt(method);
      return false;
    }
    // An integer is no substitute for a bool here: "=1" is refused.
    if (!std::holds_alternative<bool>(arg)) {
      error = "SceneObject.SetActive takes true or false, got " + (ArgText(arg).empty() ? "no argument" : ArgText(arg));
      return false;
    }
    // Success with target still null is the signal to InvokeOn that the object itself is meant.
    return true;
  }
  const TypeInfo* type = FindType(component);
  // An unknown type name and a component the object lacks end in the same error.
  target = type ? object.GetComponent(*type) : nullptr;
  if (!target) {
    error = object.Path() + " has no component " + Excerpt(component);
    return false;
  }
  // Looks the method up on the found component's actual type rather than on the type that was
  // named.
  info = target->Type().FindMethod(method);
  if (!info) {
    error = component + " on " + object.Path() + " has no method " + Excerpt(method);
    return false;
  }
  if (info->param == ParamKind::None && !std::holds_alternative<std::monostate>(arg)) {
    error = object.Path() + ": " + method + " takes no argument, was given " + ArgText(arg);
    return false;
  }
  return true;
}

bool MethodCall::InvokeOn(SceneObject& object, std::string& error) const {
  Component* target = nullptr;
  const MethodInfo* info = nullptr;
  if (!Target(object, target, info, error)) return false;
  if (!target) {
    // std::get cannot throw here, because Target has already insisted on a bool.
    object.SetActive(std::get<bool>(arg));
    return true;
  }
  if (!info->call(*target, arg, error)) {
    // The method's own reason gets the object's path in front, so the message shows where the call
    // failed.
    error = object.Path() + ": " + error;
    return false;
  }
  return true;
}

SceneObject* MethodCall::FindObject(World& world, std::string& error) const {
  SceneObject* object = world.Find(objectPath);
  if (!object) {
    // Falls back to comparing full paths over the world's objects when Find has no answer,
    // skipping those about to be removed.
    for (SceneObject* candidate : world.Objects()) {
      if (!candidate->IsRemovalPending() && candidate->Path() == objectPath) return candidate;
    }
    error = "no object " + Excerpt(objectPath);
  }
  return object;
}

bool MethodCall::Invoke(World& world, std::string& error) const {
  SceneObject* object = FindObject(world, error);
  return object && InvokeOn(*object, error);
}

bool MethodCall::Check(World& world, std::string& error) const {
  SceneObject* object = FindObject(world, error);
  Component* target = nullptr;
  const MethodInfo* info = nullptr;
  // Runs the same lookups as Invoke but stops before the call, so nothing in the world changes.
  return object && Target(*object, target, info, error);
}

}  // namespace prowl
