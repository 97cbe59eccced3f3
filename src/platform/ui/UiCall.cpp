/*
 * Runs a method call on a referenced object and converts such calls to and from JSON strings. Read
 * parses the string, checks it against the type registry and resolves the object, so bad bindings
 * fail on reading. Invoke handles what can still go wrong later, logging it and returning false.
 */
#include "platform/ui/UiCall.h"

#include "platform/core/Log.h"

namespace prowl {

bool UiCall::Invoke() const {
  SceneObject* object = target.Get();
  if (!object) {
    Log("Widget call ", call.ToString(), ": its object is gone");
    return false;
  }
  std::string error;
  if (!call.InvokeOn(*object, error)) {
    Log("Widget call ", call.ToString(), ": ", error);
    return false;
  }
  return true;
}

namespace {
// The method must exist on the named type (or be SceneObject.SetActive) and
// take no argument, an int or a bool, matching what the binding gives.
bool CheckAgainstRegistry(const MethodCall& call, ReadContext& context) {
  // Handled before the registry lookup, with SetActive and a bool argument as the sole accepted
  // form.
  if (call.component == "SceneObject") {
    if (call.method != "SetActive" || !std::holds_alternative<bool>(call.arg)) {
      return context.Fail("SceneObject offers only SetActive=true|false");
    }
    return true;
  }
  const TypeInfo* type = FindType(call.component);
  if (!type || !type->isComponent) return context.Fail("no component type " + call.component);
  const MethodInfo* method = type->FindMethod(call.method);
  if (!method) return context.Fail(call.component + " has no method " + call.method);
  // std::monostate stands for a call written without an argument. Kinds must match exactly: an int
  // does not fit a bool parameter.
  const bool fits = (method->param == ParamKind::None && std::holds_alternative<std::monostate>(call.arg)) ||
                    (method->param == ParamKind::Int && std::holds_alternative<int>(call.arg)) ||
                    (method->param == ParamKind::Bool && std::holds_alternative<bool>(call.arg));
  if (!fits) {
    return context.Fail(call.component + "." + call.method +
                        " must take no argument, an int or a bool, as the binding gives it");
  }
  return true;
}
}  // namespace

bool ValueCodec<UiCall>::Read(UiCall& value, const Json& json, ReadContext& context) {
  if (!json.is_string()) return context.Fail("expected \"Object/Component.Method[=ARG]\"");
  MethodCall parsed;
  std::string error;
  if (!MethodCall::Parse(json.get<std::string>(), parsed, error)) return context.Fail(error);
  if (!CheckAgainstRegistry(parsed, context)) return false;
  // Filled separately and assigned at the end, so a failed read leaves `value` as it was.
  UiCall read;
  if (!registry_detail::ReadObjectRef(read.target, Json(parsed.objectPath), context)) return false;
  read.call = parsed;
  // The reference now identifies the object; Write takes the path from it again.
  read.call.objectPath.clear();
  value = read;
  return true;
}

Json ValueCodec<UiCall>::Write(const UiCall& value) {
  const Json target = registry_detail::WriteRef(value.target);
  // A target that does not write as a string gets "(gone)" as its path.
  const std::string path = target.is_string() ? target.get<std::string>() : std::string("(gone)");
  return path + "/" + value.call.ToString();
}

}  // namespace prowl
