/*
 * Shared checks for content readers: each reports its problem through the ReadContext and returns
 * the failure value, so callers can chain them and stop at the first error.
 */
#include "platform/animation/ContentFields.h"

#include <algorithm>

namespace prowl::content_fields {

bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed, ReadContext& context) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      // Entering the key's scope first makes the error point at the offending entry.
      ReadContext::Scope scope(context, key);
      return context.Fail("unknown key \"" + key + "\"");
    }
  }
  return true;
}

bool ExpectObject(const Json& json, ReadContext& context) {
  return json.is_object() || context.Fail("expected an object");
}

std::string Describe(const ReadContext& context) {
  return context.errorPointer.empty() ? context.error : context.errorPointer + ": " + context.error;
}

}  // namespace prowl::content_fields
