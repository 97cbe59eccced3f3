#pragma once
// File names derived from outside input (the last segment of a downloaded
// address) are reduced before they touch the disk, so no name can climb out
// of its folder or hide as a dot file.

#include <string>
#include <string_view>

namespace prowl {

// Longest name SanitizeFileName returns (characters).
inline constexpr size_t kMaxFileNameLength = 100;

// Keeps only [A-Za-z0-9._-], drops leading dots and cuts the result to
// kMaxFileNameLength characters. An empty result means "no usable name": the
// caller refuses it.
std::string SanitizeFileName(std::string_view name);

}  // namespace prowl
