#pragma once
// Reading content JSON: comments allowed, errors with file, line and column.

#include <filesystem>
#include <string>

#include "platform/core/TypeRegistry.h"

namespace prowl {

// Parses text (comments allowed); on failure `error` says where and why.
bool ParseContentJson(const std::string& text, Json& out, std::string& error);
bool ReadContentJson(const std::filesystem::path& file, Json& out, std::string& error);

}  // namespace prowl
