#pragma once
// Reading the animation content files (clips, controllers): small helpers over
// the type registry's value codecs, so every error names its JSON pointer.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace prowl::content_fields {

// Fails on any key of `object` outside `allowed` (a typo would otherwise go unnoticed).
bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed, ReadContext& context);
bool ExpectObject(const Json& json, ReadContext& context);
// "pointer: reason" of the context's first failure.
std::string Describe(const ReadContext& context);

// Reads object[key] into `out` when present; `out` keeps its value otherwise.
template <class T>
bool Optional(const Json& object, std::string_view key, T& out, ReadContext& context) {
  auto found = object.find(std::string(key));
  if (found == object.end()) return true;
  ReadContext::Scope scope(context, key);
  return ValueCodec<T>::Read(out, *found, context);
}

template <class T>
bool Required(const Json& object, std::string_view key, T& out, ReadContext& context) {
  if (!object.contains(std::string(key))) return context.Fail("needs \"" + std::string(key) + "\"");
  return Optional(object, key, out, context);
}

}  // namespace prowl::content_fields
