/*
 * Turns the text form of a method call into its parts and back, and runs it on a world. Invoke
 * finds the object by path, then the component, then the method, and stops with a reason at the
 * first one missing.
 */
#include "platform/scene/MethodCall.h"

#include <charconv>

#include "platform/core/World.h"

namespace prowl {

namespace {
bool ParseArgument(std::string_view text, MessageArg& out) {
  if (text == "true" || text == "false") {
    out = text == "true";
    return true;
  }
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes a minus but no plus sign, so a leading '+' is skipped. Comparing with end
  // refuses trailing text such as 2x, and a number beyond 32 bits comes back as a failure.
  const auto [at, failure] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, value);
  if (failure != std::errc() || at != end || text.empty()) return false;
  out = value;
  return true;
}
}  // namespace

bool MethodCall::Parse(std::string_view text, MethodCall& out, std::string& error) {
  const std::string_view form = " (expected OBJECT/PATH/COMPONENT.METHOD, optionally =INT)";
  // The first '=' ends the target, the last '/' before it ends the object path and the first '.'
  // after that splits the member. "A/B.1/Menu.Go=2" gives A/B.1, Menu, Go and 2, so object names
  // may contain dots.
  const size_t equals = text.find('=');
  const std::string_view target = text.substr(0, equals);
  const size_t slash = target.rfind('/');
  if (slash == std::string_view::npos || slash == 0) {
    error = "\"" + std::string(text) + "\" names no object" + std::string(form);
    return false;
  }
  const std::string_view member = target.substr(slash + 1);
  const size_t dot = member.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size()) {
    error = "\"" + std::string(text) + "\" names no COMPONENT.METHOD" + std::string(form);
    return false;
  }
  // Reset first, so an `out` used before does not keep its old argument.
  out.argument = std::monostate();
  if (equals != std::string_view::npos && !ParseArgument(text.substr(equals + 1), out.argument)) {
    error = "\"" + std::string(text.substr(equals + 1)) + "\" is not a 32-bit integer, true or false";
    return false;
  }
  out.objectPath = std::string(target.substr(0, slash));
  out.component = std::string(member.substr(0, dot));
  out.method = std::string(member.substr(dot + 1));
  return true;
}

std::string MethodCall::Text() const {
  std::string text = objectPath + "/" + component + "." + method;
  if (const int* value = std::get_if<int>(&argument)) text += "=" + std::to_string(*value);
  if (const bool* flag = std::get_if<bool>(&argument)) text += *flag ? "=true" : "=false";
  return text;
}

bool MethodCall::Invoke(World& world, std::string& error) const {
  SceneObject* object = nullptr;
  int matches = 0;
  for (SceneObject* candidate : world.Objects()) {
    // Counting goes on after the first match so that an ambiguous path is refused; objects about
    // to be removed do not count.
    if (candidate->IsRemovalPending() || candidate->Path() != objectPath) continue;
    if (!object) object = candidate;
    ++matches;
  }
  if (!object) {
    error = "no object at \"" + objectPath + "\"";
    return false;
  }
  if (matches > 1) {
    error = "\"" + objectPath + "\" names " + std::to_string(matches) + " objects";
    return false;
  }
  const TypeInfo* type = FindType(component);
  if (!type || !type->isComponent) {
    error = "unknown component type \"" + component + "\"";
    return false;
  }
  Component* target = object->GetComponent(*type);
  if (!target) {
    error = objectPath + " has no " + component;
    return false;
  }
  // Looked up on the component's actual type, not on the type named in the call.
  const MethodInfo* info = target->Type().FindMethod(method);
  if (!info) {
    error = component + " has no method \"" + method + "\"";
    return false;
  }
  const bool given = !std::holds_alternative<std::monostate>(argument);
  // Only a surplus argument is refused here; the method's own call wrapper gets the rest and can
  // report through error.
  if (info->param == ParamKind::None && given) {
    error = component + "." + method + " takes no argument";
    return false;
  }
  return info->call(*target, argument, error);
}

}  // namespace prowl
