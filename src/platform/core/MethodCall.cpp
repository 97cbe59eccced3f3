/*
 * Turns call text into a MethodCall and runs it against the scene. Parse splits off the object
 * path and leaves the rest to ParseTarget, which reads the argument, component and method. Invoke
 * then finds the object by path and hands over to InvokeOn, which finds the component and method.
 * Each step reports failure by returning false with a reason in `error`.
 */
#include "platform/core/MethodCall.h"

#include <charconv>
#include <limits>

#include "platform/core/World.h"

namespace prowl {

namespace {
bool ParseArg(std::string_view text, MessageArg& out, std::string& error) {
  if (text == "true" || text == "false") {
    out = text == "true";
    return true;
  }
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed, so "5x" fails, and so does "+5", as from_chars takes no plus
  // sign.
  if (text.empty() || status != std::errc() || stop != end) {
    error = "argument \"" + std::string(text) + "\" is neither an integer nor true/false";
    return false;
  }
  // Parsing into a wider type lets 3000000000 be reported as out of range rather than as not an
  // integer.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    error = "argument " + std::string(text) + " is outside the integer range";
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

std::string ArgText(const MessageArg& arg) {
  if (const int* whole = std::get_if<int>(&arg)) return std::to_string(*whole);
  if (const bool* flag = std::get_if<bool>(&arg)) return *flag ? "true" : "false";
  return {};
}
}  // namespace

// `out` is written only after every check has passed, so a failed parse leaves it unchanged.
bool MethodCall::ParseTarget(std::string_view text, MethodCall& out, std::string& error) {
  MessageArg parsedArg;
  std::string_view body = text;
  const size_t equals = text.find('=');
  if (equals != std::string_view::npos) {
    body = text.substr(0, equals);
    if (!ParseArg(text.substr(equals + 1), parsedArg, error)) return false;
  }
  const size_t dot = body.find('.');
  // Exactly one dot is allowed, with text on both sides of it.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == body.size() ||
      body.find('.', dot + 1) != std::string_view::npos) {
    error = "\"" + std::string(text) + "\" is not Component.Method";
    return false;
  }
  out.component = std::string(body.substr(0, dot));
  out.method = std::string(body.substr(dot + 1));
  out.arg = parsedArg;
  return true;
}

bool MethodCall::Parse(std::string_view text, MethodCall& out, std::string& error) {
  const size_t equals = text.find('=');
  // The last slash before any '=' ends the path: "Menu/Panel/Door.Open=1" gives path "Menu/Panel"
  // and target "Door.Open=1". Without an '=', substr takes the whole text.
  const size_t slash = text.substr(0, equals).rfind('/');
  if (slash == std::string_view::npos || slash == 0) {
    error = "\"" + std::string(text) + "\" is not OBJECT/COMPONENT.METHOD[=ARG]";
    return false;
  }
  MethodCall parsed;
  if (!ParseTarget(text.substr(slash + 1), parsed, error)) return false;
  parsed.objectPath = std::string(text.substr(0, slash));
  out = parsed;
  return true;
}

// Gives text that Parse reads back for calls it produced. Argument types other than int and bool
// have no written form and are dropped.
std::string MethodCall::ToString() const {
  std::string text = objectPath.empty() ? "" : objectPath + "/";
  text += component + "." + method;
  const std::string argText = ArgText(arg);
  if (!argText.empty()) text += "=" + argText;
  return text;
}

bool MethodCall::InvokeOn(SceneObject& object, std::string& error) const {
  // Tested before the type lookup, so this name always means the object itself.
  if (component == "SceneObject") {
    const bool* active = std::get_if<bool>(&arg);
    if (method != "SetActive" || !active) {
      error = "SceneObject offers only SetActive(bool), not " + method;
      return false;
    }
    object.SetActive(*active);
    return true;
  }
  const TypeInfo* type = FindType(component);
  Component* target = type ? object.GetComponent(*type) : nullptr;
  if (!target) {
    error = object.Path() + " has no component " + component;
    return false;
  }
  // Looked up on the type of the component found, not the type named in the text.
  const MethodInfo* info = target->Type().FindMethod(method);
  if (!info) {
    error = component + " on " + object.Path() + " has no method " + method;
    return false;
  }
  if (!info->call(*target, arg, error)) {
    // The callee supplies the reason; the object's path is put in front.
    error = object.Path() + ": " + error;
    return false;
  }
  return true;
}

bool MethodCall::Invoke(World& world, std::string& error) const {
  SceneObject* object = world.Find(objectPath);
  if (!object) {
    // Fallback when Find yields nothing: compares full paths, skipping objects about to be
    // removed. If several share the path, the first in Objects() order is called.
    for (SceneObject* candidate : world.Objects()) {
      if (!candidate->IsRemovalPending() && candidate->Path() == objectPath) {
        object = candidate;
        break;
      }
    }
  }
  if (!object) {
    error = "no object " + objectPath;
    return false;
  }
  return InvokeOn(*object, error);
}

}  // namespace prowl
