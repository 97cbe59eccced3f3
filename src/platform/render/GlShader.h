#pragma once
// Builds a GL shader program from its two stages; shared by the scene
// renderer and the interface renderer.

#include <epoxy/gl.h>

#include <string>

namespace prowl {

// `header` (the #version line and precision statements) goes in front of both
// stages. Returns 0 and says why in `error` when a stage does not compile or
// the program does not link.
GLuint LinkShaderProgram(const std::string& header, const char* vertex, const char* fragment, std::string& error);

}  // namespace prowl
