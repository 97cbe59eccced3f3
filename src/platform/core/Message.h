#pragma once
// Message arguments. A message sent by name carries at most one typed value;
// a handler takes none or exactly one of these types.

#include <string>
#include <variant>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace prowl {

class SceneObject;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vec3, Ref<SceneObject>>;

enum class SendOptions {
  DontRequireReceiver,  // silence when nobody handles it
  RequireReceiver,      // an error line in the log when nobody handles it
};

// Interned message and method names: one small integer per distinct name.
class MessageNames {
 public:
  static uint32_t Id(std::string_view name);
  static const std::string& Name(uint32_t id);
};

const char* MessageArgTypeName(const MessageArg& arg);

}  // namespace prowl
