#pragma once
// Reading content JSON: comments allowed, errors with file, line and column.
// Every JSON file the game reads (scenes, templates and other assets, the
// build list, configuration, input bindings) comes through here, so no file
// can crash the game: whatever the reader throws (a malformed document, a
// number too large for a double, nesting deeper than kMaxJsonDepth) becomes
// one error naming the place and the reason.

#include <filesystem>
#include <string>

#include "platform/core/TypeRegistry.h"

namespace prowl {

// Levels of nested arrays and objects a content document may have. The
// loaders walk documents recursively; real content stays under 20.
inline constexpr int kMaxJsonDepth = 128;

// Parses text (comments allowed); on failure `error` says where and why.
bool ParseContentJson(const std::string& text, Json& out, std::string& error);
// The same for a file; the error starts with the file's name.
bool ReadContentJson(const std::filesystem::path& file, Json& out, std::string& error);

}  // namespace prowl
