#pragma once
// A call of a registered component method named as content and the command
// line name it: "Object/Path/Component.Method", with an optional argument
// "=INT" or "=true" / "=false" ("Canvas/MainMenu.ChooseTexture=2"). It calls
// the method as a control would: on an inactive object or a switched-off
// component too.

#include <string>
#include <string_view>

#include "platform/core/Message.h"

namespace prowl {

class World;

struct MethodCall {
  std::string objectPath;
  std::string component;
  std::string method;
  MessageArg argument;  // none, int or bool

  // False with the reason when the text is not of that form.
  static bool Parse(std::string_view text, MethodCall& out, std::string& error);
  std::string Text() const;

  // False with the reason when the object, component or method is missing,
  // the path names several objects or the argument does not fit.
  bool Invoke(World& world, std::string& error) const;
};

}  // namespace prowl
