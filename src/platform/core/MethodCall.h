#pragma once
// A call written in content, in an input timeline or on the command line:
// "Object/Path/Component.Method", optionally with "=INT", "=true" or "=false".
// The component "SceneObject" stands for the object itself and offers
// SetActive(bool), so a button can show or hide a panel.

#include <string>
#include <string_view>

#include "platform/core/Message.h"

namespace prowl {

class Component;
class SceneObject;
class World;
struct MethodInfo;

struct MethodCall {
  std::string objectPath;
  std::string component;
  std::string method;
  MessageArg arg;  // none, int or bool

  // Checks the syntax only; the object, component and method are looked up when called.
  // ParseTarget reads "Component.Method[=ARG]" and leaves objectPath alone.
  static bool Parse(std::string_view text, MethodCall& out, std::string& error);
  static bool ParseTarget(std::string_view text, MethodCall& out, std::string& error);
  std::string ToString() const;

  // False with a reason when the component or method is missing or the
  // argument does not fit the method (an argument given to a method that
  // takes none included).
  bool InvokeOn(SceneObject& object, std::string& error) const;
  // Finds the object by path (inactive objects too) and calls.
  bool Invoke(World& world, std::string& error) const;
  // What Invoke would say, without calling: false with the reason when the
  // object, component or method is missing or the argument does not fit.
  bool Check(World& world, std::string& error) const;

 private:
  // The component and method called on `object`; false with the reason.
  // For the object itself (SetActive) `target` stays null.
  bool Target(SceneObject& object, Component*& target, const MethodInfo*& info, std::string& error) const;
  SceneObject* FindObject(World& world, std::string& error) const;
};

}  // namespace prowl
