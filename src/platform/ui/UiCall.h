#pragma once
// One call a widget event makes, bound in content as
// "Object/Path/Component.Method", optionally "=INT", "=true" or "=false"
// (see MethodCall). The object is a reference resolved when the content
// loads (and remapped when the widget's tree is copied); the component and
// method are checked against the type registry then, and looked up on the
// object when the event fires.

#include <string>

#include "platform/core/Handle.h"
#include "platform/core/MethodCall.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

struct UiCall {
  Ref<SceneObject> target;
  MethodCall call;  // component, method and argument; objectPath unused

  // Logs and returns false when the target is gone or the call does not fit.
  bool Invoke() const;
};

template <>
struct ValueCodec<UiCall> {
  static std::string Name() { return "call"; }
  static bool Read(UiCall& value, const Json& json, ReadContext& context);
  static Json Write(const UiCall& value);
  static bool HasRefs() { return true; }
  static void VisitRefs(UiCall& value, const RefVisitor& visit) { visit(value.target); }
};

}  // namespace prowl
